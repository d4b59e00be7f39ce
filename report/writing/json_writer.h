// A small JSON writer: objects of keys and values written in order, as the command line and
// the page print them ("key": value, separated by ", "), strings escaped, straight into a
// sink so that a long input is never copied whole.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mantika {

// Where written text goes.
class TextSink {
 public:
  virtual void Append(std::string_view text) = 0;

 protected:
  ~TextSink() = default;
};

// Where lines of text go: the text of each, then its end.
class LineSink : public TextSink {
 public:
  virtual void EndLine() = 0;

 protected:
  ~LineSink() = default;
};

class StringSink final : public TextSink {
 public:
  void Append(std::string_view text) override { text_.append(text); }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// Lines gathered into one text, each ended by a line feed.
class StringLines final : public LineSink {
 public:
  void Append(std::string_view text) override { text_.append(text); }
  void EndLine() override { text_ += '\n'; }
  std::string& text() { return text_; }

 private:
  std::string text_;
};

class JsonWriter {
 public:
  explicit JsonWriter(TextSink& sink) : sink_(sink) {}
  // An object as a value (at the top, or after Key).
  void BeginObject();
  void EndObject();
  // An array as a value; its elements are values written one after another.
  void BeginArray();
  void EndArray();
  // The key of the next value in the object open now.
  void Key(std::string_view key);
  // A string of valid UTF-8: quotes, backslashes and control characters escaped.
  void String(std::string_view utf8);
  // A number, true, false or null, or any other JSON text written as it is.
  void Literal(std::string_view json);
  void Null() { Literal("null"); }
  void Bool(bool value) { Literal(value ? "true" : "false"); }
  void Integer(std::int64_t value);
  // The value, or null where there is none.
  void StringOrNull(const std::optional<std::string>& utf8) {
    if (utf8)
      String(*utf8);
    else
      Null();
  }
  void IntegerOrNull(const std::optional<std::int64_t>& value) {
    if (value)
      Integer(*value);
    else
      Null();
  }

 private:
  static constexpr int MaxDepth = 6;
  TextSink& sink_;
  int depth_ = 0;
  // Before a value in an array: the separator after the first.
  void Element();
  std::array<bool, MaxDepth> empty_{};  // nothing yet in the object or array open at each depth
  std::array<bool, MaxDepth> array_{};  // the one open at each depth is an array
#ifndef NDEBUG
  // The keys of the object open at each depth: a key twice would make invalid JSON.
  std::array<std::vector<std::string>, MaxDepth> keys_{};
#endif
};

// The JSON string of a text, quotes included.
std::string JsonString(std::string_view utf8);

}  // namespace mantika
