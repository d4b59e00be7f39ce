#include "landmark_values.h"

#include "real_class.h"

namespace mantika {

std::vector<LandmarkValue> LandmarkValues(RealKind kind) {
  const bool explicitOne = !HasHiddenBit(kind);
  const U128 allFraction = (U128{1} << FractionBits(kind)) - 1;
  const auto allOnes = static_cast<std::uint32_t>(AllOnesExponent(kind));
  const RealFields largest = LargestFields(kind, false);
  // A number: its exponent field and fraction, the integer bit set where it is stored and the
  // field is not 0.
  const auto number = [&](std::uint32_t field, U128 fraction) {
    return RealFields{false, field, fraction, explicitOne && field != 0};
  };
  std::vector<LandmarkValue> values;
  // A scale (e8m0) has no zero: its field 0 is its smallest normal.
  if (HasDenormals(kind)) values.push_back({"plus_zero", number(0, 0)});
  if (HasNegativeZero(kind)) values.push_back({"minus_zero", RealFields{true, 0, 0, false}});
  if (FractionBits(kind) > 0 && HasDenormals(kind)) {
    values.push_back({"smallest_denormal", number(0, 1)});
    values.push_back({"largest_denormal", number(0, allFraction)});
  }
  const std::uint32_t firstNormal = HasDenormals(kind) ? 1 : 0;
  if (largest.exponentField >= firstNormal) {
    values.push_back({"smallest_normal", number(firstNormal, 0)});
  }
  // One and the value after it, where a bias given by hand leaves 1 a normal number.
  const std::int64_t one = Bias(kind);
  if (one >= firstNormal && one <= largest.exponentField) {
    const auto field = static_cast<std::uint32_t>(one);
    values.push_back({"one", number(field, 0)});
    const RealFields after = FractionBits(kind) > 0 ? number(field, 1) : number(field + 1, 0);
    if (OrderKey(kind, after) <= OrderKey(kind, largest)) values.push_back({"after_one", after});
  }
  values.push_back({"largest", largest});
  if (HasInfinity(kind)) {
    values.push_back({"plus_infinity", number(allOnes, 0)});
    values.push_back({"minus_infinity", RealFields{true, allOnes, 0, explicitOne}});
    values.push_back({"quiet_nan", number(allOnes, QuietBit(kind))});
    values.push_back({"signalling_nan", number(allOnes, 1)});
  } else if (HasNan(kind)) {
    // The one NaN: the all-ones pattern, or for fnuz the pattern of -0.
    values.push_back({"quiet_nan", NanFields(kind, false)});
  }
  if (explicitOne) {
    values.push_back({"pseudo_denormal", RealFields{false, 0, 0, true}});
    values.push_back({"unnormal", RealFields{false, static_cast<std::uint32_t>(Bias(kind)),
                                             QuietBit(kind), false}});
    values.push_back({"pseudo_infinity", RealFields{false, allOnes, 0, false}});
    values.push_back({"pseudo_nan", RealFields{false, allOnes, QuietBit(kind), false}});
  }
  return values;
}

}  // namespace mantika
