#include "big_uint.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <utility>

#include "log_estimate.h"
#include "rounding.h"

namespace mantika {

BigUint::BigUint(unsigned __int128 value) {
  words_ = {static_cast<std::uint32_t>(value), static_cast<std::uint32_t>(value >> 32),
            static_cast<std::uint32_t>(value >> 64), static_cast<std::uint32_t>(value >> 96)};
  Trim();
}

// An empty string gives zero. 123456789012 is read as 123456789, then multiplied by 1000 and
// increased by 12.
BigUint BigUint::FromDecimalDigits(const std::string& digits) {
  // Nine digits at a time: each chunk scales what came before by 10^(its length).
  BigUint n(0);
  for (std::size_t i = 0; i < digits.size(); i += 9) {
    std::uint32_t scale = 1, chunk = 0;
    for (std::size_t j = i; j < digits.size() && j < i + 9; ++j) {
      assert(digits[j] >= '0' && digits[j] <= '9');
      scale *= 10;
      chunk = chunk * 10 + static_cast<std::uint32_t>(digits[j] - '0');
    }
    n.MulSmall(scale);
    n.AddSmall(chunk);
  }
  return n;
}

void BigUint::Trim() {
  while (!words_.empty() && words_.back() == 0) words_.pop_back();
}

// A word times the factor plus the carry stays below 2^64, so the 64-bit product cannot overflow.
// A factor of 0 leaves zero words, which Trim removes.
void BigUint::MulSmall(std::uint32_t factor) {
  std::uint64_t carry = 0;
  for (auto& w : words_) {
    const std::uint64_t product = std::uint64_t{w} * factor + carry;
    w = static_cast<std::uint32_t>(product);
    carry = product >> 32;
  }
  if (carry != 0) words_.push_back(static_cast<std::uint32_t>(carry));
  Trim();
}

// On zero the loop does not run, and a nonzero addend becomes the first word.
void BigUint::AddSmall(std::uint32_t addend) {
  std::uint64_t carry = addend;
  for (auto& w : words_) {
    if (carry == 0) return;
    const std::uint64_t sum = std::uint64_t{w} + carry;
    w = static_cast<std::uint32_t>(sum);
    carry = sum >> 32;
  }
  if (carry != 0) words_.push_back(static_cast<std::uint32_t>(carry));
}

void BigUint::Add(const BigUint& other) {
  if (words_.size() < other.words_.size()) words_.resize(other.words_.size(), 0);
  std::uint64_t carry = 0;
  for (std::size_t i = 0; i < words_.size(); ++i) {
    const std::uint64_t sum =
        std::uint64_t{words_[i]} + (i < other.words_.size() ? other.words_[i] : 0) + carry;
    words_[i] = static_cast<std::uint32_t>(sum);
    carry = sum >> 32;
  }
  if (carry != 0) words_.push_back(static_cast<std::uint32_t>(carry));
}

// The other number must not be larger, or a borrow would be left over at the top.
void BigUint::Subtract(const BigUint& other) {
  assert(Compare(*this, other) >= 0);
  std::int64_t borrow = 0;
  for (std::size_t i = 0; i < words_.size(); ++i) {
    std::int64_t d =
        std::int64_t{words_[i]} - borrow - (i < other.words_.size() ? other.words_[i] : 0);
    // A negative difference takes 2^32 from the next word: 0 - 1 stores 0xFFFFFFFF and passes on a
    // borrow of 1.
    borrow = d < 0 ? 1 : 0;
    words_[i] = static_cast<std::uint32_t>(d + (borrow << 32));
  }
  Trim();
}

// Gives -1, 0 or 1. The number with more words is the larger only because neither has a zero word
// on top.
int Compare(const BigUint& a, const BigUint& b) {
  if (a.words_.size() != b.words_.size()) return a.words_.size() < b.words_.size() ? -1 : 1;
  for (std::size_t i = a.words_.size(); i-- > 0;) {
    if (a.words_[i] != b.words_[i]) return a.words_[i] < b.words_[i] ? -1 : 1;
  }
  return 0;
}

std::uint32_t BigUint::DivideSmallQuotient(const BigUint& divisor) {
  assert(!divisor.IsZero());
  assert(BitLength() <= divisor.BitLength() + 32);
  // The quotient from the divisor's leading 64 bits and this number's bits from the same
  // place: never below the quotient (the divisor's bits left out only make it larger) and at
  // most two above it, settled with one product of the divisor.
  const int shift = std::max(0, divisor.BitLength() - 64);
  const unsigned __int128 estimate = Bits128From(shift) / divisor.BitsFrom(shift);
  std::uint32_t quotient = static_cast<std::uint32_t>(std::min<unsigned __int128>(estimate, ~0u));
  BigUint product = divisor;
  product.MulSmall(quotient);
  while (Compare(product, *this) > 0) {
    product.Subtract(divisor);
    --quotient;
  }
  Subtract(product);
  assert(Compare(*this, divisor) < 0);
  return quotient;
}

namespace {

// Powers up to StepwiseLimit are made 10^9 at a time, larger ones from a table of 10^(512 j)
// up to 10^(512 * TableLast), and beyond it stepwise again (nothing that common needs them).
constexpr int StepwiseLimit = 64;
constexpr int TableStep = 512, TableLast = 40;

bool FromTable(int exponent) {
  return exponent > StepwiseLimit && exponent < TableStep * (TableLast + 1);
}

}  // namespace

// Takes the highest table entry that does not exceed the exponent and multiplies in the rest: 1300
// uses 10^1024 and then 10^276.
BigUint BigUint::PowerOfTen(int exponent) {
  assert(exponent >= 0);
  // 10^(512 j), made once on first use.
  static const std::vector<BigUint> table = [] {
    std::vector<BigUint> powers{BigUint(1)};
    for (int j = 1; j <= TableLast; ++j) {
      powers.push_back(powers.back());
      // This has to be the stepwise form: MulPow10 with 512 would call PowerOfTen and enter the
      // initialization of this same table again.
      powers.back().MulPow10Stepwise(TableStep);
    }
    return powers;
  }();
  const int j = std::min(exponent / TableStep, TableLast);
  BigUint power = table[static_cast<std::size_t>(j)];
  power.MulPow10Stepwise(exponent - j * TableStep);
  return power;
}

void BigUint::MulPow10(int exponent) {
  assert(exponent >= 0);
  if (!FromTable(exponent) || IsZero()) return MulPow10Stepwise(exponent);
  Multiply(PowerOfTen(exponent));
}

// Leaves the floor of the quotient here and returns true when the division had a remainder.
bool BigUint::DivPow10(int exponent) {
  assert(exponent >= 0);
  if (!FromTable(exponent) || IsZero()) return DivPow10Stepwise(exponent);
  return Divide(PowerOfTen(exponent));
}

void BigUint::Multiply(const BigUint& other) {
  if (IsZero() || other.IsZero()) {
    words_.clear();
    return;
  }
  std::vector<std::uint32_t> product(words_.size() + other.words_.size(), 0);
  for (std::size_t i = 0; i < words_.size(); ++i) {
    std::uint64_t carry = 0;
    for (std::size_t j = 0; j < other.words_.size(); ++j) {
      const std::uint64_t t = std::uint64_t{words_[i]} * other.words_[j] + product[i + j] + carry;
      product[i + j] = static_cast<std::uint32_t>(t);
      carry = t >> 32;
    }
    product[i + other.words_.size()] = static_cast<std::uint32_t>(carry);
  }
  words_ = std::move(product);
  Trim();
}

bool BigUint::Divide(const BigUint& divisor) { return !DivideWithRemainder(divisor).IsZero(); }

BigUint BigUint::DivideWithRemainder(const BigUint& divisor) {
  assert(!divisor.IsZero());
  if (Compare(*this, divisor) < 0) {
    BigUint remainder;
    std::swap(remainder.words_, words_);
    return remainder;
  }
  if (divisor.words_.size() == 1) return BigUint(DivSmall(divisor.words_[0]));
  // Long division in base 2^32 (Knuth's algorithm D), both numbers first shifted so that the
  // divisor's top word has its top bit set.
  const int shift = __builtin_clz(divisor.words_.back());
  BigUint v = divisor, u = *this;
  v.ShiftLeft(shift);
  u.ShiftLeft(shift);
  u.words_.push_back(0);
  const std::size_t n = v.words_.size(), m = u.words_.size() - n;
  std::vector<std::uint32_t> quotient(m, 0);
  const std::uint64_t top = v.words_[n - 1], next = v.words_[n - 2];
  for (std::size_t j = m; j-- > 0;) {
    const std::uint64_t numerator = (std::uint64_t{u.words_[j + n]} << 32) | u.words_[j + n - 1];
    std::uint64_t qhat = numerator / top, rhat = numerator % top;
    while (qhat >> 32 != 0 || qhat * next > ((rhat << 32) | u.words_[j + n - 2])) {
      --qhat;
      rhat += top;
      if (rhat >> 32 != 0) break;
    }
    // u[j .. j+n] -= qhat * v
    std::int64_t borrow = 0;
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const std::uint64_t p = qhat * v.words_[i] + carry;
      carry = p >> 32;
      const std::int64_t t =
          std::int64_t{u.words_[i + j]} - static_cast<std::int64_t>(p & 0xFFFFFFFFu) - borrow;
      u.words_[i + j] = static_cast<std::uint32_t>(t);
      borrow = t < 0 ? 1 : 0;
    }
    const std::int64_t t =
        std::int64_t{u.words_[j + n]} - static_cast<std::int64_t>(carry) - borrow;
    u.words_[j + n] = static_cast<std::uint32_t>(t);
    if (t < 0) {  // qhat was one too large: add the divisor back
      --qhat;
      std::uint64_t add = 0;
      for (std::size_t i = 0; i < n; ++i) {
        const std::uint64_t s = std::uint64_t{u.words_[i + j]} + v.words_[i] + add;
        u.words_[i + j] = static_cast<std::uint32_t>(s);
        add = s >> 32;
      }
      u.words_[j + n] = static_cast<std::uint32_t>(u.words_[j + n] + add);
    }
    quotient[j] = static_cast<std::uint32_t>(qhat);
  }
  words_ = std::move(quotient);
  Trim();
  // The remainder is u's low n words, shifted back.
  u.words_.resize(n);
  u.Trim();
  u.ShiftRight(shift);
  return u;
}

