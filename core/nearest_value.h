// The value of a type nearest to a decimal number, from integer arithmetic: what a correctly
// rounded reading gives, on any machine.
#pragma once

#include <cstdint>
#include <string>

#include "real_format.h"
#include "rounding.h"

namespace mantika {

// The bytes of the value of the kind nearest to (-)0.digits * 10^k (a digit past the given
// ones is not zero when `more`) in the rounding mode, with the kind's denormals; past the
// largest value as the mode's overflow gives. digits: no leading zero; empty for zero.
ByteImage NearestImage(RealKind kind, bool negative, const std::string& digits, std::int64_t k,
                       bool more, RoundingMode mode = RoundingMode::TiesToEven);

}  // namespace mantika
