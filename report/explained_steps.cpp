/*
 * Gives each step topic its fixed code word and tells which bits of the stored pattern a step
 * settles. Bit 0 is the least significant, a range is written highest bit first, and the places
 * follow from the widths of the kind. One StepBits takes the Explanation, because the bits changed
 * by rounding depend on the value; the other needs only the kind. A topic that an overload doesn't
 * handle gives an empty list.
 */
#include "explained_steps.h"

#include <bit>
#include <optional>

#include "real_fields.h"

namespace mantika {

const char* StepTopicCode(StepTopic topic) {
  switch (topic) {
    case StepTopic::Sign:
      return "sign";
    case StepTopic::Beyond:
      return "beyond";
    case StepTopic::Integer:
      return "integer";
    case StepTopic::Fraction:
      return "fraction";
    case StepTopic::Zero:
      return "zero";
    case StepTopic::Normalised:
      return "normalised";
    case StepTopic::Exponent:
      return "exponent";
    case StepTopic::Rounding:
      return "rounding";
    case StepTopic::Fields:
      return "fields";
    case StepTopic::Bytes:
      return "bytes";
    case StepTopic::Window:
      return "window";
    case StepTopic::Bits:
      return "bits";
    case StepTopic::FieldValues:
      return "field_values";
    case StepTopic::Class:
      return "class";
    case StepTopic::Exact:
      return "exact";
    case StepTopic::Operand:
      return "operand";
    case StepTopic::Operation:
      return "operation";
    case StepTopic::Result:
      break;
  }
  return "result";
}

namespace {

// The fields' places in the pattern, from the format's row.
BitRange SignBit(RealKind kind) { return {BitCount(kind) - 1, BitCount(kind) - 1}; }
BitRange ExponentField(RealKind kind) {
  // The field starts right above the stored significand: with 23 mantissa bits and 8 exponent bits
  // it is bits 30 to 23.
  const int low = MantissaBits(kind);
  return {low + ExponentBits(kind) - 1, low};
}
// The significand's stored bits: the fraction, and the integer bit where it is stored.
BitRange SignificandBits(RealKind kind) { return {MantissaBits(kind) - 1, 0}; }
BitRange AllButSign(RealKind kind) { return {BitCount(kind) - 2, 0}; }
BitRange Everything(RealKind kind) { return {BitCount(kind) - 1, 0}; }

// The highest and lowest bit where two patterns of a kind differ; none when they are equal.
std::optional<BitRange> Difference(RealKind kind, const ByteImage& a, const ByteImage& b) {
  // Bytes are walked from the least significant up, so low is set once, at the first difference,
  // while high is overwritten until the last. If byte 0 differs in bit 7 and byte 1 in its bit 0,
  // the span is 8 to 7.
  int high = -1, low = -1;
  for (int i = 0; i < ByteSize(kind); ++i) {
    const unsigned d = a[i] ^ b[i];  // byte i holds bits 8i to 8i + 7
    if (d == 0) continue;
    if (low < 0) low = 8 * i + std::countr_zero(d);
    high = 8 * i + 31 - std::countl_zero(d);
  }
  if (low < 0) return std::nullopt;
  return BitRange{high, low};
}

}  // namespace

std::vector<BitRange> StepBits(StepTopic topic, const Explanation& x) {
  const RealKind kind = x.kind;
  switch (topic) {
    case StepTopic::Sign:
      return {SignBit(kind)};
    case StepTopic::Beyond:
    case StepTopic::Zero:
      return {AllButSign(kind)};
    case StepTopic::Normalised:
      return {SignificandBits(kind)};
    case StepTopic::Exponent:
      return {ExponentField(kind)};
    case StepTopic::Rounding: {
      if (x.overflow) return {AllButSign(kind)};
      // The truncated fields are the value before rounding. A carry from 0111 to 1000 changes bits
      // 3 to 0; without a change bit 0 is given.
      const std::optional<BitRange> changed =
          Difference(kind, x.image, EncodeFields(kind, x.truncated));
      return {changed ? *changed : BitRange{0, 0}};
    }
    case StepTopic::Fields:
    case StepTopic::Bytes:
      return {Everything(kind)};
    default:
      return {};
  }
}

std::vector<BitRange> StepBits(StepTopic topic, RealKind kind) {
  switch (topic) {
    case StepTopic::Bits:
    case StepTopic::FieldValues:
    case StepTopic::Exact:
      return {Everything(kind)};
    case StepTopic::Class:
      return {AllButSign(kind)};
    default:
      return {};
  }
}

}  // namespace mantika
