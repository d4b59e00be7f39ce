/*
 * Makes the text forms of integers, booleans and extended reals. RealText answers infinities and
 * NaNs at once, scales any other value by powers of ten to a small number, turns that into 19
 * decimal digits as an integer and rounds them in the character buffer, of which 15 are shown.
 */
#include <cmath>

#include "console_io.h"
#include "decimal_text.h"
#include "real_bits.h"
#include "real_fields.h"

namespace console {

std::string IntegerText(std::int32_t value, int width) {
  // The magnitude as unsigned, so that -2147483648 needs no special case.
  std::uint32_t magnitude =
      value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
  std::string text;
  do {
    text.insert(text.begin(), static_cast<char>('0' + magnitude % 10));
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) text.insert(text.begin(), '-');
  if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
  return text;
}

std::string BooleanText(bool value) { return value ? "TRUE" : "FALSE"; }

namespace {

constexpr int FieldWidth = 23;

using mantika::Extended;

int ExponentField(mantika::ExtendedReal v) {
  return static_cast<int>(mantika::DecodeFields(Extended, mantika::ExtendedImage(v)).exponentField);
}

// floor(a / b) for b > 0.
int FloorDiv(long a, long b) { return static_cast<int>(a >= 0 ? a / b : -((-a + b - 1) / b)); }

}  // namespace

std::string RealText(mantika::ExtendedReal x) {
  const mantika::RealFields fields = mantika::DecodeFields(Extended, mantika::ExtendedImage(x));
  const bool negative = fields.sign;

  if (fields.exponentField == mantika::AllOnesExponent(Extended)) {
    const std::string word =
        fields.integerBit && fields.fraction == 0 ? (negative ? "-Inf" : "+Inf") : "Nan";
    return std::string(FieldWidth - word.size(), ' ') + word;
  }

  // Each pass removes the power of ten estimated from the binary exponent (19728/65536 is about
  // 0.30103, log10(2)) until that exponent is 0 to 3, so v ends in [1, 16). For 1000 the exponent
  // 9 gives d = 2 and leaves 10, whose exponent 3 gives 0. Zero skips the loop.
  mantika::ExtendedReal v = mantika::Abs(x);
  int decimalExponent = 0;
  while (v != mantika::ExtendedReal{}) {
    const int d =
        FloorDiv(static_cast<long>(ExponentField(v) - mantika::Bias(Extended)) * 19728, 65536);
    if (d == 0) break;
    decimalExponent += d;
    v = mantika::ScaleByPowerOfTen(v, -d);
  }

  // 19 digits: a lead digit and the 18 digits of the rest, leading zeros kept.
  const mantika::ExtendedReal y = v * mantika::ExtendedPowerOfTen(17);
  auto i = mantika::ToUint64(mantika::NearbyInt(y));
  constexpr std::uint64_t e18 = 1000000000000000000ULL;
  char b[20];
  b[0] = '0';
  // With v below 16, i stays under about 1.6 * 10^18, so the lead digit is 0 or 1.
  if (i >= e18) {
    i -= e18;
    b[0] = '1';
  }
  for (int k = 18; k >= 1; --k, i /= 10) b[k] = static_cast<char>('0' + i % 10);

  // Only the 17th digit decides the rounding at the 16th.
  if (b[16] >= '5') {
    for (int k = 15; k >= 0; --k) {
      if (b[k] != '9') {
        ++b[k];
        break;
      }
      b[k] = '0';
    }
  }
  const char* digits = b[0] == '0' ? b + 1 : b;
  // A lead digit of 1 comes from a v of 10 or more or from a carry through nines; it is then shown
  // first, one power of ten higher.
  if (b[0] != '0') ++decimalExponent;

  std::string text;
  text += negative ? '-' : ' ';
  text += digits[0];
  text += '.';
  text.append(digits + 1, 14);
  text += 'E';
  text += decimalExponent < 0 ? '-' : '+';
  const int magnitude = decimalExponent < 0 ? -decimalExponent : decimalExponent;
  for (int divisor = 1000; divisor > 0; divisor /= 10) {
    text += static_cast<char>('0' + magnitude / divisor % 10);
  }
  return text;
}

}  // namespace console
