// The one reading of a decimal text into a type: for single, double and extended as the
// windows read it (each step rounded to extended, then stored, an overflow refused); for the
// other formats correctly rounded, with an exponent of any length, past the largest value to
// infinity (e4m3: NaN); e8m0 holds no zero and no negative number, and a positive number
// below its smallest is its smallest.
#pragma once

#include <optional>
#include <string_view>

#include "decimal_text.h"
#include "extended_real.h"
#include "real_format.h"
#include "rounding.h"
#include "text.h"

namespace mantika {

struct DecimalReading {
  enum Outcome {
    Stored,       // `image` holds the bytes
    NotANumber,   // not a number's form, or for the windows' types beyond the extended range
    Overflow,     // the windows' types: a value too large for the type
    NoSuchValue,  // zero or a negative number for a format that holds neither (e8m0)
  };
  Outcome outcome = NotANumber;
  // Zeros unless Stored, set by the reading itself: a default here made the compiler clear
  // the whole reading, its optionals' contents too, a tenth of a rejected line's time.
  ByteImage image;
  std::optional<ParsedDecimal> parts;  // the text taken apart, when its form is a number's
  std::optional<ExtendedReal> read;    // the windows' types: the extended value they read
};

// `text` in UTF-8. With a rounding mode, every type (the windows' three too) reads the text
// correctly rounded in it, with an exponent of any length.
DecimalReading ReadDecimal(RealKind kind, std::string_view text, char32_t decimalMark,
                           std::optional<RoundingMode> mode = std::nullopt);
// A window's text; only the windows' types (IsX87(kind)).
DecimalReading ReadDecimal(RealKind kind, const Text& text, char32_t decimalMark);

}  // namespace mantika
