// Random operands of every type and every class, the boundaries favoured: what the
// arithmetic is held against its references with.
#pragma once

#include <cfenv>
#include <cstdlib>
#include <cstring>
#include <random>

#include "real_fields.h"
#include "real_format.h"
#include "rounding.h"

namespace mantika::test {

class RandomOperands {
 public:
  explicit RandomOperands(std::uint64_t seed) : random_(seed) {}

  // A pattern of the kind; `near` (when given) is a pattern whose exponent this one's stays
  // close to half of the time, so that sums cancel and round across their bits.
  ByteImage Next(RealKind kind, const ByteImage* near = nullptr) {
    const std::uint64_t r = random_();
    RealFields f;
    f.sign = r & 1;
    const auto allOnes = static_cast<std::uint32_t>(AllOnesExponent(kind));
    const int fractionBits = FractionBits(kind);
    const U128 fractionMask = (U128{1} << fractionBits) - 1;
    U128 fraction = ((U128{random_()} << 64) | random_()) & fractionMask;
    std::uint32_t field;
    switch ((r >> 1) % 16) {
      case 0:  // zero
        field = 0;
        fraction = 0;
        break;
      case 1:  // denormal
        field = 0;
        fraction >>= (r >> 8) % fractionBits;
        break;
      case 2:  // infinity or a NaN
        field = allOnes;
        if ((r >> 8) % 3 == 0) fraction = 0;
        break;
      case 3:  // the ends of the normal range
        field = (r >> 8) & 1 ? allOnes - 1 - static_cast<std::uint32_t>((r >> 9) % 3)
                             : 1 + static_cast<std::uint32_t>((r >> 9) % 3);
        break;
      case 4:  // few significant bits: exact results and ties
        field =
            static_cast<std::uint32_t>(Bias(kind)) + static_cast<std::uint32_t>((r >> 8) % 9) - 4;
        fraction &= ~((U128{1} << ((r >> 20) % fractionBits)) - 1);
        break;
      case 5:  // all ones: carries
        field = 1 + static_cast<std::uint32_t>((r >> 8) % (allOnes - 1));
        fraction = fractionMask;
        break;
      default:
        if (near && (r >> 8) % 2 == 0) {
          const RealFields n = DecodeFields(kind, *near);
          const std::int64_t spread = (r >> 10) % 4 == 0 ? Precision(kind) + 3 : 3;
          const std::int64_t e = static_cast<std::int64_t>(n.exponentField) +
                                 static_cast<std::int64_t>((r >> 16) % (2 * spread + 1)) - spread;
          field = static_cast<std::uint32_t>(std::clamp<std::int64_t>(e, 0, allOnes - 1));
        } else {
          field = static_cast<std::uint32_t>((r >> 10) % (allOnes + 1));
        }
        break;
    }
    f.exponentField = field;
    f.fraction = fraction;
    f.integerBit = !HasHiddenBit(kind) && field != 0;
    // Now and then an extended pattern of an odd class: the integer bit the other way.
    if (!HasHiddenBit(kind) && (r >> 40) % 24 == 0) f.integerBit = !f.integerBit;
    return EncodeFields(kind, f);
  }
  std::uint64_t Raw() { return random_(); }

 private:
  std::mt19937_64 random_;
};

// A pattern as the hardware's value of type T (its bytes in memory order).
template <class T>
T As(const ByteImage& image) {
  T value;
  std::memcpy(&value, image.data(), sizeof value);
  return value;
}

// The C library's rounding direction for each of IEEE 754's modes; ties away has none.
inline int LibraryRounding(RoundingMode mode) {
  switch (mode) {
    case RoundingMode::TowardZero:
      return FE_TOWARDZERO;
    case RoundingMode::TowardPositive:
      return FE_UPWARD;
    case RoundingMode::TowardNegative:
      return FE_DOWNWARD;
    default:
      return FE_TONEAREST;
  }
}

// MANTIKA_DIFFERENTIAL_COUNT, for a long run; `quick` otherwise.
inline long DifferentialCount(long quick) {
  const char* given = std::getenv("MANTIKA_DIFFERENTIAL_COUNT");
  return given ? std::atol(given) : quick;
}

}  // namespace mantika::test
