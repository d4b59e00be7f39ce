/*
 * Writes the analysis panel, held in an AnalysisView, as text lines or as one JSON object. Both
 * writers walk the table that Fields builds, so they give the same fields in the same order and
 * differ only in how a value is put down. Texts are code points and become UTF-8 on the way out;
 * JsonString offers the JSON escaping for UTF-8 input as well.
 */
#include "view_output.h"

#include <algorithm>
#include <array>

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
const char* ColourName(const std::optional<Colour>& colour) {
  // The null pointer travels in Field::ascii and comes out as none in the lines and null in the
  // JSON.
  if (!colour) return nullptr;
  return *colour == clRed ? "red" : "black";
}

// One field of the panel: its label and either a window text, an ASCII text or none.
struct Field {
  const char* label;
  // Points into the AnalysisView given to Fields, so that view must outlive the array.
  const Text* text;
  const char* ascii;
};

// The fields in the order the panel shows them.
std::array<Field, 17> Fields(const AnalysisView& v) {
  // With fewer rows than the array's 17 this would still compile, leaving a Field with a null
  // label that the writers would then read.
  return {{
      {"type", &v.typeName, nullptr},
      {"sign_bit_number", &v.signBitNumber, nullptr},
      {"exponent_high_bit_number", &v.exponentHighBitNumber, nullptr},
      {"exponent_low_bit_number", &v.exponentLowBitNumber, nullptr},
      {"mantissa_high_bit_number", &v.mantissaHighBitNumber, nullptr},
      {"integer_bit_mark", &v.integerBitMark, nullptr},
      {"sign_bit", &v.signBit, nullptr},
      {"exponent_field", &v.exponentField, nullptr},
      {"mantissa_field", &v.mantissaField, nullptr},
      {"class", nullptr, ClassName(v.valueClass)},
      {"sign", &v.sign, nullptr},
      {"unbiased_exponent", &v.unbiasedExponent, nullptr},
      {"unbiased_exponent_colour", nullptr, ColourName(v.unbiasedExponentColour)},
      {"full_mantissa", &v.fullMantissa, nullptr},
      {"binary_mantissa_1", &v.binaryMantissa1, nullptr},
      {"binary_mantissa_2", &v.binaryMantissa2, nullptr},
      {"binary_exponent", &v.binaryExponent, nullptr},
  }};
}

void AppendText(std::string& out, const Text& text) {
  char bytes[4];
  for (char32_t ch : text) out.append(bytes, EncodeUtf8(ch, bytes));
}

// A JSON string of code points: quotes, backslashes and control characters escaped.
void AppendJsonText(std::string& out, const Text& text) {
  // At most 6 bytes a character (\u00XX), written in place.
  const std::size_t start = out.size();
  // Sized once for the worst case and the two quotes, so p stays valid; nothing in the loop may
  // make out grow.
  out.resize(start + 6 * text.size() + 2);
  char* p = out.data() + start;
  *p++ = '"';
  for (char32_t ch : text) {
    if (ch >= 0x20 && ch < 0x80 && ch != U'"' && ch != U'\\') {
      *p++ = static_cast<char>(ch);
    } else if (ch == U'"' || ch == U'\\') {
      *p++ = '\\';
      *p++ = static_cast<char>(ch);
    } else if (ch < 0x20) {
      static constexpr char hex[] = "0123456789abcdef";
      const char escaped[6] = {'\\', 'u', '0', '0', hex[ch >> 4], hex[ch & 15]};
      p = std::copy(escaped, escaped + 6, p);
    } else {
      // A UTF-8 sequence takes at most four bytes, within the six set aside.
      p += EncodeUtf8(ch, p);
    }
  }
  *p++ = '"';
  // Drops the unused tail; the difference also counts what out held before the call.
  out.resize(static_cast<std::size_t>(p - out.data()));
}

}  // namespace

std::string JsonString(const std::string& utf8) {
  std::string out;
  AppendJsonText(out, FromUtf8(utf8));
  return out;
}

std::string AnalysisLines(const AnalysisView& view) {
  std::string out;
  for (const Field& f : Fields(view)) {
    out += f.label;
    out += ": ";
    if (f.text) {
      AppendText(out, *f.text);
    } else {
      out += f.ascii ? f.ascii : "none";
    }
    out += '\n';
  }
  return out + "\n";
}

std::string AnalysisJson(const AnalysisView& view) {
  std::string out;
  out.reserve(640);
  out += '{';
  for (const Field& f : Fields(view)) {
    // Before the first field only the brace has been written, so a length of 1 means no comma.
    if (out.size() > 1) out += ", ";
    out += '"';
    out += f.label;
    out += "\": ";
    if (f.text) {
      AppendJsonText(out, *f.text);
    } else if (f.ascii) {
      out += '"';
      out += f.ascii;
      out += '"';
    } else {
      out += "null";
    }
  }
  out += '}';
  return out;
}

}  // namespace mantika
