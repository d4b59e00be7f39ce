// The names a type is asked for by: its own, in any case, the names other tools and papers
// give it, and any binary format by its widths, `eXmY-POLICY[-bN]`.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "real_format.h"

namespace mantika {

// The limits of a format given by its widths.
inline constexpr int MaxExponentBits = 15;
inline constexpr int MaxFractionBits = 112;
// Every value of a format lies within quad's range: from 2^LowestPlace to below 2^(TopPlace+1).
inline constexpr int LowestPlace = -16494;
inline constexpr int TopPlace = 16383;

enum class FormatFault {
  None,
  Unknown,      // neither a name nor widths
  OutOfLimits,  // widths, policy or bias outside what a format may have
};

struct KindReading {
  std::optional<RealKind> kind;
  FormatFault fault = FormatFault::Unknown;
};

// The type of a name ("Half", "fp16", "e4m3-ieee", "e5m6-finite-b10" …).
KindReading ReadKind(std::string_view name);
// The same, nothing for a name that is no type.
std::optional<RealKind> KindNamed(std::string_view name);

// The policy words of the grammar, in TopExponent's order: "ieee", "fn", "fnuz", "finite".
const char* PolicyName(TopExponent top);

// The names of the types from `first` to `last` (NamedFormats order) for a message, the last
// joined by `conjunction` (" or ", ", " …): "single, double or extended".
std::string TypeNameList(int first, int last, const char* conjunction);

}  // namespace mantika
