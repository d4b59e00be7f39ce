// Takes the bytes of a value apart: every text and colour of the analysis panel for one
// real type and one byte image. Reads nothing but its arguments and the real-type table.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "colours.h"
#include "real_class.h"
#include "real_format.h"
#include "text.h"

namespace mantika {

// The panel's five classes, in the order of its indicators (classColours is indexed by it).
enum class ValueClass { NaN, Inf, Norm, Denorm, Zero };
inline constexpr int ValueClassCount = 5;
// "NaN", "Inf", "Norm", "Denorm", "Zero".
const char* ValueClassName(ValueClass c);

struct AnalysisView {
  Text typeName;               // Label_typ
  Text signBitNumber;          // Label7
  Text exponentHighBitNumber;  // Label6
  Text exponentLowBitNumber;   // Label5
  Text mantissaHighBitNumber;  // Label4
  Text integerBitMark;         // Label_hid1
  Text signBit;                // Label12
  Text exponentField;          // Label13
  Text mantissaField;          // Label14
  ValueClass valueClass = ValueClass::Zero;
  std::array<Colour, ValueClassCount> classColours{};  // brushes of Shape4 .. Shape8
  Text sign;                                           // Label22
  Text unbiasedExponent;                               // Label20
  std::optional<Colour> unbiasedExponentColour;        // font of Label20; none: keep it
  Text fullMantissa;                                   // Label21
  Text binaryMantissa1;                                // bin1
  Text binaryMantissa2;                                // bin2
  Text binaryExponent;                                 // bin3
  Colour freshnessColour = clGreen;                    // brush of correct
  Text freshnessHint;                                  // hint of correct
};

inline const Text FreshHint = U"данные анализа актуальны";
inline const Text StaleHint = U"данные анализа устарели";

// The indicator a class lights: the panel does not look at extended's integer bit, so the
// odd extended patterns light the indicator of the pattern they resemble.
ValueClass PanelClass(RealClass c);

Text BinaryMantissaText(RealKind kind, bool sign, ValueClass valueClass,
                        std::uint64_t fullMantissa);

Text BinaryExponentText(RealKind kind, ValueClass valueClass, std::int32_t unbiasedExponent);

AnalysisView AnalyseImage(RealKind kind, const ByteImage& image);

// One field of the panel as the command line and the page name it: a window text, an ASCII
// text, or neither (none).
struct PanelField {
  const char* name;
  const Text* text;
  const char* ascii;
};
inline constexpr int PanelFieldCount = 17;
// The fields in the order the panel shows them; they point into the view.
std::array<PanelField, PanelFieldCount> PanelFields(const AnalysisView& view);

}  // namespace mantika
