// A value given by its fields as numbers, as the page's field editor takes them.
#pragma once

#include <string_view>
#include <variant>

#include "problem.h"
#include "real_fields.h"
#include "real_format.h"

namespace mantika {

// "SIGN EXPONENT INTEGER FRACTION": the sign and the integer bit 0 or 1, the exponent field in
// decimal (with `unbiased` the exponent without its bias, which may be negative), the
// fraction in hex; the fields, or the problem "field_range" naming the first field that does
// not fit its width.
std::variant<RealFields, Problem> ComposeFields(RealKind kind, std::string_view input,
                                                bool unbiased);

}  // namespace mantika
