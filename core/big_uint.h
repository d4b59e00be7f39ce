// A small unsigned big integer: just enough exact arithmetic to scale a real value by powers
// of two and ten and round the result correctly.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mantika {

class BigUint {
 public:
  explicit BigUint(unsigned __int128 value = 0);
  // The whole number written by decimal digits ("0" to "9" only).
  static BigUint FromDecimalDigits(const std::string& digits);

  void MulSmall(std::uint32_t factor);
  void AddSmall(std::uint32_t addend);
  void Add(const BigUint& other);
  // this - other; other must not be larger.
  void Subtract(const BigUint& other);
  bool IsZero() const { return words_.empty(); }
  // -1, 0 or 1 as a is less than, equal to or greater than b.
  friend int Compare(const BigUint& a, const BigUint& b);
  // this * 10^exponent and this / 10^exponent (giving whether a remainder was left), for
  // exponent >= 0: large powers through a cached table, a big multiplication and a long
  // division; MulPow10Stepwise and DivPow10Stepwise are the readable reference, 10^9 at a
  // time, and the test holds the two against each other.
  void MulPow10(int exponent);
  bool DivPow10(int exponent);
  void MulPow10Stepwise(int exponent);
  bool DivPow10Stepwise(int exponent);
  void Multiply(const BigUint& other);
  // this / divisor (not 0), rounded down; gives whether a remainder was left.
  bool Divide(const BigUint& divisor);
  // The same, giving the remainder itself.
  BigUint DivideWithRemainder(const BigUint& divisor);
  // 10^exponent, exponent >= 0.
  static BigUint PowerOfTen(int exponent);
  // The whole square root, rounded down; gives whether a remainder was left.
  bool SquareRoot();
  // The decimal digits, "0" for zero.
  std::string ToDecimal() const;
  void ShiftLeft(int bits);   // bits >= 0
  bool ShiftRight(int bits);  // bits >= 0

  int BitLength() const;
  bool Bit(int index) const;  // index >= 0
  // The bits from index (>= 0) upward, at most 64 of them, and at most 128.
  std::uint64_t BitsFrom(int index) const;
  unsigned __int128 Bits128From(int index) const;
  // Whether any bit below index (>= 0) is set.
  bool AnyBitBelow(int index) const;
  // this / divisor (not 0) when the quotient is below 2^32; this becomes the remainder.
  std::uint32_t DivideSmallQuotient(const BigUint& divisor);

 private:
  std::uint32_t DivSmall(std::uint32_t divisor);  // divisor != 0; gives the remainder
  void Trim();
  std::vector<std::uint32_t> words_;  // least significant first; no leading zero words
};

// The exponents an extended value and its decimal digits need, with room to spare; the
// numbers stay below about 34,000 bits.
inline constexpr int MaxBinaryExponent = 17000;
inline constexpr int MaxDecimalExponent = 5200;

// The exact value of m * 2^binaryExponent * 10^decimalExponent, split into its whole part
// and what was cut off. |binaryExponent| <= MaxBinaryExponent, |decimalExponent| <=
// MaxDecimalExponent.
struct ScaledValue {
  std::uint64_t whole = 0;
  bool overflow = false;  // the whole part does not fit 64 bits
  bool half = false;      // the cut-off part is at least one half
  bool sticky = false;    // the cut-off part is not exactly 0 or one half
};
ScaledValue ScaleExactly(std::uint64_t m, int binaryExponent, int decimalExponent);

// The whole part rounded to nearest, ties to even.
std::uint64_t RoundToEven(const ScaledValue& v);

// The first `count` (1 to 19) decimal digits of m * 2^binaryExponent, m not 0: the value
// is digits * 10^exponent with 10^(count-1) <= digits.whole < 10^count, before rounding.
struct LeadingDigits {
  ScaledValue digits;
  int exponent = 0;
};
LeadingDigits LeadingDecimalDigits(std::uint64_t m, int binaryExponent, int count);

}  // namespace mantika
