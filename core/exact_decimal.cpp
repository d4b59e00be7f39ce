#include "exact_decimal.h"

#include <algorithm>
#include <cassert>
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

Limbs Multiply(const Limbs& a, const Limbs& b) {
  Limbs product(a.size() + b.size(), 0);
  for (std::size_t j = 0; j < b.size(); ++j) {
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
      const std::uint64_t t = product[i + j] + std::uint64_t{a[i]} * b[j] + carry;
      product[i + j] = static_cast<std::uint32_t>(t % Base);
      carry = t / Base;
    }
    for (std::size_t k = j + a.size(); carry != 0; ++k) {
      const std::uint64_t t = product[k] + carry;
      product[k] = static_cast<std::uint32_t>(t % Base);
      carry = t / Base;
    }
  }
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

// m * p^n: the cached power for the multiple of Step, the rest as few factors below 2^32.
Limbs Scaled(unsigned __int128 m, std::uint32_t p, int n, const std::vector<Limbs>& powers) {
  Limbs small = FromU128(m);
  const int chunk = p == 2 ? 31 : 13;  // 2^31 and 5^13 are the largest powers below 2^32
  std::uint32_t chunkFactor = 1;
  for (int i = 0; i < chunk; ++i) chunkFactor *= p;
  int rest = n % Step;
  for (; rest >= chunk; rest -= chunk) MultiplyInPlace(small, chunkFactor);
  std::uint32_t last = 1;
  for (int i = 0; i < rest; ++i) last *= p;
  MultiplyInPlace(small, last);
  return Multiply(powers[n / Step], small);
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

}  // namespace

std::string ExactDecimal(unsigned __int128 m, int binaryExponent) {
  assert(binaryExponent >= -MaxExponent && binaryExponent <= MaxExponent);
  if (m == 0) return "0";
  if (binaryExponent >= 0) {
    static const std::vector<Limbs> twos = Powers(2);
    return Digits(Scaled(m, 2, binaryExponent, twos));
  }
  // m / 2^n = m * 5^n / 10^n: the digits of m * 5^n with the point n places from the right.
  static const std::vector<Limbs> fives = Powers(5);
  const int n = -binaryExponent;
  std::string digits = Digits(Scaled(m, 5, n, fives));
  if (static_cast<int>(digits.size()) <= n) {
    digits.insert(0, static_cast<std::size_t>(n) + 1 - digits.size(), '0');
  }
  digits.insert(digits.size() - static_cast<std::size_t>(n), 1, '.');
  while (digits.back() == '0') digits.pop_back();
  if (digits.back() == '.') digits.pop_back();
  return digits;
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
