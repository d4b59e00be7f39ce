#include "decimal_digits.h"

#include <cassert>
#include <iterator>

#include "big_uint.h"
#include "log_estimate.h"
#include "rounding.h"

namespace mantika {

namespace {

#include "power_table.inc"

// 10^x = 10^(64 i) * 10^j with 0 <= j < 64.
constexpr int LargeFirst = -77;
static_assert(sizeof SmallPowers128 / sizeof SmallPowers128[0] == 64);
// 10^j = 5^j * 2^j fits 128 bits exactly while 5^j does.
constexpr int LastExactSmallPower = 55;

U128 Significand(const Power128& p) { return (U128{p.hi} << 64) | p.lo; }

// The top 128 bits of a * b, with the count of bits below them.
U128 HighProduct(U128 a, U128 b, int& droppedBits) {
  const U128 a0 = static_cast<std::uint64_t>(a), a1 = a >> 64;
  const U128 b0 = static_cast<std::uint64_t>(b), b1 = b >> 64;
  const U128 p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  const U128 mid = (p00 >> 64) + static_cast<std::uint64_t>(p01) + static_cast<std::uint64_t>(p10);
  const U128 high = p11 + (p01 >> 64) + (p10 >> 64) + (mid >> 64);
  const U128 low = (mid << 64) | static_cast<std::uint64_t>(p00);
  if (high >> 127) {
    droppedBits = 128;
    return high;
  }
  droppedBits = 127;
  return (high << 1) | (low >> 127);
}

int FloorDiv64(int x) { return x >= 0 ? x / 64 : -((-x + 63) / 64); }

constexpr std::uint64_t E17 = 100000000000000000ULL;
constexpr std::uint64_t E18 = 10 * E17;

}  // namespace

PowerOfTen128 ApproximatePowerOfTen(int x) {
  const int i = FloorDiv64(x);
  const int j = x - 64 * i;
  assert(i >= LargeFirst && i < LargeFirst + static_cast<int>(std::size(LargePowers128)));
  const Power128& small = SmallPowers128[j];
  if (i == 0) return {Significand(small), small.binaryExponent, j <= LastExactSmallPower ? 0 : 1};
  const Power128& large = LargePowers128[i - LargeFirst];
  if (j == 0) return {Significand(large), large.binaryExponent, 1};
  // Both factors are truncated: (F + 1)(G + 1) < FG + 2^129 + 1, which is less than 5 units
  // of the top 128 bits of the product.
  int dropped = 0;
  const U128 f = HighProduct(Significand(large), Significand(small), dropped);
  return {f, large.binaryExponent + small.binaryExponent + dropped, 5};
}

RoundedDigits LeadingDigits18Exact(std::uint64_t m, int binaryExponent) {
  const LeadingDigits leading = LeadingDecimalDigits(m, binaryExponent, 18);
  return {RoundToEven(leading.digits), leading.exponent};
}

RoundedDigits LeadingDigits18(std::uint64_t m, int binaryExponent) {
  assert(m >> 63 == 1);
  assert(binaryExponent >= -16445 && binaryExponent <= 16320);
  // x makes m * 2^e * 10^x an 18-digit whole number: an estimate, settled below.
  const int topBit = binaryExponent + 63;
  int x = 17 - FloorLog10Pow2(topBit);
  int moved = 0;  // -1 after a step down, +1 after a step up
  for (;;) {
    const PowerOfTen128 p = ApproximatePowerOfTen(x);
    // m * f, 192 bits: x2 x1 x0.
    const U128 q0 = U128{m} * static_cast<std::uint64_t>(p.f);
    const U128 q1 = U128{m} * static_cast<std::uint64_t>(p.f >> 64);
    const U128 t = (q0 >> 64) + static_cast<std::uint64_t>(q1);
    const std::uint64_t x0 = static_cast<std::uint64_t>(q0);
    const U128 top = (((q1 >> 64) + (t >> 64)) << 64) | static_cast<std::uint64_t>(t);  // x2 x1
    // The value is m * f * 2^(e + B) = (x2 x1 x0) / 2^shift.
    const int shift = -(binaryExponent + p.binaryExponent);
    const int topShift = shift - 64;
    assert(topShift >= 64 && topShift < 128);
    const std::uint64_t whole = static_cast<std::uint64_t>(top >> topShift);
    // The product is a lower bound, so at a power of ten the steps could turn back and forth.
    if (whole >= E18 || whole < E17) {
      const int step = whole >= E18 ? -1 : 1;
      if (moved == -step) return LeadingDigits18Exact(m, binaryExponent);
      moved = step;
      x += step;
      continue;
    }
    // The fraction's top 64 bits, and whether any bit below them is set.
    const U128 fractionBits = top << (128 - topShift);
    const std::uint64_t fraction = static_cast<std::uint64_t>(fractionBits >> 64);
    const bool below = static_cast<std::uint64_t>(fractionBits) != 0 || x0 != 0;
    constexpr std::uint64_t half = std::uint64_t{1} << 63;
    bool up;
    if (p.error == 0) {
      up = RoundsUp({whole, fraction >= half, (fraction & ~half) != 0 || below});
    } else {
      // The true product may lie up to error * m above, which moves the fraction by at most
      // that over 2^(shift - 64), plus one for the truncation of the fraction itself.
      const std::uint64_t margin =
          static_cast<std::uint64_t>((U128{m} * static_cast<unsigned>(p.error)) >> topShift) + 1;
      if (fraction <= half && half - fraction <= margin)
        return LeadingDigits18Exact(m, binaryExponent);
      up = fraction > half;
    }
    return {whole + (up ? 1 : 0), -x};
  }
}

}  // namespace mantika
