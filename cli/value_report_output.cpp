/*
 * Turns one Inspection into a JSON object or into labelled lines, both by plain string
 * concatenation. InspectionJson opens the object, lets FieldKeys add the keys that describe the
 * stored bits, then adds the remaining values and closes it; InspectionErrorJson writes those same
 * keys as null. InspectionLines uses the same helpers for bytes, bits and payload, but leaves out
 * lines for some absent facts and may shorten exact values through Cut, which the JSON keeps
 * whole.
 */
#include "value_report_output.h"

#include <algorithm>
#include <optional>

#include "hex_codec.h"
#include "view_output.h"

namespace mantika {

namespace {

// Indexed by windowClass - 1, so the order must follow that enumeration, whose first value counts
// as 1.
const char* const WindowClassNames[] = {"NaN", "Inf", "Norm", "Denorm", "Zero"};

// Goes from image[0] upwards, with a blank between bytes and none at the ends.
std::string MemoryOrder(RealKind kind, const ByteImage& image) {
  std::string text;
  for (int i = 0; i < ByteSize(kind); ++i) {
    if (i > 0) text += ' ';
    text += ToUtf8(ByteToHex(image[i]));
  }
  return text;
}

// Groups of bits: sign, exponent, the integer bit where it is stored, fraction.
std::string Bits(RealKind kind, const RealFields& f) {
  // Writes the lowest width bits, highest first, keeping leading zeros: value 5 and width 4 give
  // 0101. Bits above width are dropped without notice.
  auto binary = [](std::uint64_t value, int width) {
    std::string text;
    for (int i = width - 1; i >= 0; --i) text += (value >> i) & 1 ? '1' : '0';
    return text;
  };
  std::string text = f.sign ? "1 " : "0 ";
  text += binary(f.exponentField, ExponentBits(kind)) + " ";
  // Formats with a hidden bit store no integer bit, so they show three groups and the others four.
  if (!HasHiddenBit(kind)) text += f.integerBit ? "1 " : "0 ";
  return text + binary(f.fraction, FractionBits(kind));
}

// The width is the number of hex digits for one bit less than the fraction, rounded up: 23
// fraction bits give (23 + 2) / 4 = 6 digits, enough for 22 bits. Leading zeros are kept.
std::string PayloadHex(RealKind kind, std::uint64_t payload) {
  char text[24];
  std::snprintf(text, sizeof text, "%0*llX", (FractionBits(kind) + 2) / 4,
                static_cast<unsigned long long>(payload));
  return text;
}

std::string Json(const std::optional<std::string>& text) {
  return text ? JsonString(*text) : "null";
}

std::string NeighbourJson(RealKind kind, const std::optional<Neighbour>& n) {
  if (!n) return "null";
  return "{\"bytes\": \"" + ImageToHexAscii(kind, n->image) +
         "\", \"exact\": " + JsonString(n->exact) + "}";
}

// An exact value with more than `digits` significant digits, as d.ddd…e±k.
std::string Cut(const std::string& exact, int digits) {
  if (digits <= 0) return exact;
  const bool negative = exact[0] == '-';
  std::string all = exact.substr(negative ? 1 : 0);
  // Without a point the number is whole, and its point counts as standing after the last digit.
  const std::size_t point = std::min(all.find('.'), all.size());
  if (point < all.size()) all.erase(point, 1);
  const std::size_t first = all.find_first_not_of('0');
  if (first == std::string::npos) return exact;  // zero
  std::string significant = all.substr(first);
  while (!significant.empty() && significant.back() == '0') significant.pop_back();
  // Trailing zeros are already gone, so 1000 has one significant digit and comes back unchanged
  // even for digits = 1.
  if (significant.size() <= static_cast<std::size_t>(digits)) return exact;
  // The decimal exponent of the first significant digit. For 123.456 the point is at 3 and that
  // digit at 0, so k = 2; for 0.00123 they are 1 and 3, so k = -3. The casts come first because an
  // unsigned difference would wrap for values below one.
  const long k = static_cast<long>(point) - static_cast<long>(first) - 1;
  std::string cut = significant.substr(0, 1);
  // The digits are cut off, not rounded: 129.96 with digits = 3 becomes 1.29…e+2. A single digit
  // gets no point.
  if (digits > 1) cut += "." + significant.substr(1, static_cast<std::size_t>(digits) - 1);
  return (negative ? "-" : "") + cut + "…e" + (k < 0 ? "-" : "+") + std::to_string(k < 0 ? -k : k);
}

}  // namespace

// A fragment without braces that ends in a comma and a blank, so the caller must add at least one
// more key before closing the object.
std::string FieldKeys(const Inspection& in) {
  const RealKind kind = in.kind;
  const RealFields& f = in.fields;
  std::string json;
  // A value put between quotes by hand must hold no quote, backslash or control character; texts
  // that may, such as the input, go through JsonString.
  json += "\"bytes\": \"" + ImageToHexAscii(kind, in.image) + "\", ";
  json += "\"memory_order\": \"" + MemoryOrder(kind, in.image) + "\", ";
  json += "\"bits\": \"" + Bits(kind, f) + "\", ";
  json += "\"sign\": " + std::to_string(f.sign ? 1 : 0) + ", ";
  json += "\"exponent_field\": " + std::to_string(f.exponentField) + ", ";
  json += "\"unbiased_exponent\": " + std::to_string(in.unbiasedExponent) + ", ";
  json += "\"fraction\": \"" + FractionHex(kind, f.fraction) + "\", ";
  // null says that the format stores no integer bit, which differs from a stored 0.
  json += "\"integer_bit\": " +
          std::string(HasHiddenBit(kind) ? "null"
                      : f.integerBit     ? "1"
                                         : "0") +
          ", ";
  json += "\"class\": \"" + std::string(InspectClassName(in.valueClass)) + "\", ";
  json += "\"nan_payload\": " +
          (in.nanPayload ? "\"" + PayloadHex(kind, *in.nanPayload) + "\"" : std::string("null")) +
          ", ";
  json += "\"indefinite\": " + std::string(in.indefinite ? "true" : "false") + ", ";
  json += "\"window_class\": \"" +
          std::string(WindowClassNames[static_cast<int>(in.windowClass) - 1]) + "\", ";
  return json;
}

std::string InspectionJson(const std::string& input, const Inspection& in) {
  const RealKind kind = in.kind;
  std::string json = "{\"input\": " + JsonString(input) + ", \"type\": \"" + RealTypeName[kind] +
                     "\", " + FieldKeys(in);
  json += "\"exact\": " + Json(in.exact) + ", ";
  json += "\"window_text\": " + JsonString(ToUtf8(in.windowText)) + ", ";
  json += "\"previous\": " + NeighbourJson(kind, in.previous) + ", ";
  json += "\"next\": " + NeighbourJson(kind, in.next) + ", ";
  json += "\"ulp\": " + Json(in.ulp) + ", ";
  json +=
      "\"shortest\": " + (in.shortest ? JsonString(ToUtf8(*in.shortest)) : std::string("null")) +
      ", ";
  // Both branches write the same four keys, so the set of keys does not depend on typed.
  if (in.typed) {
    const TypedFacts& t = *in.typed;
    json += "\"rounding\": \"" + std::string(t.rounding) + "\", ";
    json += "\"error_ulps\": \"" + t.errorUlps + "\", ";
    json += "\"nearest\": \"" + ImageToHexAscii(kind, t.nearest) + "\", ";
    json += "\"nearest_ulps\": " + std::to_string(t.nearestUlps) + ", ";
  } else {
    json += "\"rounding\": null, \"error_ulps\": null, \"nearest\": null, \"nearest_ulps\": null, ";
  }
  // Each piece before this one ends in a comma and a blank, so error has to come last.
  return json + "\"error\": null}";
}

std::string InspectionErrorJson(const std::string& input, const char* type,
                                const std::string& error) {
  std::string json = "{\"input\": " + JsonString(input) + ", \"type\": " +
                     (type ? "\"" + std::string(type) + "\"" : std::string("null"));
  // The same keys in the same order as FieldKeys and then InspectionJson write them. A key added
  // there must be added here too, or the two kinds of object stop matching.
  for (const char* key : {"bytes",
                          "memory_order",
                          "bits",
                          "sign",
                          "exponent_field",
                          "unbiased_exponent",
                          "fraction",
                          "integer_bit",
                          "class",
                          "nan_payload",
                          "indefinite",
                          "window_class",
                          "exact",
                          "window_text",
                          "previous",
                          "next",
                          "ulp",
                          "shortest",
                          "rounding",
                          "error_ulps",
                          "nearest",
                          "nearest_ulps"}) {
    json += ", \"" + std::string(key) + "\": null";
  }
  return json + ", \"error\": " + JsonString(error) + "}";
}

std::string InspectionLines(const std::string& input, const Inspection& in, int digits) {
  const RealKind kind = in.kind;
  const RealFields& f = in.fields;
  std::string text;
  auto line = [&text](const char* label, const std::string& value) {
    text += label;
    // Pads labels to a column of 14. The subtraction is unsigned, so a longer label would wrap to
    // a huge count and make the string constructor throw.
    text += std::string(14 - std::string(label).size(), ' ');
    text += value + "\n";
  };
  auto exact = [digits](const std::optional<std::string>& e) {
    return e ? Cut(*e, digits) : std::string("none: the x87 rejects this pattern");
  };
  line("input:", input);
  line("type:", RealTypeName[kind]);
  line("bytes:", ImageToHexAscii(kind, in.image) + "   in memory: " + MemoryOrder(kind, in.image));
  line("bits:", Bits(kind, f));
  std::string fields = "sign " + std::to_string(f.sign ? 1 : 0) + ", exponent field " +
                       std::to_string(f.exponentField) + " (unbiased " +
                       std::to_string(in.unbiasedExponent) + ")";
  if (!HasHiddenBit(kind)) fields += std::string(", integer bit ") + (f.integerBit ? "1" : "0");
  line("fields:", fields + ", fraction " + FractionHex(kind, f.fraction));
  std::string cls = InspectClassName(in.valueClass);
  if (in.nanPayload) cls += ", payload " + PayloadHex(kind, *in.nanPayload);
  if (in.indefinite) cls += ", the real indefinite";
  line("class:", cls + " (panel: " + WindowClassNames[static_cast<int>(in.windowClass) - 1] + ")");
  line("exact value:", exact(in.exact));
  line("window text:", ToUtf8(in.windowText));
  if (in.typed) {
    const TypedFacts& t = *in.typed;
    line("rounding:", std::string(t.rounding) + ", stored minus typed = " + t.errorUlps + " ulp");
    line("nearest:", ImageToHexAscii(kind, t.nearest) +
                         (t.nearestUlps == 0 ? std::string(", the stored value")
                                             : ", " + std::to_string(t.nearestUlps) +
                                                   " steps from the stored value"));
  }
  auto neighbour = [&](const char* label, const std::optional<Neighbour>& n) {
    // An absent neighbour gives no line at all, where NeighbourJson writes null.
    if (n) line(label, ImageToHexAscii(kind, n->image) + "   " + Cut(n->exact, digits));
  };
  neighbour("previous:", in.previous);
  neighbour("next:", in.next);
  if (in.ulp) line("ulp:", Cut(*in.ulp, digits));
  if (in.shortest) line("shortest:", ToUtf8(*in.shortest));
  return text;
}

}  // namespace mantika
