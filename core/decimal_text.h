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

// How the digits after "E" are read. The windows read them only while the exponent is below
// 500 (a digit after that makes the text invalid); a correctly rounded reading takes an
// exponent of any length.
enum class ExponentDigits { WindowsRule, AnyLength };
inline ExponentDigits ExponentDigitsFor(RealKind kind) {
  return IsX87(kind) ? ExponentDigits::WindowsRule : ExponentDigits::AnyLength;
}

// An exponent of any length is held to at most this magnitude: a text would need about as
// many digits as the cap to bring such a value back into any type's range, so every value
// read from a held exponent is the value of the whole one. Where the exact exponent itself
// is shown, it is taken from the text (exponentBegin to exponentEnd).
inline constexpr std::int64_t ExponentCap = 1000000000000000000;  // 10^18

// A decimal text as the windows read it, taken apart: where its digits before and after the
// mark stand (byte positions) and the exponent after "E", with where its digits stand.
struct ParsedDecimal {
  bool negative = false;
  std::size_t wholeBegin = 0, wholeEnd = 0;
  std::size_t fractionBegin = 0, fractionEnd = 0;
  std::int64_t exponent = 0;
  std::size_t exponentBegin = 0, exponentEnd = 0;
};
// Nothing when the text is not of the form the windows read (its value is not looked at);
// with AnyLength, the exponent's digits are all read.
std::optional<ParsedDecimal> ParseDecimalText(std::string_view text, char32_t decimalMark,
                                              ExponentDigits rule = ExponentDigits::WindowsRule);

// The extended value of a decimal text given in UTF-8, or nothing for a text that is not a
// number or whose value is beyond the extended range. Underflow never rejects. Linear in the
// length of the text.
std::optional<ExtendedReal> ReadDecimalText(std::string_view text, char32_t decimalMark);

// The windows' value of a text that ParseDecimalText (their rule) took apart; nothing when it
// lies beyond the extended range.
std::optional<ExtendedReal> WindowsValueOf(std::string_view text, const ParsedDecimal& parts);
std::optional<ExtendedReal> WindowsValueOf(std::u32string_view text, const ParsedDecimal& parts);
// A window's text taken apart by the windows' rule.
std::optional<ParsedDecimal> ParseDecimalText(std::u32string_view text, char32_t decimalMark);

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

// Below this power of ten (the exponent less the digits after the mark) the windows take the
// scaled sum as zero, whatever the digits are.
inline constexpr std::int64_t ScaleTakenAsZero = -5120;

// How far the windows' reading of a text may lie from the text's exact value, for a text
// whose power of ten is above ScaleTakenAsZero and that sums `summed` digits (from its first
// digit that is not 0). Derived from the steps of the reading, with u = 2^-64, the largest
// relative error of one rounding to extended:
// - The first 19 digits sum exactly (below 10^19 < 2^64). Each further digit is a product
//   by 10 and a sum, two roundings; the digits are not negative, so the sum of m = summed -
//   19 such digits is the exact sum times at most (1 + u)^2m.
// - The scaling multiplies or divides by up to three powers of ten, each the nearest
//   extended value (one rounding), each product or quotient rounded: six more factors.
//   Together |read - exact| <= g * exact with g = (1 + u)^(2m + 6) - 1, a hair above
//   (2m + 6) u for any text that fits in memory.
// - An exact value below 2^(E+1) against the unit 2^(E-63) of the last place of the binade
//   [2^E, 2^(E+1)): g * exact < (2m + 6) units, and one unit more for the hair and an exact
//   value a hair past the binade.
// - Denormal results: each of up to three roundings is off by at most half the smallest
//   step, and what came before is relative as above with exact < 2^-16382: m + 3 steps and
//   one and a half more, inside the same bound.
// Beyond it only when the power is ScaleTakenAsZero or below: the reading is then 0.
inline std::int64_t ReadingErrorUnits(std::int64_t summed) {
  return 2 * (summed > 19 ? summed - 19 : 0) + 7;
}

// How many extended values at most lie between the windows' reading and the extended value
// nearest the text: the error above in units of the exact value's binade, where a value
// below 2^E counts twice as many steps (half the unit), and the nearest value half a unit
// from the exact one.
inline std::int64_t ReadingStepBound(std::int64_t summed) { return 2 * ReadingErrorUnits(summed); }

// The extended value nearest to 10^k, for the k the scaling uses: 0 to 31, the multiples of
// 32 up to 480 and the multiples of 512 up to 4608.
ExtendedReal ExtendedPowerOfTen(int k);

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
// The same in UTF-8, into `out` (what it held is replaced).
void LayOutDecimal(std::string& out, bool negative, const std::string& digits, int k,
                   char32_t decimalMark);

// The decimal text (at most 15 significant digits) of the 10-byte extended value in the
// image. Zero and every pattern with exponent field 0 give "0", infinities "INF", NaNs
// "NAN"; an unnormal raises EInvalidOp.
Text RealToDecimalText(const ByteImage& extendedImage, char32_t decimalMark);

// The decimal text of the value in the image of the kind, widened to extended first. Raises
// EInvalidOp for a single or double signalling NaN and for an extended unnormal.
Text ImageToDecimalText(RealKind kind, const ByteImage& image, char32_t decimalMark);

// The same without raising anything: nothing where the x87 rejects the pattern (an invalid
// operation), so that rejected input costs no more than accepted.
std::optional<Text> DecimalTextIfValid(RealKind kind, const ByteImage& image, char32_t decimalMark);

}  // namespace mantika
