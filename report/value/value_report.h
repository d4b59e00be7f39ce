// What `mantika inspect` finds out about the bytes of one value of one real type: the fields
// and the class (as the x87 sees them, for its types), the exact value, the neighbours, the
// shortest text that reads back to the same bytes (through the windows' reading for their
// types, correctly rounded for the others), and for a typed number how the reading rounded
// it. Exact values come from integer arithmetic on the fields.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "analysis.h"
#include "real_class.h"
#include "real_fields.h"
#include "real_format.h"
#include "rounding.h"
#include "text.h"

namespace mantika {

struct Neighbour {
  ByteImage image{};
  std::string exact;
};

// How the reading of a typed number compares with the number itself.
struct TypedFacts {
  // Where the stored value lies against the typed one, by value: Exact, Up (above) or Down.
  Rounding rounding = Rounding::Exact;
  // (stored - typed) / ulp, up to 6 significant digits; none when an overflow stored no number
  std::optional<std::string> errorUlps;
  ByteImage nearest{};  // the value of the type nearest to it, ties to even
  // Steps from nearest to the stored value, signed: for the windows' reading, and for a
  // reading in a rounding mode; not for the other types read to nearest, ties to even.
  std::optional<std::int64_t> nearestUlps;
  // The mode the text was read in, correctly rounded; none: as the windows read it (their
  // types) or to nearest, ties to even (the others).
  std::optional<RoundingMode> mode;
};

struct Inspection {
  RealKind kind = Single;
  ByteImage image{};
  RealFields fields;
  int unbiasedExponent = 0;  // 1 - bias for exponent field 0
  RealClass valueClass = RealClass::Zero;
  std::optional<U128> nanPayload;  // the fraction bits below the quiet bit
  bool indefinite = false;
  // What the windows show, for their types only.
  std::optional<ValueClass> windowClass;
  std::optional<std::string> exact;  // null for the patterns the x87 rejects
  std::optional<Text> windowText;    // the decimal box, or the error box's text
  std::optional<Neighbour> previous, next;
  std::optional<std::string> ulp;
  std::optional<Text> shortest;
  std::optional<TypedFacts> typed;
};

// Everything.
Inspection InspectImage(RealKind kind, const ByteImage& image, char32_t decimalMark);
// Only the fields, the class and the panel's class, which cost next to nothing.
Inspection InspectFields(RealKind kind, const ByteImage& image);
// The fields and the exact value, as InspectImage gives them, without the neighbours, the ulp
// and the shortest text.
Inspection InspectValue(RealKind kind, const ByteImage& image);

// The fields, the exact value and the shortest text, as InspectImage gives them, without
// the neighbours, the ulp and the window's text.
Inspection InspectShortest(RealKind kind, const ByteImage& image, char32_t decimalMark);

// The decimal text of a value for a format without a window (to-dec, the page's box): the
// exact value where it has at most ceil(1 + p log10 2) significant digits (p the precision:
// so few that the text alone tells every value of the format apart), laid out as the windows
// lay out numbers; else the shortest text that reads back. Nothing for an infinity or a NaN.
struct ValueText {
  Text text;
  bool exact = false;
};
std::optional<ValueText> ValueTextOf(const Inspection& shortest, char32_t decimalMark);

// A decimal text (UTF-8) read into the kind, as the windows read it for their types and
// correctly rounded for the others: the inspection of the stored value with the typed facts;
// nothing when the windows reject the text, or when the value overflows one of their types
// (the other types overflow as their rounding says).
struct TypedInspection {
  std::optional<Inspection> inspection;
  bool overflow = false;
  bool notInScale = false;  // zero or a negative number for a scale (e8m0)
};
// With a rounding mode, every type reads the text correctly rounded in it.
TypedInspection InspectTyped(RealKind kind, std::string_view text, char32_t decimalMark,
                             std::optional<RoundingMode> mode = std::nullopt);

}  // namespace mantika
