// The real types: a format is a row of widths, bias and what the top of its range holds; the
// named types are rows of one table, and any other row may be given by its widths.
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

// What the top of a format's range holds.
enum class TopExponent {
  Specials,      // ieee: the all-ones exponent holds infinity (fraction 0) and the NaNs
  NanOnly,       // fn: numbers, but for the all-ones exponent and fraction, the only NaN
  UnsignedZero,  // fnuz: every exponent holds numbers; the pattern of -0 is the only NaN
  Numbers,       // finite: every pattern is a number
};

struct RealFormat {
  std::int32_t exponentBits = 0;
  std::int32_t mantissaBits = 0;  // the stored mantissa field, the integer bit included if stored
  bool storedIntegerBit = false;
  TopExponent top = TopExponent::Specials;
  std::int32_t bias = 0;
  bool sign = true;       // a sign bit above the exponent
  bool denormals = true;  // the exponent field 0 holds zero and the denormals
  friend constexpr bool operator==(const RealFormat&, const RealFormat&) = default;
};

// IEEE 754's bias for an exponent of `bits` bits.
constexpr std::int32_t StandardBias(std::int32_t bits) { return (1 << (bits - 1)) - 1; }

// A binary format with a hidden integer bit: the row of `eXmY-POLICY[-bN]`.
constexpr RealFormat BinaryFormat(std::int32_t exponentBits, std::int32_t fractionBits,
                                  TopExponent top, std::int32_t bias) {
  return RealFormat{exponentBits, fractionBits, false, top, bias, true, true};
}
constexpr RealFormat BinaryFormat(std::int32_t exponentBits, std::int32_t fractionBits,
                                  TopExponent top) {
  return BinaryFormat(exponentBits, fractionBits, top, StandardBias(exponentBits));
}

// A type: a format, and which named type it is (its index in NamedFormats), or -1 for one
// given by its widths. A named type and the same widths given differ where the named type
// reads as the windows do (single, double and extended); they compare unequal always.
struct RealKind {
  RealFormat format;
  std::int32_t named = -1;
  // A named type's index decides its format: that is compared first, and alone.
  friend constexpr bool operator==(const RealKind& a, const RealKind& b) {
    return a.named == b.named && (a.named >= 0 || a.format == b.format);
  }
};

struct NamedFormat {
  const char* name;
  RealFormat format;
};

// The named types. The x87's three come first: single = 0, double = 1, extended = 2 is also
// the item index of the windows' type selector; the eight first are `--type every`.
inline constexpr int X87KindCount = 3;  // the windows' types, and `--type all`
inline constexpr int RealKindCount = 8;
inline constexpr int NamedKindCount = 15;
inline constexpr std::array<NamedFormat, NamedKindCount> NamedFormats = {{
    {"single", BinaryFormat(8, 23, TopExponent::Specials)},
    {"double", BinaryFormat(11, 52, TopExponent::Specials)},
    {"extended", RealFormat{15, 64, true, TopExponent::Specials, 16383, true, true}},
    {"half", BinaryFormat(5, 10, TopExponent::Specials)},
    {"bfloat16", BinaryFormat(8, 7, TopExponent::Specials)},
    {"quad", BinaryFormat(15, 112, TopExponent::Specials)},
    {"e5m2", BinaryFormat(5, 2, TopExponent::Specials)},
    {"e4m3", BinaryFormat(4, 3, TopExponent::NanOnly)},
    {"tf32", BinaryFormat(8, 10, TopExponent::Specials)},
    {"e4m3fnuz", BinaryFormat(4, 3, TopExponent::UnsignedZero, 8)},
    {"e5m2fnuz", BinaryFormat(5, 2, TopExponent::UnsignedZero, 16)},
    {"e3m2", BinaryFormat(3, 2, TopExponent::Numbers)},
    {"e2m3", BinaryFormat(2, 3, TopExponent::Numbers)},
    {"e2m1", BinaryFormat(2, 1, TopExponent::Numbers)},
    // The OCP MX scale: no sign, no fraction, 2^(e - 127), 0xFF its NaN; no zero.
    {"e8m0", RealFormat{8, 0, false, TopExponent::NanOnly, 127, false, false}},
}};

// The named type at an index of NamedFormats.
constexpr RealKind KindAt(int index) { return RealKind{NamedFormats[index].format, index}; }
// A type given by its widths.
constexpr RealKind KindOf(const RealFormat& format) { return RealKind{format, -1}; }

inline constexpr RealKind Single = KindAt(0);
inline constexpr RealKind Double = KindAt(1);
inline constexpr RealKind Extended = KindAt(2);
inline constexpr RealKind Half = KindAt(3);
inline constexpr RealKind BFloat16 = KindAt(4);
inline constexpr RealKind Quad = KindAt(5);
inline constexpr RealKind E5M2 = KindAt(6);
inline constexpr RealKind E4M3 = KindAt(7);
inline constexpr RealKind TF32 = KindAt(8);
inline constexpr RealKind E4M3Fnuz = KindAt(9);
inline constexpr RealKind E5M2Fnuz = KindAt(10);
inline constexpr RealKind E3M2 = KindAt(11);
inline constexpr RealKind E2M3 = KindAt(12);
inline constexpr RealKind E2M1 = KindAt(13);
inline constexpr RealKind E8M0 = KindAt(14);

