/*
 * Prints an inspection as lines of a label and a value, the values aligned in one column. Numbers
 * arrive as plain text with "." as their point and pass through one helper that cuts them, sets
 * the decimal mark and puts infinities and NaN into words. Optional parts of the inspection mostly
 * leave out their line or phrase when they are empty.
 */
#include "value_report_lines.h"

#include <algorithm>
#include <optional>
#include <string>

#include "class_words.h"
#include "field_texts.h"
#include "hex_codec.h"
#include "rounding_words.h"
#include "text.h"
#include "words.h"

namespace mantika {

// Works on the text alone, so no precision is lost before the cut, and it drops digits without
// rounding. "1234.5" cut to 3 digits has its point at 4 and its first nonzero digit at 0, so k = 3
// and the result is "1.23…e+3". "0.0012345" cut to 2 has the point at 1 and the first nonzero
// digit at 3, so k = -3 and the result is "1.2…e-3".
std::string CutDigits(const std::string& exact, int digits) {
  if (digits <= 0) return exact;
  const bool negative = exact[0] == '-';
  std::string all = exact.substr(negative ? 1 : 0);
  // A whole number has no point; its place is then taken to be just after the last digit.
  const std::size_t point = std::min(all.find('.'), all.size());
  if (point < all.size()) all.erase(point, 1);
  const std::size_t first = all.find_first_not_of('0');
  if (first == std::string::npos) return exact;  // zero
  std::string significant = all.substr(first);
  while (!significant.empty() && significant.back() == '0') significant.pop_back();
  // Trailing zeros are gone by now and do not count, so "1200" is left whole at 2 digits.
  if (significant.size() <= static_cast<std::size_t>(digits)) return exact;
  const long k = static_cast<long>(point) - static_cast<long>(first) - 1;
  std::string cut = significant.substr(0, 1);
  if (digits > 1) cut += "." + significant.substr(1, static_cast<std::size_t>(digits) - 1);
  return (negative ? "-" : "") + cut + "…e" + (k < 0 ? "-" : "+") + std::to_string(k < 0 ? -k : k);
}

void WriteInspectionLines(TextSink& out, std::string_view input, const Inspection& in, int digits,
                          char32_t mark) {
  const RealKind kind = in.kind;
  // A number as inspect computes it ("." its point), cut, with the mark and in words where it
  // is no number.
  const auto number = [&](const std::string& exact) {
    // These must be caught before the cut, which would take their letters for digits: "inf" at 2
    // digits would become "i.n…e+2".
    if (exact == "inf" || exact == "-inf" || exact == "nan")
      return ExactWords(exact, Language::English);
    // The cut comes first because CutDigits looks for "." and would count another mark as a digit.
    return WithMark(CutDigits(exact, digits), mark);
  };
  const RealFields& f = in.fields;
  // A label may have at most 14 characters: the subtraction is unsigned, and a longer one would
  // wrap round to a huge padding length.
  auto line = [&out](std::string_view label, std::string_view value) {
    out.Append(label);
    out.Append(std::string(14 - label.size(), ' '));
    out.Append(value);
    out.Append("\n");
  };
  line("input:", input);
  line("type:", TypeName(kind));
  line("bytes:",
       ImageToHexAscii(kind, in.image) + "   in memory: " + MemoryOrderText(kind, in.image));
  line("bits:", BitGroupsText(kind, f));
  std::string fields = HasSignBit(kind) ? "sign " + std::to_string(f.sign ? 1 : 0) + ", " : "";
  fields += "exponent field " + std::to_string(f.exponentField) + " (unbiased " +
            std::to_string(in.unbiasedExponent) + ")";
  if (!HasHiddenBit(kind)) fields += std::string(", integer bit ") + (f.integerBit ? "1" : "0");
  if (FractionBits(kind) > 0) fields += ", fraction " + FractionHex(kind, f.fraction);
  line("fields:", fields);
  std::string cls = ClassWords(in.valueClass, Language::English);
  if (in.nanPayload) cls += ", payload " + PayloadHex(kind, *in.nanPayload);
  if (in.indefinite) cls += ", the real indefinite";
  if (in.windowClass) cls += std::string(" (panel: ") + ValueClassName(*in.windowClass) + ")";
  line("class:", cls);
  // An empty exact value is taken to mean a rejected pattern. InspectFields leaves it empty for
  // every pattern, so the inspection has to come from InspectValue or a function that builds on
  // it.
  line("exact value:", in.exact ? number(*in.exact) : "none: the x87 rejects this pattern");
  if (in.windowText) line("window text:", ToUtf8(*in.windowText));
  if (in.typed) {
    const TypedFacts& t = *in.typed;
    if (t.mode) {
      line("read:", std::string("correctly rounded ") +
                        RoundingModeWords(*t.mode, Language::English) + " (" +
                        RoundingModeStandardName(*t.mode) + ")");
    }
    line("rounding:", std::string(RoundingCode(t.rounding)) +
                          (t.errorUlps ? ", stored minus typed = " + number(*t.errorUlps) + " ulp"
                                       : ", beyond the largest value"));
    line("nearest:", ImageToHexAscii(kind, t.nearest) +
                         (t.nearestUlps.value_or(0) == 0 ? std::string(", the stored value")
                                                         : ", " + std::to_string(*t.nearestUlps) +
                                                               " steps from the stored value"));
  }
  auto neighbour = [&](const char* label, const std::optional<Neighbour>& n) {
    if (n) line(label, ImageToHexAscii(kind, n->image) + "   " + number(n->exact));
  };
  neighbour("previous:", in.previous);
  neighbour("next:", in.next);
  if (in.ulp) line("ulp:", number(*in.ulp));
  // The shortest text already has its decimal mark and is printed whole, whatever `digits` says.
  if (in.shortest) line("shortest:", ToUtf8(*in.shortest));
}

}  // namespace mantika
