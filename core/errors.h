// The errors a window handler can let through, and the text the error box shows for them.
#pragma once

#include <exception>
#include <string>

#include "text.h"

namespace mantika {

class Exception : public std::exception {
 public:
  explicit Exception(Text message) : message_(std::move(message)), utf8_(ToUtf8(message_)) {}
  const Text& Message() const { return message_; }
  const char* what() const noexcept override { return utf8_.c_str(); }

 private:
  Text message_;
  std::string utf8_;
};

// Decimal text that is no number, or whose value is beyond the extended range.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// The error of a decimal text that is no number.
inline EConvertError NotAValue(const Text& text) {
  return EConvertError(U"'" + text + U"' is not a valid floating point value");
}

// A value too large for the single or double variable it is stored into.
class EOverflow : public Exception {
 public:
  EOverflow() : Exception(U"Floating point overflow") {}
};

// Widening a signalling NaN, or the decimal text of an extended unnormal.
class EInvalidOp : public Exception {
 public:
  EInvalidOp() : Exception(U"Invalid floating point operation") {}
};

// The message with a final "." unless its last character's Windows-1251 code is 46 or less.
Text ErrorBoxText(const Text& message);

}  // namespace mantika
