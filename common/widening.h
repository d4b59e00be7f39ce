// A single or double value widened to extended, the way the floating-point unit loads it.
#pragma once

#include "real_format.h"

namespace mantika {

// The 10 bytes of the value in the image widened to extended. Widening is exact; a single or
// double signalling NaN raises EInvalidOp. An extended image is handed over unchanged.
ByteImage WidenImage(RealKind kind, const ByteImage& image);

}  // namespace mantika
