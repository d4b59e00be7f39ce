/*
 * Maps each step to the bits of the stored pattern it settles, from the Explanation for a typed
 * number or from the type alone for bytes, with an empty list for other topics.
 */
#include "step_bits.h"

#include <optional>

#include "real_fields.h"

namespace mantika {

std::vector<BitRange> StepBits(StepTopic topic, const Explanation& x) {
  const RealFormat& kind = FormatOf(x.kind);
  switch (topic) {
    case StepTopic::Sign:
      return {SignRange(kind)};
    case StepTopic::Beyond:
    case StepTopic::Zero:
      return {AllButSign(kind)};
    case StepTopic::Normalised:
      return {SignificandRange(kind)};
    case StepTopic::Exponent:
      return {ExponentRange(kind)};
    case StepTopic::Rounding: {
      if (x.overflow) return {AllButSign(kind)};
      // Compares the stored bytes with the pattern of the merely truncated value. Equal patterns
      // mean rounding changed nothing, and bit 0, the last kept bit, stands for the step.
      const std::optional<BitRange> changed =
          DifferingSpan(kind, x.image, EncodeFields(kind, x.truncated));
      return {changed ? *changed : BitRange{0, 0}};
    }
    case StepTopic::Fields:
    case StepTopic::Bytes:
      return {WholePattern(kind)};
    default:
      return {};
  }
}

std::vector<BitRange> StepBits(StepTopic topic, RealKind type) {
  const RealFormat& kind = FormatOf(type);
  switch (topic) {
    case StepTopic::Bits:
    case StepTopic::FieldValues:
    case StepTopic::Exact:
      return {WholePattern(kind)};
    case StepTopic::Class:
      return {AllButSign(kind)};
    default:
      return {};
  }
}

}  // namespace mantika
