// The x87 80-bit extended format in software: its 10-byte layout and the operations the
// programs use, with 64-bit precision, round to nearest with ties to even, gradual underflow,
// and the x87's handling of infinities, NaNs and its odd patterns (unnormals, pseudo-infinities
// and pseudo-NaNs are invalid operands and give the real indefinite; pseudo-denormals are read
// as the value they hold). For machines whose long double is not this format.
#pragma once

#include <cstdint>

namespace mantika {

class SoftExtended {
 public:
  SoftExtended() = default;
  static SoftExtended FromBits(std::uint16_t signExponent, std::uint64_t significand) {
    SoftExtended x;
    x.significand_ = significand;
    x.signExponent_ = signExponent;
    return x;
  }
  std::uint64_t Significand() const { return significand_; }
  std::uint16_t SignExponent() const { return signExponent_; }

  static SoftExtended FromInt(std::int64_t value);
  static SoftExtended FromFloat(float value);    // exact; a signalling NaN comes back quiet
  static SoftExtended FromDouble(double value);  // exact; a signalling NaN comes back quiet
  float ToFloat() const;                         // rounded to nearest, ties to even
  double ToDouble() const;                       // rounded to nearest, ties to even

  friend SoftExtended operator+(SoftExtended a, SoftExtended b);
  friend SoftExtended operator-(SoftExtended a, SoftExtended b);
  friend SoftExtended operator*(SoftExtended a, SoftExtended b);
  friend SoftExtended operator/(SoftExtended a, SoftExtended b);
  SoftExtended operator-() const { return FromBits(signExponent_ ^ 0x8000, significand_); }
  // Unordered (a NaN or an invalid operand) compares false, +0 equals -0.
  friend bool operator==(SoftExtended a, SoftExtended b);
  friend bool operator<(SoftExtended a, SoftExtended b);
  friend bool operator!=(SoftExtended a, SoftExtended b) { return !(a == b); }
  friend bool operator>(SoftExtended a, SoftExtended b) { return b < a; }
  friend bool operator<=(SoftExtended a, SoftExtended b) { return a < b || a == b; }
  friend bool operator>=(SoftExtended a, SoftExtended b) { return b < a || a == b; }

  // From the bits, as the arithmetic tells an infinity (a pseudo-infinity is none), here to
  // be inlined: asked after every step of a decimal reading.
  bool IsInfinite() const {
    return (signExponent_ & 0x7FFF) == 0x7FFF && significand_ == std::uint64_t{1} << 63;
  }
  SoftExtended Abs() const { return FromBits(signExponent_ & 0x7FFF, significand_); }
  // The nearest whole number, ties to even; and the largest not above the value.
  SoftExtended NearbyInt() const;
  SoftExtended Floor() const;
  // The whole part of a value in [0, 2^64).
  std::uint64_t ToUint64() const;

 private:
  std::uint64_t significand_ = 0;  // bit 63: the integer bit
  std::uint16_t signExponent_ = 0;
};

}  // namespace mantika
