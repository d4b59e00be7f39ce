// Values between extended and the smaller types, the way the floating-point unit loads and
// stores them: the x87's types only (IsX87).
#pragma once

#include "extended_real.h"
#include "real_format.h"

namespace mantika {

// The 10 bytes of the value in the image widened to extended. Widening is exact; a single or
// double signalling NaN raises EInvalidOp. An extended image is handed over unchanged.
ByteImage WidenImage(RealKind kind, const ByteImage& image);

// The bytes of the value rounded to the kind (to nearest, ties to even); a value too large
// for single or double becomes an infinity here (the caller decides whether that is an error).
ByteImage NarrowToImage(RealKind kind, ExtendedReal value);

// Whether the value, finite, becomes infinite when rounded to the kind.
bool OverflowsKind(RealKind kind, ExtendedReal value);

}  // namespace mantika