// Everything below is derived from a format's row.
constexpr std::int32_t MantissaBits(const RealFormat& f) { return f.mantissaBits; }
constexpr std::int32_t ExponentBits(const RealFormat& f) { return f.exponentBits; }
constexpr bool HasSignBit(const RealFormat& f) { return f.sign; }
// The bits of a pattern; it is written in whole bytes, the value in the low bits.
constexpr std::int32_t BitCount(const RealFormat& f) {
  return (f.sign ? 1 : 0) + f.exponentBits + f.mantissaBits;
}
constexpr std::int32_t ByteSize(const RealFormat& f) { return (BitCount(f) + 7) / 8; }
constexpr std::int32_t Bias(const RealFormat& f) { return f.bias; }
constexpr std::int32_t AllOnesExponent(const RealFormat& f) { return (1 << f.exponentBits) - 1; }
constexpr TopExponent TopExponentOf(const RealFormat& f) { return f.top; }
constexpr bool HasHiddenBit(const RealFormat& f) { return !f.storedIntegerBit; }
constexpr bool HasDenormals(const RealFormat& f) { return f.denormals; }
constexpr std::int32_t FractionBits(const RealFormat& f) {
  return f.mantissaBits - (HasHiddenBit(f) ? 0 : 1);
}
constexpr std::int32_t Precision(const RealFormat& f) { return FractionBits(f) + 1; }
// Whether the all-ones exponent holds infinities, and whether there is a NaN at all.
constexpr bool HasInfinity(const RealFormat& f) { return f.top == TopExponent::Specials; }
constexpr bool HasNan(const RealFormat& f) { return f.top != TopExponent::Numbers; }
// A format without infinities has one kind of NaN, neither quiet nor signalling (fn, fnuz).
constexpr bool HasOneNanClass(const RealFormat& f) { return HasNan(f) && !HasInfinity(f); }
constexpr bool HasNegativeZero(const RealFormat& f) {
  return f.sign && f.top != TopExponent::UnsignedZero;
}

constexpr const RealFormat& FormatOf(const RealKind& k) { return k.format; }
constexpr std::int32_t ByteSize(const RealKind& k) { return ByteSize(k.format); }
constexpr std::int32_t MantissaBits(const RealKind& k) { return MantissaBits(k.format); }
constexpr std::int32_t ExponentBits(const RealKind& k) { return ExponentBits(k.format); }
constexpr std::int32_t BitCount(const RealKind& k) { return BitCount(k.format); }
constexpr std::int32_t Bias(const RealKind& k) { return Bias(k.format); }
constexpr std::int32_t AllOnesExponent(const RealKind& k) { return AllOnesExponent(k.format); }
constexpr TopExponent TopExponentOf(const RealKind& k) { return TopExponentOf(k.format); }
constexpr bool HasInfinity(const RealKind& k) { return HasInfinity(k.format); }
constexpr bool HasNan(const RealKind& k) { return HasNan(k.format); }
constexpr bool HasOneNanClass(const RealKind& k) { return HasOneNanClass(k.format); }
constexpr bool HasNegativeZero(const RealKind& k) { return HasNegativeZero(k.format); }
constexpr bool HasSignBit(const RealKind& k) { return HasSignBit(k.format); }
constexpr bool HasDenormals(const RealKind& k) { return HasDenormals(k.format); }
// The windows show and read only the x87's types; the others are read correctly rounded.
constexpr bool IsX87(const RealKind& k) { return k.named >= 0 && k.named < X87KindCount; }
// Only extended stores its leading 1 (its 64 mantissa bits include the integer bit).
constexpr bool HasHiddenBit(const RealKind& k) { return HasHiddenBit(k.format); }
// The stored mantissa bits below the integer bit.
constexpr std::int32_t FractionBits(const RealKind& k) { return FractionBits(k.format); }
// The significant bits of a normal value.
constexpr std::int32_t Precision(const RealKind& k) { return Precision(k.format); }

// The type's name: a named type's own, or the widths as they are given ("e4m3-ieee",
// "e5m6-finite-b10" where the bias is not IEEE 754's).
std::string TypeName(const RealKind& kind);

inline constexpr int MaxByteSize = 16;

// The bytes of a value as they lie in memory, least significant first. Only the first
// ByteSize(kind) bytes mean anything; the pattern lies in their low BitCount(kind) bits.
using ByteImage = std::array<std::uint8_t, MaxByteSize>;

constexpr bool NamedFormatsFit() {
  for (const NamedFormat& f : NamedFormats) {
    if (ByteSize(f.format) > MaxByteSize) return false;
  }
  return true;
}
static_assert(NamedFormatsFit());
static_assert(ByteSize(Single) == sizeof(float) && ByteSize(Double) == sizeof(double));
static_assert(ByteSize(Extended) == 10 && ByteSize(Quad) == 16 && ByteSize(TF32) == 3 &&
              ByteSize(E2M1) == 1 && BitCount(E2M1) == 4 && BitCount(Extended) == 80);
static_assert(Bias(Single) == 127 && Bias(Double) == 1023 && Bias(Extended) == 16383 &&
              Bias(Half) == 15 && Bias(Quad) == 16383 && Bias(E4M3) == 7);
static_assert(HasHiddenBit(Single) && HasHiddenBit(Double) && !HasHiddenBit(Extended));
static_assert(Precision(Half) == 11 && Precision(Quad) == 113 && Precision(Extended) == 64);

}  // namespace mantika
