#include "exact_decimal.h"

#include <algorithm>
#include <cassert>
#include <string>
#include <utility>
#include <vector>

namespace mantika {

namespace {

constexpr std::uint32_t Base = 1000000000;  // 10^9 a limb
using Limbs = std::vector<std::uint32_t>;   // least significant first

Limbs FromU128(unsigned __int128 value) {
  Limbs limbs;
  do {
    limbs.push_back(static_cast<std::uint32_t>(value % Base));
    value /= Base;
  } while (value != 0);
  return limbs;
}

// Column by column: each column's products summed before one division by the base (their
// sum fits 64 bits sixteen at a time), instead of a division for every product; the long
// operand times a short one is most of the work here.
Limbs Multiply(const Limbs& a, const Limbs& b) {
  const Limbs& shorter = a.size() <= b.size() ? a : b;
  const Limbs& longer = a.size() <= b.size() ? b : a;
  Limbs product(a.size() + b.size(), 0);
  std::uint64_t carry = 0;
  for (std::size_t k = 0; k < product.size(); ++k) {
    std::uint64_t low = carry % Base, high = carry / Base;
    const std::size_t first = k >= longer.size() ? k - longer.size() + 1 : 0;
    const std::size_t last = std::min(k + 1, shorter.size());
    for (std::size_t j = first, count = 0; j < last; ++j) {
      low += std::uint64_t{shorter[j]} * longer[k - j];
      if (++count == 16) {
        high += low / Base;
        low %= Base;
        count = 0;
      }
    }
    high += low / Base;
    product[k] = static_cast<std::uint32_t>(low % Base);
    carry = high;
  }
  assert(carry == 0);
  while (product.size() > 1 && product.back() == 0) product.pop_back();
  return product;
}

// p^(Step q) for q = 0, 1, 2, ... up to the largest exponent asked for, made once.
constexpr int Step = 64;
constexpr int MaxExponent = 16500;

std::vector<Limbs> Powers(std::uint32_t p) {
  Limbs step{1};
  for (int i = 0; i < Step; ++i) step = Multiply(step, Limbs{p});
  std::vector<Limbs> powers{Limbs{1}};
  while (static_cast<int>(powers.size()) * Step <= MaxExponent) {
    powers.push_back(Multiply(powers.back(), step));
  }
  return powers;
}

// a * factor in place; factor < 2^32, so each limb's product and carry fit 64 bits.
void MultiplyInPlace(Limbs& a, std::uint32_t factor) {
  std::uint64_t carry = 0;
  for (std::uint32_t& limb : a) {
    const std::uint64_t t = std::uint64_t{limb} * factor + carry;
    limb = static_cast<std::uint32_t>(t % Base);
    carry = t / Base;
  }
  for (; carry != 0; carry /= Base) a.push_back(static_cast<std::uint32_t>(carry % Base));
}

// m * p^n: the cached power for the multiple of Step (the largest as often as it takes past
// the table), the rest as few factors below 2^32.
Limbs Scaled(Limbs small, std::uint32_t p, std::int64_t n, const std::vector<Limbs>& powers) {
  const std::int64_t top = static_cast<std::int64_t>(powers.size() - 1) * Step;
  for (; n > top; n -= top) small = Multiply(small, powers.back());
  const int chunk = p == 2 ? 31 : 13;  // 2^31 and 5^13 are the largest powers below 2^32
  std::uint32_t chunkFactor = 1;
  for (int i = 0; i < chunk; ++i) chunkFactor *= p;
  int rest = n % Step;
  for (; rest >= chunk; rest -= chunk) MultiplyInPlace(small, chunkFactor);
  std::uint32_t last = 1;
  for (int i = 0; i < rest; ++i) last *= p;
  MultiplyInPlace(small, last);
  return Multiply(powers[static_cast<std::size_t>(n / Step)], small);
}

std::string Digits(const Limbs& limbs) {
  std::string text = std::to_string(limbs.back());
  std::size_t at = text.size();
  text.resize(at + 9 * (limbs.size() - 1));
  for (std::size_t i = limbs.size() - 1; i-- > 0; at += 9) {
    std::uint32_t limb = limbs[i];
    for (int d = 8; d >= 0; --d, limb /= 10) text[at + d] = static_cast<char>('0' + limb % 10);
  }
  return text;
}

Limbs FromDigits(const std::string& digits) {
  Limbs limbs;
  for (std::size_t end = digits.size(); end > 0; end = end > 9 ? end - 9 : 0) {
    const std::size_t begin = end > 9 ? end - 9 : 0;
    limbs.push_back(static_cast<std::uint32_t>(std::stoul(digits.substr(begin, end - begin))));
  }
  return limbs;
}

// m * 2^e for e >= 0, from the one table of powers of two.
Limbs TimesPowerOfTwo(Limbs m, std::int64_t e) {
  static const std::vector<Limbs> twos = Powers(2);
  return Scaled(std::move(m), 2, e, twos);
}

// A whole number's limbs, through its decimal digits.
Limbs LimbsOf(const BigUint& m) { return FromDigits(m.ToDecimal()); }

// The digits of m * 2^binaryExponent, m not 0, from m's limbs.
std::string ExactFromLimbs(Limbs m, std::int64_t binaryExponent) {
  if (binaryExponent >= 0) return Digits(TimesPowerOfTwo(std::move(m), binaryExponent));
  // m / 2^n = m * 5^n / 10^n: the digits of m * 5^n with the point n places from the right.
  static const std::vector<Limbs> fives = Powers(5);
  const auto n = static_cast<std::size_t>(-binaryExponent);
  std::string digits = Digits(Scaled(std::move(m), 5, -binaryExponent, fives));
  if (digits.size() <= n) digits.insert(0, n + 1 - digits.size(), '0');
  digits.insert(digits.size() - n, 1, '.');
  while (digits.back() == '0') digits.pop_back();
  if (digits.back() == '.') digits.pop_back();
  return digits;
}

// The whole part of m * 2^e / d (d below 2^64) in decimal, and the remainder: m * 2^e written
// in base 10^9 from the table of powers of two, then divided by d a limb at a time, so that
// a whole part of thousands of digits is neither found in binary nor converted from it.
std::string WholeOfQuotient(const BigUint& m, std::int64_t e, std::uint64_t d,
                            std::uint64_t& remainder) {
  Limbs limbs = TimesPowerOfTwo(LimbsOf(m), e);
  unsigned __int128 rest = 0;
  for (std::size_t i = limbs.size(); i-- > 0;) {
    const unsigned __int128 current = rest * Base + limbs[i];
    limbs[i] = static_cast<std::uint32_t>(current / d);
    rest = current % d;
  }
  remainder = static_cast<std::uint64_t>(rest);
  while (limbs.size() > 1 && limbs.back() == 0) limbs.pop_back();
  return Digits(limbs);
}

}  // namespace

std::string ExactDecimal(unsigned __int128 m, int binaryExponent) {
  assert(binaryExponent >= -MaxExponent && binaryExponent <= MaxExponent);
  if (m == 0) return "0";
  return ExactFromLimbs(FromU128(m), binaryExponent);
}

std::string ExactDecimal(const BigUint& m, std::int64_t binaryExponent) {
  if (m.IsZero()) return "0";
  return ExactFromLimbs(LimbsOf(m), binaryExponent);
}

DecimalExpansion FractionDecimal(BigUint numerator, BigUint denominator,
                                 std::int64_t binaryExponent, std::size_t significant) {
  assert(!denominator.IsZero() && significant > 0);
  // The whole part, then one digit after the point at a time, each remainder kept to see
  // when one comes back.
  DecimalExpansion x;
  BigUint rest;
  if (binaryExponent >= 0 && denominator.BitLength() <= 64) {
    std::uint64_t remainder = 0;
    x.digits = WholeOfQuotient(numerator, binaryExponent, denominator.BitsFrom(0), remainder);
    rest = BigUint(remainder);
  } else {
    if (binaryExponent >= 0) {
      numerator.ShiftLeft(static_cast<int>(binaryExponent));
    } else {
      denominator.ShiftLeft(static_cast<int>(-binaryExponent));
    }
    BigUint whole = std::move(numerator);
    rest = whole.DivideWithRemainder(denominator);
    x.digits = whole.ToDecimal();
  }
  const bool wholeIsZero = x.digits == "0";
  std::size_t counted = wholeIsZero ? 0 : x.digits.size();
  std::string places;
  // Far below 1, the zeros after the point come at once: rest / denominator < 2^-(top - 1),
  // so the first digit lies more than `zeros` places after the point.
  if (wholeIsZero && !rest.IsZero()) {
    const int top = denominator.BitLength() - rest.BitLength();  // rest < denominator / 2^(top - 1)
    // (top - 1) * 0.30102 falls short of (top - 1) * log10(2), as it must, for any length.
    const int zeros = top > 5 ? static_cast<int>(std::int64_t{top - 1} * 30102 / 100000) - 1 : 0;
    if (zeros > 0) {
      rest.MulPow10(zeros);
      places.assign(static_cast<std::size_t>(zeros), '0');
    }
  }
  // The remainders after the first significant digit, each with its place: the digits
  // repeat once one comes back.
  std::vector<std::pair<std::size_t, BigUint>> seen;
  while (!rest.IsZero()) {
    for (const auto& [place, remainder] : seen) {
      if (Compare(remainder, rest) != 0) continue;
      // Walking back over equal digits finds where the period starts: a digit and the
      // remainder after it give the remainder before it.
      const std::size_t length = places.size() - place;
      std::size_t start = place;
      while (start > 0 && places[start - 1] == places[start - 1 + length]) --start;
      places.resize(start + length);
      x.periodStart = static_cast<std::int64_t>(start);
      x.periodLength = static_cast<std::int64_t>(length);
      x.digits += "." + places;
      return x;
    }
    if (counted >= significant) {
      x.digits += "." + places;
      return x;
    }
    // Leading zeros are not compared: a number far below 1 has thousands.
    if (counted > 0) seen.emplace_back(places.size(), rest);
    rest.MulSmall(10);
    const std::uint32_t digit = rest.DivideSmallQuotient(denominator);
    places += static_cast<char>('0' + digit);
    if (counted > 0 || digit != 0) ++counted;
  }
  x.ends = true;
  if (!places.empty()) x.digits += "." + places;
  return x;
}

DecimalExpansion RootDecimal(const BigUint& m, std::int64_t binaryExponent,
                             std::size_t significant) {
  if (m.IsZero()) return {std::string(1, '0'), true, 0, 0};
  DecimalExpansion x;
  // sqrt(m * 2^(2h)) = sqrt(m) * 2^h; sqrt(m) to t places from the whole root of m * 100^t.
  BigUint radicand = m;
  std::int64_t e = binaryExponent;
  if (e % 2 != 0) radicand.ShiftLeft(1), --e;
  const std::int64_t h = e / 2;
  const auto mDigits = static_cast<std::int64_t>(radicand.ToDecimal().size());
  // The root of m has about (mDigits + 1) / 2 digits before the point; t places after it
  // give `significant` and two more.
  const std::int64_t t =
      std::max<std::int64_t>(0, static_cast<std::int64_t>(significant) + 2 - (mDigits + 1) / 2);
  radicand.MulPow10(static_cast<int>(2 * t));
  const bool remainder = radicand.SquareRoot();
  // root * 2^h / 10^t: exact digits of that product, then the point moved t places.
  std::string digits = ExactDecimal(radicand, h);
  const std::size_t point = std::min(digits.find('.'), digits.size());
  std::string all = digits;
  if (point < all.size()) all.erase(point, 1);
  std::int64_t pointAt = static_cast<std::int64_t>(point) - t;
  if (pointAt <= 0) {
    all.insert(0, static_cast<std::size_t>(1 - pointAt), '0');
    pointAt = 1;
  }
  std::string whole = all.substr(0, static_cast<std::size_t>(pointAt));
  std::string places = all.substr(static_cast<std::size_t>(pointAt));
  const std::size_t firstWhole = whole.find_first_not_of('0');
  whole = firstWhole == std::string::npos ? "0" : whole.substr(firstWhole);
  while (!places.empty() && places.back() == '0') places.pop_back();
  x.ends = !remainder;
  if (!x.ends) {
    // Only `significant` digits are sure: the rest of them cut.
    std::size_t counted = whole == "0" ? 0 : whole.size(), i = 0;
    for (; i < places.size() && counted < significant; ++i) {
      if (counted > 0 || places[i] != '0') ++counted;
    }
    places.resize(i);
  }
  x.digits = places.empty() ? whole : whole + "." + places;
  return x;
}

std::string AddToDigits(const std::string& digits, __int128 delta) {
  std::string out = digits;
  if (delta >= 0) {
    auto carry = static_cast<unsigned __int128>(delta);
    for (std::size_t i = out.size(); i-- > 0 && carry != 0;) {
      const unsigned __int128 d = static_cast<unsigned __int128>(out[i] - '0') + carry % 10;
      out[i] = static_cast<char>('0' + static_cast<int>(d % 10));
      carry = carry / 10 + d / 10;
    }
    for (; carry != 0; carry /= 10) out.insert(0, 1, static_cast<char>('0' + carry % 10));
  } else {
    unsigned __int128 borrow = static_cast<unsigned __int128>(-(delta + 1)) + 1;
    for (std::size_t i = out.size(); i-- > 0 && borrow != 0;) {
      int d = out[i] - '0' - static_cast<int>(borrow % 10);
      borrow /= 10;
      if (d < 0) {
        d += 10;
        ++borrow;
      }
      out[i] = static_cast<char>('0' + d);
    }
    if (borrow != 0) return "";
  }
  const std::size_t first = out.find_first_not_of('0');
  return first == std::string::npos ? "0" : out.substr(first);
}

}  // namespace mantika
