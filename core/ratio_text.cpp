#include "ratio_text.h"

#include <cassert>

#include "log_estimate.h"
#include "rounding.h"

namespace mantika {

namespace {

constexpr std::uint32_t Low = 100000, High = 1000000;  // six digits: [Low, High)

// value * 10^shift as the fraction n / d.
void Scale(BigUint& n, BigUint& d, int pow2, std::int64_t shift) {
  if (pow2 > 0) n.ShiftLeft(pow2);
  if (pow2 < 0) d.ShiftLeft(-pow2);
  if (shift > 0) n.MulPow10(static_cast<int>(shift));
  if (shift < 0) d.MulPow10(static_cast<int>(-shift));
}

std::string Exponent(std::int64_t x) {
  std::string digits = std::to_string(x < 0 ? -x : x);
  if (digits.size() < 2) digits.insert(0, "0");
  return (x < 0 ? "e-" : "e+") + digits;
}

}  // namespace

std::string SixSignificantDigits(const BigUint& numerator, const BigUint& denominator, int pow2,
                                 std::int64_t pow10, bool negative, bool above) {
  assert(!denominator.IsZero());
  if (numerator.IsZero()) return "0";
  // The value lies in [10^x, 10^(x+1)): estimated from the leading bits, then settled.
  std::int64_t x =
      FloorLog10Pow2(numerator.BitLength() - denominator.BitLength() + pow2) + pow10;
  std::uint32_t q = 0;
  BigUint n, d;
  for (;;) {
    n = numerator;
    d = denominator;
    Scale(n, d, pow2, pow10 + 5 - x);
    // The quotient's size is known before dividing: far off, move x and try again.
    if (n.BitLength() > d.BitLength() + 21) {
      ++x;
      continue;
    }
    q = n.DivideSmallQuotient(d);
    if (q >= High) {
      ++x;
    } else if (q < Low) {
      --x;
    } else {
      break;
    }
  }
  // n is the remainder: compare twice it with d for the half and the rest.
  BigUint twice = n;
  twice.ShiftLeft(1);
  const int c = Compare(twice, d);
  const CutBits cut{q, c >= 0, c > 0 || (c == 0 ? above : !n.IsZero() || above)};
  std::uint64_t digits = q + (RoundsUp(cut) ? 1 : 0);
  if (digits == High) {
    digits = Low;
    ++x;
  }
  std::string text = std::to_string(digits);  // six digits, d.ddddd * 10^x
  std::string out = negative ? "-" : "";
  if (x >= -4 && x < 6) {
    if (x >= 0) {
      out += text.substr(0, static_cast<std::size_t>(x) + 1);
      text.erase(0, static_cast<std::size_t>(x) + 1);
    } else {
      out += "0";
      text.insert(0, static_cast<std::size_t>(-x - 1), '0');
    }
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty()) out += "." + text;
    return out;
  }
  out += text.substr(0, 1);
  text.erase(0, 1);
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty()) out += "." + text;
  return out + Exponent(x);
}

}  // namespace mantika
