#include "soft_extended.h"

#include <cstring>
#include <utility>

#include "rounding.h"

namespace mantika {

namespace {

constexpr int ExponentMax = 0x7FFF;
constexpr int Bias = 16383;
// The exponent of the last significand bit of a denormal (and of exponent field 1).
constexpr int DenormalLsb = 1 - Bias - 63;
constexpr std::uint64_t IntegerBit = std::uint64_t{1} << 63;
constexpr std::uint64_t QuietBit = std::uint64_t{1} << 62;

// The real indefinite: the answer to every invalid operation.
SoftExtended Indefinite() { return SoftExtended::FromBits(0xFFFF, IntegerBit | QuietBit); }
SoftExtended Infinity(bool sign) {
  return SoftExtended::FromBits(static_cast<std::uint16_t>(sign << 15 | ExponentMax), IntegerBit);
}
SoftExtended Zero(bool sign) {
  return SoftExtended::FromBits(static_cast<std::uint16_t>(sign << 15), 0);
}

enum class Kind { Zero, Finite, Infinity, NaN, Invalid };

struct Unpacked {
  Kind kind = Kind::Zero;
  bool sign = false;
  std::uint64_t m = 0;  // the value is m * 2^e
  int e = 0;
};

Unpacked Unpack(SoftExtended x) {
  Unpacked u;
  u.sign = x.SignExponent() >> 15;
  const int field = x.SignExponent() & ExponentMax;
  u.m = x.Significand();
  const bool integer = u.m & IntegerBit;
  if (field == ExponentMax) {
    if (!integer) {
      u.kind = Kind::Invalid;  // pseudo-infinity, pseudo-NaN
    } else {
      u.kind = (u.m << 1) == 0 ? Kind::Infinity : Kind::NaN;
    }
  } else if (field == 0) {
    // Denormals, and pseudo-denormals read as the value they hold.
    u.kind = u.m == 0 ? Kind::Zero : Kind::Finite;
    u.e = DenormalLsb;
  } else {
    u.kind = integer ? Kind::Finite : Kind::Invalid;  // an unnormal is invalid
    u.e = field - Bias - 63;
  }
  return u;
}

// A normal number (what a reading's every step multiplies and divides): its exponent, its
// significand the field itself.
bool IsNormal(SoftExtended x) {
  const int field = x.SignExponent() & ExponentMax;
  return field != 0 && field != ExponentMax && (x.Significand() & IntegerBit) != 0;
}
int NormalExponent(SoftExtended x) { return (x.SignExponent() & ExponentMax) - Bias - 63; }
bool SignOf(SoftExtended x) { return x.SignExponent() >> 15; }

// (sig + a fraction that is not zero when sticky) * 2^e, rounded to 64 bits (fewer for a
// denormal), to nearest with ties to even; too large becomes an infinity.
SoftExtended RoundPack(bool sign, int e, U128 sig, bool sticky) {
  if (sig == 0 && !sticky) return Zero(sign);
  const int top = e + BitLength(sig) - 1;  // the exponent of the leading bit
  int lsb = top - 63 > DenormalLsb ? top - 63 : DenormalLsb;
  const int shift = lsb - e;
  // shift <= 0: exact, nothing to round.
  const Rounded r = RoundNearestEven(shift <= 0 ? CutBits{static_cast<std::uint64_t>(sig << -shift)}
                                                : CutBelow(sig, shift, sticky),
                                     64);
  const std::uint64_t m = r.value;
  if (r.carry) ++lsb;
  if (m == 0) return Zero(sign);
  const int field = (m & IntegerBit) ? lsb + 63 + Bias : 0;
  if (field >= ExponentMax) return Infinity(sign);
  return SoftExtended::FromBits(static_cast<std::uint16_t>(sign << 15 | field), m);
}

SoftExtended Quiet(SoftExtended nan) {
  return SoftExtended::FromBits(nan.SignExponent(), nan.Significand() | QuietBit);
}

// The NaN result of an operation with a NaN operand, as the x87 picks it: a quiet one before
// a signalling one, else the larger significand, else the positive one; always quiet. False
// when neither is a NaN (nor an invalid operand, which gives the indefinite).
bool PropagateNaN(SoftExtended a, SoftExtended b, const Unpacked& ua, const Unpacked& ub,
                  SoftExtended& result) {
  if (ua.kind == Kind::Invalid || ub.kind == Kind::Invalid) {
    result = Indefinite();
    return true;
  }
  if (ua.kind != Kind::NaN && ub.kind != Kind::NaN) return false;
  if (ua.kind != Kind::NaN) {
    result = Quiet(b);
  } else if (ub.kind != Kind::NaN) {
    result = Quiet(a);
  } else {
    const bool aQuiet = a.Significand() & QuietBit, bQuiet = b.Significand() & QuietBit;
    if (aQuiet != bQuiet) {
      result = aQuiet ? a : b;
    } else if ((a.Significand() << 1) != (b.Significand() << 1)) {
      result = Quiet((a.Significand() << 1) > (b.Significand() << 1) ? a : b);
    } else {
      result = Quiet(ua.sign ? b : a);  // equal significands: the positive one
    }
  }
  return true;
}

SoftExtended Add(SoftExtended a, SoftExtended b, bool subtract) {
  Unpacked ua = Unpack(a), ub = Unpack(b);
  SoftExtended nan;
  if (PropagateNaN(a, b, ua, ub, nan)) return nan;
  if (subtract) ub.sign = !ub.sign;
  if (ua.kind == Kind::Infinity || ub.kind == Kind::Infinity) {
    if (ua.kind == Kind::Infinity && ub.kind == Kind::Infinity && ua.sign != ub.sign) {
      return Indefinite();
    }
    return Infinity(ua.kind == Kind::Infinity ? ua.sign : ub.sign);
  }
  if (ua.kind == Kind::Zero && ub.kind == Kind::Zero) return Zero(ua.sign && ub.sign);
  if (ua.kind == Kind::Zero) return RoundPack(ub.sign, ub.e, ub.m, false);
  if (ub.kind == Kind::Zero) return RoundPack(ua.sign, ua.e, ua.m, false);
  if (ua.e < ub.e) std::swap(ua, ub);
  // Both over the scale 2^(ea - 63), with the bits shifted out of b jammed into its last.
  const int d = ua.e - ub.e;
  const U128 x = U128{ua.m} << 63;
  U128 y;
  if (d <= 63) {
    y = U128{ub.m} << (63 - d);
  } else if (d < 63 + 64) {
    const int s = d - 63;
    y = (U128{ub.m} >> s) | ((ub.m & ((std::uint64_t{1} << s) - 1)) != 0 ? 1 : 0);
  } else {
    y = 1;
  }
  if (ua.sign == ub.sign) return RoundPack(ua.sign, ua.e - 63, x + y, false);
  if (x == y) return Zero(false);
  return x > y ? RoundPack(ua.sign, ua.e - 63, x - y, false)
               : RoundPack(ub.sign, ua.e - 63, y - x, false);
}

// A NaN or an invalid pattern on either side: every comparison is false, as on the x87.
bool Unordered(const Unpacked& a, const Unpacked& b) {
  for (const Kind k : {a.kind, b.kind}) {
    if (k == Kind::NaN || k == Kind::Invalid) return true;
  }
  return false;
}

// The quotient of two finite, nonzero magnitudes: both significands normalized (denormals
// have leading zeros), then 66 quotient bits.
SoftExtended Quotient(bool sign, const Unpacked& ua, const Unpacked& ub) {
  const int la = __builtin_clzll(ua.m), lb = __builtin_clzll(ub.m);
  const std::uint64_t ma = ua.m << la, mb = ub.m << lb;
  const U128 first = (U128{ma} << 64) / mb;
  const U128 remainder = (U128{ma} << 64) % mb;
  const U128 next = (remainder << 2) / mb;
  const bool sticky = ((remainder << 2) % mb) != 0;
  const U128 q = (first << 2) | next;
  return RoundPack(sign, (ua.e - la) - (ub.e - lb) - 66, q, sticky);
}

// The order of an ordered magnitude from its fields: the exponent field (a pseudo-denormal
// holds the value of field 1), then the significand. An infinity comes after every number.
std::pair<int, std::uint64_t> MagnitudeKey(const Unpacked& u, SoftExtended x) {
  const int field = x.SignExponent() & ExponentMax;
  return {field == 0 && (u.m & IntegerBit) ? 1 : field, u.m};
}

}  // namespace

SoftExtended operator+(SoftExtended a, SoftExtended b) { return Add(a, b, false); }
SoftExtended operator-(SoftExtended a, SoftExtended b) { return Add(a, b, true); }

SoftExtended operator*(SoftExtended a, SoftExtended b) {
  if (IsNormal(a) && IsNormal(b)) {
    return RoundPack(SignOf(a) != SignOf(b), NormalExponent(a) + NormalExponent(b),
                     U128{a.Significand()} * b.Significand(), false);
  }
  const Unpacked ua = Unpack(a), ub = Unpack(b);
  SoftExtended nan;
  if (PropagateNaN(a, b, ua, ub, nan)) return nan;
  const bool sign = ua.sign != ub.sign;
  if (ua.kind == Kind::Infinity || ub.kind == Kind::Infinity) {
    if (ua.kind == Kind::Zero || ub.kind == Kind::Zero) return Indefinite();
    return Infinity(sign);
  }
  if (ua.kind == Kind::Zero || ub.kind == Kind::Zero) return Zero(sign);
  return RoundPack(sign, ua.e + ub.e, U128{ua.m} * ub.m, false);
}

SoftExtended operator/(SoftExtended a, SoftExtended b) {
  if (IsNormal(a) && IsNormal(b)) {
    return Quotient(SignOf(a) != SignOf(b),
                    {Kind::Finite, false, a.Significand(), NormalExponent(a)},
                    {Kind::Finite, false, b.Significand(), NormalExponent(b)});
  }
  const Unpacked ua = Unpack(a), ub = Unpack(b);
  SoftExtended nan;
  if (PropagateNaN(a, b, ua, ub, nan)) return nan;
  const bool sign = ua.sign != ub.sign;
  if (ua.kind == Kind::Infinity) return ub.kind == Kind::Infinity ? Indefinite() : Infinity(sign);
  if (ub.kind == Kind::Infinity) return Zero(sign);
  if (ub.kind == Kind::Zero) return ua.kind == Kind::Zero ? Indefinite() : Infinity(sign);
  if (ua.kind == Kind::Zero) return Zero(sign);
  return Quotient(sign, ua, ub);
}

// Both from the fields, not from a subtraction: a comparison is asked at every step of a
// reading's search.
bool operator==(SoftExtended a, SoftExtended b) {
  const Unpacked ua = Unpack(a), ub = Unpack(b);
  if (Unordered(ua, ub)) return false;
  if (ua.kind == Kind::Zero && ub.kind == Kind::Zero) return true;
  return ua.sign == ub.sign && MagnitudeKey(ua, a) == MagnitudeKey(ub, b);
}

bool operator<(SoftExtended a, SoftExtended b) {
  const Unpacked ua = Unpack(a), ub = Unpack(b);
  if (Unordered(ua, ub)) return false;
  if (ua.kind == Kind::Zero && ub.kind == Kind::Zero) return false;
  if (ua.sign != ub.sign) return ua.sign;
  const auto ka = MagnitudeKey(ua, a), kb = MagnitudeKey(ub, b);
  return ua.sign ? kb < ka : ka < kb;
}

SoftExtended SoftExtended::FromInt(std::int64_t value) {
  const bool sign = value < 0;
  const std::uint64_t magnitude = sign ? 0 - static_cast<std::uint64_t>(value) : value;
  if (magnitude == 0) return Zero(false);
  // Exact: every 64-bit whole number fits, its bits moved up to the integer bit (no rounding
  // to pass through, and a reading makes one for each digit past its 18th).
  const int lead = __builtin_clzll(magnitude);
  return FromBits(static_cast<std::uint16_t>(sign << 15 | (63 - lead + Bias)), magnitude << lead);
}

namespace {

// An IEEE binary value of the given widths, exactly.
template <typename Bits>
SoftExtended FromIeee(Bits bits, int fractionBits, int exponentBits) {
  const bool sign = (bits >> (fractionBits + exponentBits)) & 1;
  const int bias = (1 << (exponentBits - 1)) - 1;
  const int field = static_cast<int>((bits >> fractionBits) & ((Bits{1} << exponentBits) - 1));
  const std::uint64_t fraction = bits & ((Bits{1} << fractionBits) - 1);
  if (field == (1 << exponentBits) - 1) {
    if (fraction == 0) return Infinity(sign);
    // The payload moves to the top; a signalling NaN is quieted on loading.
    return SoftExtended::FromBits(static_cast<std::uint16_t>(sign << 15 | ExponentMax),
                                  IntegerBit | QuietBit | (fraction << (63 - fractionBits)));
  }
  if (field == 0) {
    if (fraction == 0) return Zero(sign);
    return RoundPack(sign, 1 - bias - fractionBits, fraction, false);
  }
  return RoundPack(sign, field - bias - fractionBits, fraction | (std::uint64_t{1} << fractionBits),
                   false);
}

// To an IEEE binary value of the given widths: rounded to nearest with ties to even, with
// its denormals and overflow to infinity.
template <typename Bits>
Bits ToIeee(SoftExtended x, int fractionBits, int exponentBits) {
  const Unpacked u = Unpack(x);
  const Bits sign = Bits{u.sign} << (fractionBits + exponentBits);
  const Bits allOnes = ((Bits{1} << exponentBits) - 1) << fractionBits;
  const Bits quiet = Bits{1} << (fractionBits - 1);
  switch (u.kind) {
    case Kind::Zero:
      return sign;
    case Kind::Infinity:
      return sign | allOnes;
    case Kind::Invalid:
      return (Bits{1} << (fractionBits + exponentBits)) | allOnes | quiet;  // the default NaN
    case Kind::NaN:
      return sign | allOnes | quiet |
             static_cast<Bits>((x.Significand() & ~IntegerBit) >> (63 - fractionBits));
    case Kind::Finite:
      break;
  }
  const int bias = (1 << (exponentBits - 1)) - 1;
  const int denormalLsb = 1 - bias - fractionBits;
  const int top = u.e + 63 - __builtin_clzll(u.m);
  int lsb = top - fractionBits > denormalLsb ? top - fractionBits : denormalLsb;
  const int shift = lsb - u.e;
  const Rounded r = RoundNearestEven(shift <= 0 ? CutBits{u.m << -shift} : CutBelow(u.m, shift),
                                     fractionBits + 1);
  const std::uint64_t m = r.value;
  if (r.carry) ++lsb;
  if (m == 0) return sign;
  const bool normal = m >> fractionBits;
  const int field = normal ? lsb + fractionBits + bias : 0;
  if (field >= (1 << exponentBits) - 1) return sign | allOnes;
  return sign | (static_cast<Bits>(field) << fractionBits) |
         (static_cast<Bits>(m) & ((Bits{1} << fractionBits) - 1));
}

}  // namespace

SoftExtended SoftExtended::FromFloat(float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return FromIeee(bits, 23, 8);
}

SoftExtended SoftExtended::FromDouble(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return FromIeee(bits, 52, 11);
}

float SoftExtended::ToFloat() const {
  const std::uint32_t bits = ToIeee<std::uint32_t>(*this, 23, 8);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

double SoftExtended::ToDouble() const {
  const std::uint64_t bits = ToIeee<std::uint64_t>(*this, 52, 11);
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

namespace {

// The whole number nearest to a finite value (ties to even), or the largest not above it.
SoftExtended WholeNumber(SoftExtended x, bool floor) {
  const Unpacked u = Unpack(x);
  if (u.kind == Kind::NaN) return Quiet(x);
  if (u.kind == Kind::Invalid) return Indefinite();
  if (u.kind != Kind::Finite || u.e >= 0) return x;
  const CutBits cut = CutBelow(u.m, -u.e);
  // Down to the floor, a negative value with a fraction goes down a whole.
  const bool up = floor ? u.sign && (cut.half || cut.sticky) : RoundsUp(cut);
  const U128 result = U128{cut.kept} + (up ? 1 : 0);
  return RoundPack(u.sign, 0, result, false);
}

}  // namespace

SoftExtended SoftExtended::NearbyInt() const { return WholeNumber(*this, false); }
SoftExtended SoftExtended::Floor() const { return WholeNumber(*this, true); }

std::uint64_t SoftExtended::ToUint64() const {
  const Unpacked u = Unpack(*this);
  if (u.kind != Kind::Finite || u.sign) return 0;
  if (u.e >= 0) return u.e >= 64 ? 0 : u.m << u.e;
  return -u.e >= 64 ? 0 : u.m >> -u.e;
}

}  // namespace mantika
