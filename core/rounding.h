// The one rounding step of every exact computation: a whole number cut below a bit position,
// then rounded to nearest with ties to even.
#pragma once

#include <cassert>
#include <cstdint>

namespace mantika {

using U128 = unsigned __int128;

// The number of bits of v, 0 for 0.
constexpr int BitLength(U128 v) {
  const auto high = static_cast<std::uint64_t>(v >> 64);
  if (high != 0) return 128 - __builtin_clzll(high);
  const auto low = static_cast<std::uint64_t>(v);
  return low == 0 ? 0 : 64 - __builtin_clzll(low);
}

// A number cut at a bit: the bits kept above it, the first bit cut off (one half of the last
// kept bit) and whether any bit after that was 1.
struct CutBits {
  U128 kept = 0;
  bool half = false;
  bool sticky = false;
};

// value / 2^shift (shift >= 0) as kept bits, half and sticky; `sticky` comes from bits cut
// off before.
constexpr CutBits CutBelow(U128 value, int shift, bool sticky = false) {
  assert(shift >= 0);
  CutBits c;
  c.sticky = sticky;
  if (shift == 0) {
    c.kept = value;
  } else if (shift >= 128) {
    c.half = shift == 128 && (value >> 127) != 0;
    c.sticky = sticky || (shift == 128 ? (value << 1) != 0 : value != 0);
  } else {
    c.kept = value >> shift;
    c.half = ((value >> (shift - 1)) & 1) != 0;
    c.sticky = sticky || (shift > 1 && (value & ((U128{1} << (shift - 1)) - 1)) != 0);
  }
  return c;
}

// Whether rounding to nearest, ties to even, adds one to the kept bits.
constexpr bool RoundsUp(const CutBits& c) { return c.half && (c.sticky || (c.kept & 1) != 0); }

// How the bits cut off moved the kept ones: nothing was cut, cut off (down), one added (up),
// or exactly halfway to the even neighbour below or above.
enum class Rounding { Exact, Down, Up, TieDown, TieUp };
constexpr Rounding RoundingOf(const CutBits& c) {
  if (!c.half) return c.sticky ? Rounding::Down : Rounding::Exact;
  if (c.sticky) return Rounding::Up;
  return (c.kept & 1) != 0 ? Rounding::TieUp : Rounding::TieDown;
}

// The kept bits, `width` (1 to 128) at most, rounded to nearest with ties to even. Rounding
// up may carry into one bit more: then the result is 2^(width-1), the same number with one
// bit less, and `carry` says that its exponent grows by one.
struct Rounded {
  U128 value = 0;
  bool carry = false;
};
constexpr Rounded RoundNearestEven(const CutBits& c, int width) {
  assert(width >= 1 && width <= 128 && (width == 128 || c.kept >> width == 0));
  if (!RoundsUp(c)) return {c.kept, false};
  const U128 top = U128{1} << (width - 1);
  const bool carry = width == 128 ? c.kept == ~U128{0} : (c.kept + 1) >> width != 0;
  return carry ? Rounded{top, true} : Rounded{c.kept + 1, false};
}

}  // namespace mantika
