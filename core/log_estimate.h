// The decimal size of a power of two and the binary size of a power of ten, from integers:
// the one estimate of logarithms the exact computations start from.
#pragma once

#include <cassert>
#include <cstdint>

namespace mantika {

// The largest |n| each function is right for; their test checks every n in the range
// against big integers. They cover every exponent of the formats, and of the decimal numbers
// that are read exactly, with room to spare.
inline constexpr int MaxLog10Pow2 = 1 << 16;
inline constexpr int MaxLog2Pow10 = 1 << 15;

// floor(n * log10(2)): the exponent of the leading decimal digit of 2^n.
constexpr int FloorLog10Pow2(int n) {
  assert(n >= -MaxLog10Pow2 && n <= MaxLog10Pow2);
  // log10(2) * 2^64, rounded down.
  constexpr std::uint64_t scaled = 0x4D104D427DE7FBCCULL;
  return static_cast<int>((static_cast<__int128>(n) * scaled) >> 64);
}

// floor(n * log2(10)): the exponent of the leading binary digit of 10^n.
constexpr int FloorLog2Pow10(int n) {
  assert(n >= -MaxLog2Pow10 && n <= MaxLog2Pow10);
  // log2(10) * 2^61, rounded down.
  constexpr std::uint64_t scaled = 0x6A4D3C25E68DC57FULL;
  return static_cast<int>((static_cast<__int128>(n) * scaled) >> 61);
}

}  // namespace mantika
