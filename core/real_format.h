// The real types, their table, and the byte image of a value.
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

// The x87's three types come first: single = 0, double = 1, extended = 2 is also the item
// index of the windows' type selector. The formats after them have no window.
enum RealKind : int { Single, Double, Extended, Half, BFloat16, Quad, E5M2, E4M3 };
inline constexpr int X87KindCount = 3;  // the windows' types, and `--type all`
inline constexpr int RealKindCount = 8;

// What an exponent field of all ones holds.
enum class TopExponent {
  Specials,  // infinity with a zero fraction, NaN with any other
  NanOnly,   // numbers, but for the all-ones fraction, which is the only NaN; no infinity
};

struct RealFormat {
  const char* name;
  std::int32_t bytes;
  std::int32_t exponentBits;
  std::int32_t mantissaBits;  // the stored mantissa field, the integer bit included if stored
  bool storedIntegerBit;
  TopExponent top;
};

// The table of the formats, indexed by RealKind.
inline constexpr std::array<RealFormat, RealKindCount> RealFormats = {{
    {"single", 4, 8, 23, false, TopExponent::Specials},
    {"double", 8, 11, 52, false, TopExponent::Specials},
    {"extended", 10, 15, 64, true, TopExponent::Specials},
    {"half", 2, 5, 10, false, TopExponent::Specials},
    {"bfloat16", 2, 8, 7, false, TopExponent::Specials},
    {"quad", 16, 15, 112, false, TopExponent::Specials},
    {"e5m2", 1, 5, 2, false, TopExponent::Specials},
    {"e4m3", 1, 4, 3, false, TopExponent::NanOnly},
}};

// Everything below is derived from a format's row; the kind's functions read its row.
constexpr std::int32_t ByteSize(const RealFormat& f) { return f.bytes; }
constexpr std::int32_t MantissaBits(const RealFormat& f) { return f.mantissaBits; }
constexpr std::int32_t ExponentBits(const RealFormat& f) { return f.exponentBits; }
constexpr std::int32_t BitCount(const RealFormat& f) { return 8 * f.bytes; }
constexpr std::int32_t Bias(const RealFormat& f) { return (1 << (f.exponentBits - 1)) - 1; }
constexpr std::int32_t AllOnesExponent(const RealFormat& f) { return (1 << f.exponentBits) - 1; }
constexpr TopExponent TopExponentOf(const RealFormat& f) { return f.top; }
constexpr bool HasHiddenBit(const RealFormat& f) { return !f.storedIntegerBit; }
constexpr std::int32_t FractionBits(const RealFormat& f) {
  return f.mantissaBits - (HasHiddenBit(f) ? 0 : 1);
}
constexpr std::int32_t Precision(const RealFormat& f) { return FractionBits(f) + 1; }

constexpr const RealFormat& FormatOf(RealKind k) { return RealFormats[k]; }
constexpr const char* TypeName(RealKind k) { return RealFormats[k].name; }
constexpr std::int32_t ByteSize(RealKind k) { return ByteSize(FormatOf(k)); }
constexpr std::int32_t MantissaBits(RealKind k) { return MantissaBits(FormatOf(k)); }
constexpr std::int32_t ExponentBits(RealKind k) { return ExponentBits(FormatOf(k)); }
constexpr std::int32_t BitCount(RealKind k) { return BitCount(FormatOf(k)); }
constexpr std::int32_t Bias(RealKind k) { return Bias(FormatOf(k)); }
constexpr std::int32_t AllOnesExponent(RealKind k) { return AllOnesExponent(FormatOf(k)); }
constexpr TopExponent TopExponentOf(RealKind k) { return TopExponentOf(FormatOf(k)); }
// The windows show and read only the x87's types; the others are read correctly rounded.
constexpr bool IsX87(RealKind k) { return k < X87KindCount; }

// Only extended stores its leading 1 (its 64 mantissa bits include the integer bit).
constexpr bool HasHiddenBit(RealKind k) { return HasHiddenBit(FormatOf(k)); }
// The stored mantissa bits below the integer bit.
constexpr std::int32_t FractionBits(RealKind k) { return FractionBits(FormatOf(k)); }
// The significant bits of a normal value.
constexpr std::int32_t Precision(RealKind k) { return Precision(FormatOf(k)); }

inline constexpr int MaxByteSize = 16;

// The bytes of a value as they lie in memory, least significant first. Only the first
// ByteSize(kind) bytes mean anything.
using ByteImage = std::array<std::uint8_t, MaxByteSize>;

// Sign, exponent and mantissa fields fill each value exactly; every value fits the image.
constexpr bool FieldsFill() {
  for (const RealFormat& f : RealFormats) {
    if (1 + f.exponentBits + f.mantissaBits != 8 * f.bytes || f.bytes > MaxByteSize) return false;
  }
  return true;
}
static_assert(FieldsFill());
static_assert(ByteSize(Single) == sizeof(float) && ByteSize(Double) == sizeof(double));
static_assert(Bias(Single) == 127 && Bias(Double) == 1023 && Bias(Extended) == 16383 &&
              Bias(Half) == 15 && Bias(Quad) == 16383 && Bias(E4M3) == 7);
static_assert(HasHiddenBit(Single) && HasHiddenBit(Double) && !HasHiddenBit(Extended));
static_assert(Precision(Half) == 11 && Precision(Quad) == 113 && Precision(Extended) == 64);

}  // namespace mantika
