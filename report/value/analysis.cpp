/*
 * Breaks the bytes of a real into the texts and colours of a panel. AnalyseImage decodes the
 * fields, settles the class, and only then writes exponent and mantissa, since the class decides
 * whether they have a value and whether a hidden 1 is added. NaN and infinity end early with
 * question marks. PanelFields lists a finished view under fixed names without copying its texts.
 */
#include "analysis.h"

#include <array>

#include "hex_codec.h"
#include "real_bits.h"
#include "real_fields.h"

namespace mantika {

namespace {

// Sign and comma count too. Single's 24 digits fit on one line; double's 53 and a comma make 54
// characters, split as 40 and 14.
constexpr std::size_t FirstLineLength = 40;

// A bit number (0 to 79) as the decimal text of reals writes it: plain digits.
Text WholeNumberText(std::int32_t n) {
  const auto digit = [](std::int32_t d) { return static_cast<char32_t>(U'0' + d); };
  // Holds for two digits at most; from 100 on, n / 10 is no longer a digit.
  return n < 10 ? Text(1, digit(n)) : Text{digit(n / 10), digit(n % 10)};
}

// 2 hex digits for single, 4 for double and extended.
Text FieldHex(RealKind kind, std::uint32_t value) {
  if (kind == Single) return ByteToHex(static_cast<int>(value));
  // The high byte is written even when it is small: 1023 is 0x3FF and gives 03, then FF.
  return ByteToHex(static_cast<int>(value >> 8)) + ByteToHex(static_cast<int>(value & 0xFF));
}

// (mantissa bits + 7) div 8 bytes, most significant first, each followed by a blank.
Text MantissaBytesText(RealKind kind, std::uint64_t value) {
  // Rounded up to whole bytes: 23 bits take 3, 52 take 7, 64 take 8. The spare bits leave room for
  // the hidden 1 in single and double.
  const int bytes = (MantissaBits(kind) + 7) / 8;
  Text text;
  text.reserve(3 * static_cast<std::size_t>(bytes));
  for (int i = bytes - 1; i >= 0; --i) {
    text += ByteToHex(static_cast<int>((value >> (8 * i)) & 0xFF));
    text += U' ';
  }
  return text;
}

}  // namespace

const char* ValueClassName(ValueClass c) {
  static constexpr std::array<const char*, 5> Names = {"NaN", "Inf", "Norm", "Denorm", "Zero"};
  // Checks the number of names, not their order, which must follow ValueClass.
  static_assert(Names.size() == static_cast<std::size_t>(ValueClass::Zero) + 1);
  return Names[static_cast<std::size_t>(c)];
}

// Folds the finer classes into the panel's five; the pseudo classes and unnormals join the class
// they resemble.
ValueClass PanelClass(RealClass c) {
  switch (c) {
    case RealClass::Zero:
      return ValueClass::Zero;
    case RealClass::Denormal:
    case RealClass::PseudoDenormal:
      return ValueClass::Denorm;
    case RealClass::Normal:
    case RealClass::Unnormal:
      return ValueClass::Norm;
    case RealClass::Infinity:
    case RealClass::PseudoInfinity:
      return ValueClass::Inf;
    case RealClass::QuietNaN:
    case RealClass::SignallingNaN:
    case RealClass::PseudoNaN:
      break;
  }
  return ValueClass::NaN;
}

Text BinaryMantissaText(RealKind kind, bool sign, ValueClass valueClass,
                        std::uint64_t fullMantissa) {
  Text text = sign ? U"-" : U"";
  if (valueClass == ValueClass::Zero) return text + U"0,0";
  // The hidden bit counts as a digit where there is one: 24 digits for single, 53 for double, 64
  // for extended.
  const int n = HasHiddenBit(kind) ? MantissaBits(kind) + 1 : MantissaBits(kind);
  text.reserve(text.size() + static_cast<std::size_t>(n) + 2);
  // A denormal's digits all follow the mark; otherwise the first stands before it.
  if (valueClass == ValueClass::Denorm) text += U"0,";
  // From the highest digit down: 1.5 in single has the full mantissa C00000 and gives "1,1" and 22
  // zeros.
  for (int i = n - 1; i >= 0; --i) {
    text += ((fullMantissa >> i) & 1u) ? U'1' : U'0';
    if (i == n - 1 && valueClass != ValueClass::Denorm) text += U',';
  }
  return text;
}

Text BinaryExponentText(RealKind kind, ValueClass valueClass, std::int32_t unbiasedExponent) {
  if (valueClass == ValueClass::Zero) return U"0";
  const std::uint32_t magnitude =
      static_cast<std::uint32_t>(unbiasedExponent < 0 ? -unbiasedExponent : unbiasedExponent);
  Text digits;
  // Written at the full width of the field first, then stripped of leading zeros: −3 in single is
  // 00000011, then 11, then "- 11".
  for (int i = ExponentBits(kind) - 1; i >= 0; --i) digits += ((magnitude >> i) & 1u) ? U'1' : U'0';
  const std::size_t first = digits.find(U'1');
  digits = first == Text::npos ? Text(U"0") : digits.substr(first);
  return unbiasedExponent < 0 ? U"- " + digits : digits;
}

AnalysisView AnalyseImage(RealKind kind, const ByteImage& image) {
  AnalysisView view;
  view.typeName = FromUtf8(TypeName(kind));
  view.signBitNumber = WholeNumberText(BitCount(kind) - 1);
  view.exponentHighBitNumber = WholeNumberText(BitCount(kind) - 2);
  view.exponentLowBitNumber = WholeNumberText(MantissaBits(kind));
  view.mantissaHighBitNumber = WholeNumberText(MantissaBits(kind) - 1);
  view.integerBitMark = HasHiddenBit(kind) ? U"" : U"1";

  const RealFields fields = DecodeFields(kind, image);
  const bool sign = fields.sign;
  const std::uint32_t exponentField = fields.exponentField;
  const std::uint64_t mantissaField = MantissaField(kind, fields);
  view.signBit = sign ? U"1" : U"0";
  view.exponentField = FieldHex(kind, exponentField);
  view.mantissaField = MantissaBytesText(kind, mantissaField);

  view.valueClass = PanelClass(ClassOf(kind, fields));
  view.classColours.fill(clGray);
  // The class is also the index, so the colours stand in ValueClass order.
  view.classColours[static_cast<int>(view.valueClass)] = clGreen;
  view.sign = sign ? U"-" : U"+";
  view.freshnessColour = clGreen;
  view.freshnessHint = FreshHint;

  // Returns before the exponent's colour is set, so PanelFields gives no colour name.
  if (view.valueClass == ValueClass::NaN || view.valueClass == ValueClass::Inf) {
    view.unbiasedExponent = view.fullMantissa = view.binaryMantissa1 = view.binaryExponent = U"?";
    return view;
  }

  // The field is made signed before the bias is taken off, as the result may be negative: in
  // single, 127 gives 0 and 0 gives −127.
  const std::int32_t unbiased = static_cast<std::int32_t>(exponentField) - Bias(kind);
  // A zero gets no exponent text here, though its colour is still set below.
  if (view.valueClass != ValueClass::Zero) {
    const auto magnitude = static_cast<std::uint32_t>(unbiased < 0 ? -unbiased : unbiased);
    view.unbiasedExponent = (unbiased < 0 ? U"- " : U"") + FieldHex(kind, magnitude);
  }
  view.unbiasedExponentColour = unbiased < 0 ? clRed : clBlack;

  // Only a normal number has the hidden 1, and extended already holds its integer bit in the
  // field. For 1 in single the field 0 becomes 2^23, shown as 80 00 00.
  const std::uint64_t fullMantissa = HasHiddenBit(kind) && view.valueClass == ValueClass::Norm
                                         ? mantissaField + (std::uint64_t{1} << MantissaBits(kind))
                                         : mantissaField;
  view.fullMantissa = MantissaBytesText(kind, fullMantissa);

  const Text binary = BinaryMantissaText(kind, sign, view.valueClass, fullMantissa);
  view.binaryMantissa1 = binary.substr(0, FirstLineLength);
  view.binaryMantissa2 = binary.size() > FirstLineLength ? binary.substr(FirstLineLength) : U"";
  view.binaryExponent = BinaryExponentText(kind, view.valueClass, unbiased);
  return view;
}

namespace {

// No colour (NaN and Inf keep the label's colour) has no text.
const char* ColourName(const std::optional<Colour>& colour) {
  if (!colour) return nullptr;
  return *colour == clRed ? "red" : "black";
}

}  // namespace

std::array<PanelField, PanelFieldCount> PanelFields(const AnalysisView& v) {
  // Each row fills one of its two last places: a pointer to a text of the view, or a constant
  // name. The pointers lead into v, so the view must outlive the array and not be a temporary.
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
      {"class", nullptr, ValueClassName(v.valueClass)},
      {"sign", &v.sign, nullptr},
      {"unbiased_exponent", &v.unbiasedExponent, nullptr},
      {"unbiased_exponent_colour", nullptr, ColourName(v.unbiasedExponentColour)},
      {"full_mantissa", &v.fullMantissa, nullptr},
      {"binary_mantissa_1", &v.binaryMantissa1, nullptr},
      {"binary_mantissa_2", &v.binaryMantissa2, nullptr},
      {"binary_exponent", &v.binaryExponent, nullptr},
  }};
}

}  // namespace mantika
