/*
 * Two ways of writing an extended real as text: a padded whole number and a 17-digit exponent
 * form. Both break the value into its fields to find the sign, so a zero's sign bit counts too;
 * neither keeps any state.
 */
#include "number_forms.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "big_uint.h"
#include "real_bits.h"
#include "real_fields.h"

namespace machgap {

// The fixed form: rounded to a whole number, halves upward, right-aligned in `width`.
std::string FixedText(mantika::ExtendedReal value, int width) {
  using mantika::Floor;
  const mantika::ExtendedReal zero{}, half = mantika::ExtendedFromDouble(0.5);
  // The magnitude is what gets rounded, so 2.5 gives 3 and -2.5 gives -3.
  const mantika::ExtendedReal rounded = value < zero ? -Floor(-value + half) : Floor(value + half);
  const bool negative =
      mantika::DecodeFields(mantika::Extended, mantika::ExtendedImage(rounded)).sign;
  std::string text =
      (negative ? "-" : "") + std::to_string(mantika::ToUint64(mantika::Abs(rounded)));
  // The width is a minimum: with width 2, 1 becomes " 1" and a longer number is never cut.
  if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
  return text;
}

// The exponent form: sign place, 17 significant digits rounded half up, "E", the exponent's
// sign and 4 digits; 25 characters.
std::string ExponentText(mantika::ExtendedReal value) {
  using mantika::Extended;
  const mantika::RealFields fields = mantika::DecodeFields(Extended, mantika::ExtendedImage(value));
  const std::uint64_t m = mantika::MantissaField(Extended, fields);
  const int field = static_cast<int>(fields.exponentField);
  std::string text = fields.sign ? "-" : " ";
  if (field == mantika::AllOnesExponent(Extended))
    return text + (fields.fraction == 0 ? "Inf" : "Nan");
  std::uint64_t digits = 0;
  int exponent = 0;  // of the first digit
  if (m != 0) {
    // The 64-bit mantissa is taken as a whole number, hence the 63. Field 0 has the same scale as
    // field 1.
    const int binaryExponent = (field == 0 ? 1 : field) - mantika::Bias(Extended) - 63;
    const mantika::LeadingDigits leading = mantika::LeadingDecimalDigits(m, binaryExponent, 17);
    // Rounding up can carry 99999999999999999 to 10^17, which has 18 digits; the division below
    // restores 17 and moves the exponent up.
    digits = leading.digits.whole + (leading.digits.half ? 1 : 0);
    exponent = leading.exponent + 16;
    if (digits == 100000000000000000ULL) {
      digits /= 10;
      ++exponent;
    }
  }
  const std::string all = m == 0 ? std::string(17, '0') : std::to_string(digits);
  char tail[16];
  std::snprintf(tail, sizeof tail, "E%c%04d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return text + all.substr(0, 1) + "." + all.substr(1) + tail;
}

}  // namespace machgap
