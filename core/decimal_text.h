// The decimal text of reals, in both directions, with the user's decimal mark.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "extended_real.h"
#include "real_format.h"
#include "text.h"

namespace mantika {

// The decimal mark: the first character of the locale's decimal separator, "." when the
// system gives none.
char32_t DecimalMarkFromSeparator(const Text& separator);

// A decimal text as the windows read it, taken apart: where its digits before and after the
// mark stand (byte positions) and the exponent after "E".
struct ParsedDecimal {
  bool negative = false;
  std::size_t wholeBegin = 0, wholeEnd = 0;
  std::size_t fractionBegin = 0, fractionEnd = 0;
  std::int64_t exponent = 0;
};
// Nothing when the text is not of the form the windows read (its value is not looked at).
std::optional<ParsedDecimal> ParseDecimalText(std::string_view text, char32_t decimalMark);

// The extended value of a decimal text given in UTF-8, or nothing for a text that is not a
// number or whose value is beyond the extended range. Underflow never rejects. Linear in the
// length of the text.
std::optional<ExtendedReal> ReadDecimalText(std::string_view text, char32_t decimalMark);

// The same for a window's text. Raises EConvertError ("'<text>' is not a valid
// floating point value") for a text that is not a number or whose value is beyond the
// extended range. Underflow never rejects.
ExtendedReal DecimalTextToReal(const Text& text, char32_t decimalMark);

// The windows' reading of a decimal text step by step: the digits summed as a whole number,
// then each multiplication or division by a power of ten (or, for a power below -5119, the
// value taken as zero), then the sign; each result rounded to extended. Nothing when the
// text is rejected.
struct ReadingStep {
  enum Operation { Sum, Multiply, Divide, BelowRange, Negate };
  Operation operation = Sum;
  int power = 0;  // Multiply and Divide: by the nearest extended value of 10^power
  ExtendedReal result{};
};
std::optional<std::vector<ReadingStep>> DecimalReadingSteps(std::string_view text,
                                                            char32_t decimalMark);

// The extended value nearest to 10^k, for the k the scaling uses: 0 to 31, the multiples of
// 32 up to 480 and the multiples of 512 up to 4608.
ExtendedReal PowerOfTen(int k);

// The powers of ten the scaling by 10^n (|n| < 5120) applies, in order: 10^(|n| mod 32),
// then 10^(32 * ((|n| div 32) mod 16)) and 10^(512 * (|n| div 512)) when they are not 10^0.
struct ScaleFactors {
  std::array<int, 3> powers{};
  int count = 0;
};
ScaleFactors ScaleFactorsOf(int n);

// value * 10^n for 0 < |n| < 5120: multiplied (n > 0) or divided by the nearest extended
// values of the powers ScaleFactorsOf(n) gives, each step rounded. Tells whether a step
// overflowed.
ExtendedReal ScaleByPowerOfTen(ExtendedReal value, int n, bool* overflowed = nullptr);

// The digits of a value 0.digits * 10^k (no leading zero; each trailing zero given is
// written), laid out as the windows write numbers: plainly for -3 <= k <= 15, else as
// d,ddd...E(k-1).
Text DecimalLayout(bool negative, const std::string& digits, int k, char32_t decimalMark);

// The decimal text (at most 15 significant digits) of the 10-byte extended value in the
// image. Zero and every pattern with exponent field 0 give "0", infinities "INF", NaNs
// "NAN"; an unnormal raises EInvalidOp.
Text RealToDecimalText(const ByteImage& extendedImage, char32_t decimalMark);

// The decimal text of the value in the image of the kind, widened to extended first. Raises
// EInvalidOp for a single or double signalling NaN and for an extended unnormal.
Text ImageToDecimalText(RealKind kind, const ByteImage& image, char32_t decimalMark);

// The same without raising anything: nothing where the x87 rejects the pattern (an invalid
// operation), so that rejected input costs no more than accepted.
std::optional<Text> DecimalTextIfValid(RealKind kind, const ByteImage& image,
                                       char32_t decimalMark);

}  // namespace mantika
