// Numbers in the blocks of the OCP Microscaling (MX) formats: each block of numbers shares one
// E8M0 scale X = 2^(floor(log2 max|x|) - emax), emax the exponent of the element type's
// largest normal; each element is x / X rounded to the element type, a value past its largest
// clamped to it. Everything from exact fractions.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "exact_ratio.h"
#include "problem.h"
#include "real_format.h"
#include "rounding.h"

namespace mantika {

inline constexpr int MaxBlockSize = 1024;
inline constexpr int DefaultBlockSize = 32;

// The element types of the MX formats: e2m1 (MXFP4), e2m3 and e3m2 (MXFP6), e4m3 and e5m2
// (MXFP8).
bool IsMxElement(const RealKind& kind);

struct MxElement {
  std::string input;  // as typed
  // The number typed; none for "nan", "inf" and "-inf".
  std::optional<ExactRatio> number;
  bool nan = false, infinite = false;
  ByteImage image{};  // the element as stored (0 in a block whose scale is NaN)
  // Exact decimals ("." the point): x / X, the element's value, that value times X, and
  // that less x; none where the scale is NaN.
  std::optional<std::string> scaled, element, value, error;
  bool clamped = false;  // x / X rounded past the element type's largest: clamped to it
};

struct MxBlock {
  // The scale's exponent: X = 2^scale; none when the block holds a NaN or an infinity (the
  // scale is then E8M0's NaN, FF, and every element NaN).
  std::optional<int> scale;
  ByteImage scaleImage{};
  // Where floor(log2 max|x|) - emax lay outside E8M0's -127 to 127, held at the end.
  bool scaleHeld = false;
  std::optional<std::string> largest;  // max |x|, exact decimal
  std::vector<MxElement> elements;
  // The largest |error| (exact) and the mean |error| (6 significant digits).
  std::optional<std::string> largestError, meanError;
};

struct MxQuantization {
  RealKind element = E2M1;
  int blockSize = DefaultBlockSize;
  RoundingMode mode = RoundingMode::TiesToEven;
  int emax = 0;  // the exponent of the element type's largest normal
  std::vector<MxBlock> blocks;
};

// The numbers (decimal texts with the mark, "nan", "inf" and "-inf", blanks and line ends
// between them) in blocks of `blockSize` (1 to MaxBlockSize); a problem naming the first text
// that is no number, or for no numbers at all.
std::variant<MxQuantization, Problem> Quantize(RealKind element, std::string_view numbers,
                                               char32_t mark, int blockSize, RoundingMode mode);

}  // namespace mantika
