// The names a type is asked for by: its own, in any case, and the names other tools and
// papers give it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "real_format.h"

namespace mantika {

// The type of a name ("Half", "fp16", "binary16" …); nothing for an unknown name.
std::optional<RealKind> KindNamed(std::string_view name);

// The names of the types from `first` to `last` (RealKind order) for a message, the last
// joined by `conjunction` (" or ", ", " …): "single, double or extended".
std::string TypeNameList(int first, int last, const char* conjunction);

}  // namespace mantika
