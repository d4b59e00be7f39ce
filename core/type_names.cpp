/*
 * Matches a typed name against what TypeName gives for each kind, in RealKind order, and only then
 * against the aliases, so a type's own name wins; the same names are joined into lists for
 * messages.
 */
#include "type_names.h"

#include <array>
#include <cassert>

namespace mantika {

namespace {

struct Alias {
  const char* name;
  RealKind kind;
};

constexpr std::array<Alias, 6> Aliases = {{
    {"fp16", Half},
    {"binary16", Half},
    {"bf16", BFloat16},
    {"binary128", Quad},
    {"fp8-e5m2", E5M2},
    {"fp8-e4m3", E4M3},
}};

// Only a is folded, and only A to Z: b must already be in lower case, or its capitals never match.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const char c = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] + 32) : a[i];
    if (c != b[i]) return false;
  }
  return true;
}

}  // namespace

std::optional<RealKind> KindNamed(std::string_view name) {
  for (int k = 0; k < RealKindCount; ++k) {
    if (SameIgnoringCase(name, TypeName(static_cast<RealKind>(k)))) {
      return static_cast<RealKind>(k);
    }
  }
  for (const Alias& alias : Aliases) {
    if (SameIgnoringCase(name, alias.name)) return alias.kind;
  }
  return std::nullopt;
}

// For kinds 0 to 2, ", " goes before 1 and the conjunction before 2.
std::string TypeNameList(int first, int last, const char* conjunction) {
  assert(0 <= first && first < last && last < RealKindCount);
  std::string list;
  for (int k = first; k <= last; ++k) {
    if (k > first) list += k == last ? conjunction : ", ";
    list += TypeName(static_cast<RealKind>(k));
  }
  return list;
}

}  // namespace mantika
