/*
 * Builds named bit patterns straight from a format's field widths and exponent limits, with no
 * floating-point arithmetic. LandmarkValues starts from the patterns common to the formats, then
 * appends those that depend on whether the top exponent is reserved for infinities and NaNs, and
 * last those that need a stored integer bit. LargestFields makes the same split for the largest
 * finite number.
 */
#include "landmark_values.h"

#include "real_class.h"

namespace mantika {

std::vector<LandmarkValue> LandmarkValues(RealKind kind) {
  const bool explicitOne = !HasHiddenBit(kind);
  const U128 allFraction = (U128{1} << FractionBits(kind)) - 1;
  const auto allOnes = static_cast<std::uint32_t>(AllOnesExponent(kind));
  const auto bias = static_cast<std::uint32_t>(Bias(kind));
  const bool specials = TopExponentOf(kind) == TopExponent::Specials;
  // A number: its exponent field and fraction, the integer bit set where it is stored and the
  // field is not 0.
  const auto number = [&](std::uint32_t field, U128 fraction) {
    return RealFields{false, field, fraction, explicitOne && field != 0};
  };
  std::vector<LandmarkValue> values = {
      {"plus_zero", number(0, 0)},         {"minus_zero", RealFields{true, 0, 0, false}},
      {"smallest_denormal", number(0, 1)}, {"largest_denormal", number(0, allFraction)},
      {"smallest_normal", number(1, 0)},   {"one", number(bias, 0)},
      {"after_one", number(bias, 1)},
  };
  if (specials) {
    values.push_back({"largest", LargestFields(kind, false)});
    values.push_back({"plus_infinity", number(allOnes, 0)});
    // number() makes positive values, so this one is spelled out. Where the integer bit is stored
    // it must be 1, or ClassOf would read a pseudo-infinity.
    values.push_back({"minus_infinity", RealFields{true, allOnes, 0, explicitOne}});
    values.push_back({"quiet_nan", number(allOnes, QuietBit(kind))});
    values.push_back({"signalling_nan", number(allOnes, 1)});
  } else {
    // The top binade holds numbers; the all-ones fraction in it is the NaN.
    values.push_back({"largest", LargestFields(kind, false)});
    values.push_back({"quiet_nan", number(allOnes, allFraction)});
  }
  if (explicitOne) {
    values.push_back({"pseudo_denormal", RealFields{false, 0, 0, true}});
    // This and the next two leave the integer bit 0 under a nonzero field, so they bypass
    // number(), which would set it.
    values.push_back({"unnormal", RealFields{false, bias, QuietBit(kind), false}});
    values.push_back({"pseudo_infinity", RealFields{false, allOnes, 0, false}});
    values.push_back({"pseudo_nan", RealFields{false, allOnes, QuietBit(kind), false}});
  }
  return values;
}

RealFields LargestFields(const RealFormat& format, bool sign) {
  const U128 allFraction = (U128{1} << FractionBits(format)) - 1;
  const auto allOnes = static_cast<std::uint32_t>(AllOnesExponent(format));
  if (TopExponentOf(format) == TopExponent::Specials) {
    return RealFields{sign, allOnes - 1, allFraction, !HasHiddenBit(format)};
  }
  // The all-ones fraction is the NaN here, so the largest number sits one below it: with 3
  // fraction bits, 110 and not 111.
  return RealFields{sign, allOnes, allFraction - 1, !HasHiddenBit(format)};
}

}  // namespace mantika