// Leaves the floor of the root here and returns true when the root is not exact. For 10 the start
// is 4, the next value is (4 + 2) / 2 = 3, and 3 repeats; since 9 is not 10, the result is true.
bool BigUint::SquareRoot() {
  // Newton's iteration from above: x' = (x + n / x) / 2 falls to the floor of the root and
  // stops there.
  if (IsZero()) return false;
  BigUint x(1);
  x.ShiftLeft((BitLength() + 1) / 2);  // above the root
  for (;;) {
    BigUint next = *this;
    next.Divide(x);
    next.Add(x);
    next.ShiftRight(1);
    if (Compare(next, x) >= 0) break;
    x = std::move(next);
  }
  BigUint square = x;
  square.Multiply(x);
  const bool remainder = Compare(square, *this) != 0;
  *this = std::move(x);
  return remainder;
}

std::string BigUint::ToDecimal() const {
  if (IsZero()) return "0";
  // A long number is split at 10^k, about half its digits, and each half written alone:
  // two long divisions of half the length instead of one short division per nine digits.
  if (words_.size() > 40) {
    // Half the digits: log10(2) is 0.30103 to five places, and any k near the middle does.
    const int k = static_cast<int>(std::int64_t{BitLength()} * 30103 / 200000);
    BigUint high = *this;
    const BigUint rest = high.DivideWithRemainder(PowerOfTen(k));
    const std::string lowDigits = rest.ToDecimal();
    return high.ToDecimal() +
           std::string(static_cast<std::size_t>(k) - (rest.IsZero() ? 0 : lowDigits.size()), '0') +
           (rest.IsZero() ? "" : lowDigits);
  }
  BigUint rest = *this;
  std::string digits;
  while (!rest.IsZero()) {
    std::uint32_t chunk = rest.DivSmall(1000000000u);
    for (int i = 0; i < 9; ++i, chunk /= 10) digits += static_cast<char>('0' + chunk % 10);
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  return {digits.rbegin(), digits.rend()};
}

// An exponent of 20 multiplies by 10^9 twice and then by 100; the last factor is at most 10^8 and
// fits in a word.
void BigUint::MulPow10Stepwise(int exponent) {
  assert(exponent >= 0);
  for (; exponent >= 9; exponent -= 9) MulSmall(1000000000u);
  std::uint32_t rest = 1;
  while (exponent-- > 0) rest *= 10;
  MulSmall(rest);
}

// Divides from the top word down and returns the remainder. As the remainder stays below the
// divisor, each partial quotient fits in 32 bits.
std::uint32_t BigUint::DivSmall(std::uint32_t divisor) {
  assert(divisor != 0);
  std::uint64_t remainder = 0;
  for (auto it = words_.rbegin(); it != words_.rend(); ++it) {
    const std::uint64_t current = (remainder << 32) | *it;
    *it = static_cast<std::uint32_t>(current / divisor);
    remainder = current % divisor;
  }
  Trim();
  return static_cast<std::uint32_t>(remainder);
}

bool BigUint::DivPow10Stepwise(int exponent) {
  assert(exponent >= 0);
  // floor(floor(a / b) / c) = floor(a / (b * c)), and the division is exact only when every
  // step is. Dividing by the constant 10^9 lets the compiler multiply by its reciprocal.
  bool remainder = false;
  for (; exponent >= 9; exponent -= 9) {
    std::uint64_t rest = 0;
    for (auto it = words_.rbegin(); it != words_.rend(); ++it) {
      const std::uint64_t current = (rest << 32) | *it;
      *it = static_cast<std::uint32_t>(current / 1000000000u);
      rest = current % 1000000000u;
    }
    Trim();
    remainder |= rest != 0;
  }
  std::uint32_t rest = 1;
  while (exponent-- > 0) rest *= 10;
  // The division has to run even if a remainder was found earlier; unlike ||, this operator does
  // not skip it.
  remainder |= DivSmall(rest) != 0;
  return remainder;
}

void BigUint::ShiftLeft(int bits) {
  assert(bits >= 0);
  if (words_.empty() || bits == 0) return;
  const int wordShift = bits / 32;
  const int bitShift = bits % 32;
  words_.insert(words_.begin(), wordShift, 0);
  // Whole words were moved already. Without this test a bit shift of 0 would shift a 32-bit word
  // by 32, which is undefined.
  if (bitShift != 0) {
    std::uint32_t carry = 0;
    for (std::size_t i = wordShift; i < words_.size(); ++i) {
      const std::uint32_t w = words_[i];
      words_[i] = (w << bitShift) | carry;
      carry = w >> (32 - bitShift);
    }
    if (carry != 0) words_.push_back(carry);
  }
}

bool BigUint::ShiftRight(int bits) {
  assert(bits >= 0);
  // Must be asked before the words are erased, as it looks at the bits about to fall off.
  const bool lost = AnyBitBelow(bits);
  const std::size_t wordShift = static_cast<std::size_t>(bits) / 32;
  const int bitShift = bits % 32;
  if (wordShift >= words_.size()) {
    words_.clear();
    return lost;
  }
  words_.erase(words_.begin(), words_.begin() + wordShift);
  if (bitShift != 0) {
    for (std::size_t i = 0; i < words_.size(); ++i) {
      const std::uint32_t next = i + 1 < words_.size() ? words_[i + 1] : 0;
      words_[i] = (words_[i] >> bitShift) | (next << (32 - bitShift));
    }
  }
  Trim();
  return lost;
}

// Counts up to the highest set bit, so 5 gives 3 and zero gives 0.
int BigUint::BitLength() const {
  if (words_.empty()) return 0;
  int top = 0;
  for (std::uint32_t w = words_.back(); w != 0; w >>= 1) ++top;
  return static_cast<int>(words_.size() - 1) * 32 + top;
}

bool BigUint::Bit(int index) const {
  assert(index >= 0);
  const std::size_t word = static_cast<std::size_t>(index) / 32;
  return word < words_.size() && ((words_[word] >> (index % 32)) & 1u) != 0;
}

// Bits above the top word read as 0. Index 40 gathers words 1 to 3 and shifts them right by 8.
std::uint64_t BigUint::BitsFrom(int index) const {
  assert(index >= 0);
  // Three words hold the 64 bits from any bit of the first.
  const std::size_t first = static_cast<std::size_t>(index) / 32;
  unsigned __int128 bits = 0;
  for (std::size_t w = first + 3; w-- > first;) {
    bits = (bits << 32) | (w < words_.size() ? words_[w] : 0u);
  }
  return static_cast<std::uint64_t>(bits >> (index % 32));
}

unsigned __int128 BigUint::Bits128From(int index) const {
  return static_cast<unsigned __int128>(BitsFrom(index + 64)) << 64 | BitsFrom(index);
}

// Index 35 tests all of word 0 and, with the mask 7, the three lowest bits of word 1.
bool BigUint::AnyBitBelow(int index) const {
  assert(index >= 0);
  const std::size_t fullWords = static_cast<std::size_t>(index) / 32;
  for (std::size_t i = 0; i < std::min(fullWords, words_.size()); ++i) {
    if (words_[i] != 0) return true;
  }
  const int rest = index % 32;
  return rest != 0 && fullWords < words_.size() && (words_[fullWords] & ((1u << rest) - 1)) != 0;
}

// Computes m * 2^binaryExponent * 10^decimalExponent. Both multiplications come before the right
// shift and the division, so bits are dropped only once nothing can scale them up again. For m = 3
// and exponents -1 and 0, the doubled 6 is shifted to 3: whole 1, half set, sticky clear, which is
// 1.5.
ScaledValue ScaleExactly(std::uint64_t m, int binaryExponent, int decimalExponent) {
  assert(std::abs(binaryExponent) <= MaxBinaryExponent);
  assert(std::abs(decimalExponent) <= MaxDecimalExponent);
  // Twice the value, so that its lowest whole bit is the "half" bit of the value.
  BigUint n(m);
  n.ShiftLeft(std::max(binaryExponent, 0) + 1);
  if (decimalExponent > 0) n.MulPow10(decimalExponent);
  bool lost = n.ShiftRight(std::max(-binaryExponent, 0));
  if (decimalExponent < 0) lost |= n.DivPow10(-decimalExponent);
  ScaledValue v;
  v.half = n.Bit(0);
  v.sticky = lost;
  // 64 whole bits and the half bit make 65; with more, whole holds just the low 64 bits.
  v.overflow = n.BitLength() > 65;
  v.whole = n.BitsFrom(1);
  return v;
}

// Does not look at v.overflow, so the caller has to.
std::uint64_t RoundToEven(const ScaledValue& v) {
  return v.whole + (RoundsUp({v.whole, v.half, v.sticky}) ? 1 : 0);
}

// Finds the exponent for which the value divided by 10^exponent has count whole digits; half and
// sticky describe the part cut off. 1234 with count 2 gives whole 12, exponent 2 and sticky set. m
// must not be 0, which has no leading bit and would never reach the lower bound.
LeadingDigits LeadingDecimalDigits(std::uint64_t m, int binaryExponent, int count) {
  assert(m != 0 && count >= 1 && count <= 19);
  std::uint64_t low = 1;  // 10^(count-1)
  for (int i = 1; i < count; ++i) low *= 10;
  // An estimate from the leading bit, then settled exactly.
  int exponent = FloorLog10Pow2(63 - __builtin_clzll(m) + binaryExponent) - (count - 1);
  for (;;) {
    const ScaledValue v = ScaleExactly(m, binaryExponent, -exponent);
    if (v.overflow || v.whole / 10 >= low) {
      ++exponent;
    } else if (v.whole < low) {
      --exponent;
    } else {
      return {v, exponent};
    }
  }
}

}  // namespace mantika
