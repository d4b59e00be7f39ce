// The three real types, their table, and the byte image of a value.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string>

#if !MANTIKA_SOFT_EXTENDED
static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384 &&
                  std::numeric_limits<long double>::has_denorm == std::denorm_present,
              "Mantika needs long double to be the x87 80-bit extended format "
              "(64-bit significand, 15-bit exponent); elsewhere build with MANTIKA_SOFT_EXTENDED");
#endif
static_assert(std::numeric_limits<float>::is_iec559 && std::numeric_limits<double>::is_iec559,
              "Mantika needs float and double to be IEEE 754 binary32 and binary64");

namespace mantika {

// single = 0, double = 1, extended = 2: also the item index of the type selector.
enum RealKind : int { Single = 0, Double = 1, Extended = 2 };
inline constexpr int RealKindCount = 3;

// The real-type table, four parallel arrays indexed by RealKind.
inline constexpr std::array<const char*, RealKindCount> RealTypeName = {"single", "double",
                                                                        "extended"};
inline constexpr std::array<std::int32_t, RealKindCount> RealByteSize = {4, 8, 10};
inline constexpr std::array<std::int32_t, RealKindCount> RealMantissaBits = {23, 52, 64};
inline constexpr std::array<std::int32_t, RealKindCount> RealExponentBits = {8, 11, 15};

// Everything below is derived from the table.
constexpr std::int32_t ByteSize(RealKind k) { return RealByteSize[k]; }
constexpr std::int32_t MantissaBits(RealKind k) { return RealMantissaBits[k]; }
constexpr std::int32_t ExponentBits(RealKind k) { return RealExponentBits[k]; }
constexpr std::int32_t BitCount(RealKind k) { return 8 * RealByteSize[k]; }
constexpr std::int32_t Bias(RealKind k) { return (1 << (RealExponentBits[k] - 1)) - 1; }
constexpr std::int32_t AllOnesExponent(RealKind k) { return (1 << RealExponentBits[k]) - 1; }

// Only extended stores its leading 1 (its 64 mantissa bits include the integer bit).
constexpr bool HasHiddenBit(RealKind k) { return k != Extended; }
// The stored mantissa bits below the integer bit.
constexpr std::int32_t FractionBits(RealKind k) {
  return MantissaBits(k) - (HasHiddenBit(k) ? 0 : 1);
}

inline constexpr int MaxByteSize = 10;

// The bytes of a value as they lie in memory, least significant first. Only the first
// ByteSize(kind) bytes mean anything.
using ByteImage = std::array<std::uint8_t, MaxByteSize>;

static_assert(ByteSize(Single) == sizeof(float) && ByteSize(Double) == sizeof(double));
static_assert(Bias(Single) == 127 && Bias(Double) == 1023 && Bias(Extended) == 16383);
static_assert(HasHiddenBit(Single) && HasHiddenBit(Double) && !HasHiddenBit(Extended));
// Sign, exponent and mantissa fields fill each value exactly.
static_assert(1 + ExponentBits(Single) + MantissaBits(Single) == BitCount(Single) &&
              1 + ExponentBits(Double) + MantissaBits(Double) == BitCount(Double) &&
              1 + ExponentBits(Extended) + MantissaBits(Extended) == BitCount(Extended));

}  // namespace mantika
