// A value of one format in another: what a cast does, the value rounded once.
#pragma once

#include <optional>

#include "real_format.h"

namespace mantika {

// The value of the image's pattern rounded once (to nearest, ties to even) to the other
// format, with its sign. An infinity stays one (in a format without infinities, its NaN, or
// in a format of numbers alone its largest number); a NaN becomes the quiet NaN of the other
// format, and so do the x87's invalid patterns; nothing where the other format has no NaN,
// and for a scale (e8m0) nothing for zero and the negative values.
std::optional<ByteImage> ConvertPattern(RealKind from, const ByteImage& image, RealKind to);

}  // namespace mantika
