// The one rounding step of every exact computation: a whole number cut below a bit position,
// then rounded in one of IEEE 754's five modes (to nearest with ties to even unless told).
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

// IEEE 754's rounding-direction attributes: roundTiesToEven, roundTiesToAway,
// roundTowardZero, roundTowardPositive, roundTowardNegative.
enum class RoundingMode { TiesToEven, TiesToAway, TowardZero, TowardPositive, TowardNegative };
inline constexpr int RoundingModeCount = 5;

// Whether the mode adds one to the kept bits of a magnitude with this sign.
constexpr bool RoundsUp(const CutBits& c, RoundingMode mode = RoundingMode::TiesToEven,
                        bool negative = false) {
  const bool inexact = c.half || c.sticky;
  switch (mode) {
    case RoundingMode::TiesToEven:
      return c.half && (c.sticky || (c.kept & 1) != 0);
    case RoundingMode::TiesToAway:
      return c.half;
    case RoundingMode::TowardZero:
      return false;
    case RoundingMode::TowardPositive:
      return inexact && !negative;
    case RoundingMode::TowardNegative:
      return inexact && negative;
  }
  return false;
}

// Whether a result too large for the format becomes infinity (or the format's stand-in for
// it) rather than the largest finite magnitude: IEEE 754's overflow rule for each mode.
constexpr bool OverflowsToInfinity(RoundingMode mode, bool negative) {
  switch (mode) {
    case RoundingMode::TiesToEven:
    case RoundingMode::TiesToAway:
      return true;
    case RoundingMode::TowardZero:
      return false;
    case RoundingMode::TowardPositive:
      return !negative;
    case RoundingMode::TowardNegative:
      return negative;
  }
  return true;
}

// How the bits cut off moved the kept ones: nothing was cut, cut off (down), one added (up),
// or exactly halfway, kept (tie down) or one added (tie up).
enum class Rounding { Exact, Down, Up, TieDown, TieUp };
constexpr Rounding RoundingOf(const CutBits& c, bool up) {
  if (!c.half && !c.sticky) return Rounding::Exact;
  if (c.half && !c.sticky) return up ? Rounding::TieUp : Rounding::TieDown;
  return up ? Rounding::Up : Rounding::Down;
}
constexpr Rounding RoundingOf(const CutBits& c) { return RoundingOf(c, RoundsUp(c)); }

// The kept bits, `width` (1 to 128) at most, with one added where `up`. Adding one may carry
// into one bit more: then the result is 2^(width-1), the same number with one bit less, and
// `carry` says that its exponent grows by one.
struct Rounded {
  U128 value = 0;
  bool carry = false;
};
constexpr Rounded RoundKept(const CutBits& c, int width, bool up) {
  assert(width >= 1 && width <= 128 && (width == 128 || c.kept >> width == 0));
  if (!up) return {c.kept, false};
  const U128 top = U128{1} << (width - 1);
  const bool carry = width == 128 ? c.kept == ~U128{0} : (c.kept + 1) >> width != 0;
  return carry ? Rounded{top, true} : Rounded{c.kept + 1, false};
}
constexpr Rounded RoundNearestEven(const CutBits& c, int width) {
  return RoundKept(c, width, RoundsUp(c));
}

}  // namespace mantika
