#include "view_output.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace mantika {

namespace {

const char* ClassName(ValueClass c) {
  switch (c) {
    case ValueClass::NaN:
      return "NaN";
    case ValueClass::Inf:
      return "Inf";
    case ValueClass::Norm:
      return "Norm";
    case ValueClass::Denorm:
      return "Denorm";
    case ValueClass::Zero:
      break;
  }
  return "Zero";
}

// No colour (NaN and Inf keep the label's colour) has no text.
std::optional<std::string> ColourName(const std::optional<Colour>& colour) {
  if (!colour) return std::nullopt;
  return *colour == clRed ? "red" : "black";
}

// The fields in the order the panel shows them, with their texts.
std::vector<std::pair<const char*, std::optional<std::string>>> Fields(const AnalysisView& v) {
  return {
      {"type", ToUtf8(v.typeName)},
      {"sign_bit_number", ToUtf8(v.signBitNumber)},
      {"exponent_high_bit_number", ToUtf8(v.exponentHighBitNumber)},
      {"exponent_low_bit_number", ToUtf8(v.exponentLowBitNumber)},
      {"mantissa_high_bit_number", ToUtf8(v.mantissaHighBitNumber)},
      {"integer_bit_mark", ToUtf8(v.integerBitMark)},
      {"sign_bit", ToUtf8(v.signBit)},
      {"exponent_field", ToUtf8(v.exponentField)},
      {"mantissa_field", ToUtf8(v.mantissaField)},
      {"class", ClassName(v.valueClass)},
      {"sign", ToUtf8(v.sign)},
      {"unbiased_exponent", ToUtf8(v.unbiasedExponent)},
      {"unbiased_exponent_colour", ColourName(v.unbiasedExponentColour)},
      {"full_mantissa", ToUtf8(v.fullMantissa)},
      {"binary_mantissa_1", ToUtf8(v.binaryMantissa1)},
      {"binary_mantissa_2", ToUtf8(v.binaryMantissa2)},
      {"binary_exponent", ToUtf8(v.binaryExponent)},
  };
}

}  // namespace

std::string JsonString(const std::string& utf8) {
  std::string out = "\"";
  for (unsigned char c : utf8) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

std::string AnalysisLines(const AnalysisView& view) {
  std::string out;
  for (const auto& [label, value] : Fields(view)) {
    out += std::string(label) + ": " + value.value_or("none") + "\n";
  }
  return out + "\n";
}

std::string AnalysisJson(const AnalysisView& view) {
  std::string out = "{";
  const char* separator = "";
  for (const auto& [label, value] : Fields(view)) {
    out += separator + JsonString(label) + ": " + (value ? JsonString(*value) : "null");
    separator = ", ";
  }
  return out + "}";
}

}  // namespace mantika
