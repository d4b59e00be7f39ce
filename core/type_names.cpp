/*
 * Turns type names into kinds and kinds back into names. ReadKind tries the named formats, then
 * the aliases, then hands the text to Widths, which parses the grammar from left to right with
 * Number and lets WithinLimits judge the resulting format. TypeName writes the same grammar for a
 * kind without a name. PolicyNames serves both directions, so its order ties them together.
 */
#include "type_names.h"

#include <algorithm>
#include <array>
#include <cassert>

#include "text.h"

namespace mantika {

namespace {

struct Alias {
  const char* name;
  RealKind kind;
};

// Names here must be in lower case, because SameIgnoringCase lowers only the text they are
// compared with.
constexpr std::array<Alias, 9> Aliases = {{
    {"fp16", Half},
    {"binary16", Half},
    {"bf16", BFloat16},
    {"binary128", Quad},
    {"fp8-e5m2", E5M2},
    {"fp8-e4m3", E4M3},
    {"fp6-e3m2", E3M2},
    {"fp6-e2m3", E2M3},
    {"fp4-e2m1", E2M1},
}};

// The index is the TopExponent value: Widths casts the index it finds, and PolicyName looks up by
// it.
constexpr std::array<const char*, 4> PolicyNames = {"ieee", "fn", "fnuz", "finite"};

// b is in lower case.
bool SameIgnoringCase(std::string_view a, std::string_view b) { return AsciiLower(a) == b; }

// A whole number of at most 6 digits at `at`, with an optional minus where `signed`.
std::optional<int> Number(std::string_view text, std::size_t& at, bool negativeAllowed) {
  const bool negative = negativeAllowed && at < text.size() && text[at] == '-';
  std::size_t i = at + (negative ? 1 : 0);
  const std::size_t first = i;
  int n = 0;
  // Six digits keep n within int. A seventh stays unread and fails the caller's next test.
  while (i < text.size() && text[i] >= '0' && text[i] <= '9' && i - first < 6) {
    n = 10 * n + (text[i++] - '0');
  }
  if (i == first) return std::nullopt;
  at = i;
  return negative ? -n : n;
}

// Whether a format holds a positive number, and every value lies within quad's range.
bool WithinLimits(const RealFormat& f) {
  const int fraction = FractionBits(f);
  if (f.exponentBits < 1 || f.exponentBits > MaxExponentBits || fraction < 0 ||
      fraction > MaxFractionBits) {
    return false;
  }
  // ieee's all-ones exponent holds no number; fn's holds numbers only below its NaN.
  const int topField =
      AllOnesExponent(f) -
      (f.top == TopExponent::Specials || (f.top == TopExponent::NanOnly && fraction == 0) ? 1 : 0);
  if (f.top == TopExponent::Specials && fraction == 0) return false;  // no NaN
  if (topField == 0 && fraction == 0) return false;                   // zero alone
  // The place of the last fraction bit at the smallest exponent, 1 - bias: with bias 15 and 10
  // fraction bits, 1 - 15 - 10 = -24.
  const std::int64_t lowest = std::int64_t{1} - f.bias - fraction;
  const std::int64_t top = std::int64_t{topField} - f.bias;
  return lowest >= LowestPlace && top <= TopPlace;
}

// `eXmY-POLICY[-bN]`, in any case.
KindReading Widths(std::string_view name) {
  const std::string text = AsciiLower(name);
  KindReading reading;
  std::size_t at = 1;
  if (text.empty() || text[0] != 'e') return reading;
  const std::optional<int> x = Number(text, at, false);
  if (!x || at >= text.size() || text[at] != 'm') return reading;
  ++at;
  const std::optional<int> y = Number(text, at, false);
  if (!y || at >= text.size() || text[at] != '-') return reading;
  // Without a bias part find gives npos, and the policy runs to the end. In e5m6-finite-b10 the
  // policy is characters 5 to 10, counted from 0, and the bias part starts at 11.
  const std::size_t policyEnd = std::min(text.find('-', at + 1), text.size());
  const std::string_view policy = std::string_view(text).substr(at + 1, policyEnd - at - 1);
  int top = 0;
  while (top < 4 && policy != PolicyNames[top]) ++top;
  if (top == 4) return reading;
  at = policyEnd;
  std::optional<int> bias;
  if (at < text.size()) {
    if (text.compare(at, 2, "-b") != 0) return reading;
    at += 2;
    // A minus here belongs to the number, as in -b-3, and nothing may follow the digits.
    bias = Number(text, at, true);
    if (!bias || at != text.size()) return reading;
  }
  // From here the text fits the grammar, so a failure is a matter of limits; the returns above
  // leave the fault at Unknown.
  reading.fault = FormatFault::OutOfLimits;
  if (*x < 1 || *x > MaxExponentBits || *y > MaxFractionBits) return reading;
  const auto policyOf = static_cast<TopExponent>(top);
  const RealFormat format =
      bias ? BinaryFormat(*x, *y, policyOf, *bias) : BinaryFormat(*x, *y, policyOf);
  if (!WithinLimits(format)) return reading;
  reading.kind = KindOf(format);
  reading.fault = FormatFault::None;
  return reading;
}

}  // namespace

const char* PolicyName(TopExponent top) { return PolicyNames[static_cast<std::size_t>(top)]; }

std::string TypeName(const RealKind& kind) {
  if (kind.named >= 0) return NamedFormats[kind.named].name;
  const RealFormat& f = kind.format;
  std::string name = "e" + std::to_string(f.exponentBits) + "m" + std::to_string(FractionBits(f)) +
                     "-" + PolicyName(f.top);
  if (f.bias != StandardBias(f.exponentBits)) name += "-b" + std::to_string(f.bias);
  return name;
}

KindReading ReadKind(std::string_view name) {
  for (int k = 0; k < NamedKindCount; ++k) {
    if (SameIgnoringCase(name, NamedFormats[k].name)) return {KindAt(k), FormatFault::None};
  }
  for (const Alias& alias : Aliases) {
    if (SameIgnoringCase(name, alias.name)) return {alias.kind, FormatFault::None};
  }
  return Widths(name);
}

std::optional<RealKind> KindNamed(std::string_view name) { return ReadKind(name).kind; }

std::string TypeNameList(int first, int last, const char* conjunction) {
  assert(0 <= first && first < last && last < NamedKindCount);
  std::string list;
  for (int k = first; k <= last; ++k) {
    // The conjunction is added as given, so it must bring its own blanks; it replaces the comma
    // before the last name.
    if (k > first) list += k == last ? conjunction : ", ";
    list += NamedFormats[k].name;
  }
  return list;
}

}  // namespace mantika
