#include "decimal_text.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>

#include "decimal_digits.h"
#include "errors.h"
#include "real_bits.h"
#include "real_class.h"
#include "real_fields.h"
#include "widening.h"

namespace mantika {

char32_t DecimalMarkFromSeparator(const Text& separator) {
  return separator.empty() ? U'.' : separator.front();
}

namespace {

template <typename Char>
bool IsDigit(Char ch) {
  return ch >= '0' && ch <= '9';
}

#include "power_table.inc"

// The scaling steps use 10^k for k = 0 to 31, the multiples of 32 up to 480 and the
// multiples of 512 up to 4608: 56 values, from the generated table (the tests hold each
// against the reading of "1Ek" and the C library's).
constexpr int SmallPowers = 32, MiddleStep = 32, MiddlePowers = 16, LargeStep = 512,
              LargePowers = 10;
static_assert(std::size(ExtendedPowers) == SmallPowers + (MiddlePowers - 1) + (LargePowers - 1));

struct PowerTable {
  std::array<ExtendedReal, SmallPowers> small{};
  std::array<ExtendedReal, MiddlePowers> middle{};
  std::array<ExtendedReal, LargePowers> large{};
};

ExtendedReal FromPower(const ExtendedPower& p) {
  ByteImage image{};
  for (int i = 0; i < 8; ++i)
    image[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(p.significand >> (8 * i));
  const int field = p.binaryExponent + 63 + Bias(Extended);
  image[8] = static_cast<std::uint8_t>(field);
  image[9] = static_cast<std::uint8_t>(field >> 8);
  return ExtendedFromImage(image);
}

PowerTable MakePowerTable() {
  PowerTable table;
  std::size_t at = 0;
  for (ExtendedReal& p : table.small) p = FromPower(ExtendedPowers[at++]);
  table.middle[0] = table.small[0];
  for (int i = 1; i < MiddlePowers; ++i)
    table.middle[static_cast<std::size_t>(i)] = FromPower(ExtendedPowers[at++]);
  table.large[0] = table.small[0];
  for (int i = 1; i < LargePowers; ++i)
    table.large[static_cast<std::size_t>(i)] = FromPower(ExtendedPowers[at++]);
  return table;
}

}  // namespace

ExtendedReal ExtendedPowerOfTen(int k) {
  static const PowerTable table = MakePowerTable();
  assert(k >= 0 && k <= LargeStep * (LargePowers - 1));
  if (k < SmallPowers) return table.small[k];
  if (k % LargeStep == 0) return table.large[k / LargeStep];
  assert(k % MiddleStep == 0 && k / MiddleStep < MiddlePowers);
  return table.middle[k / MiddleStep];
}

ScaleFactors ScaleFactorsOf(int n) {
  const int m = n < 0 ? -n : n;
  assert(m < LargeStep * LargePowers);
  ScaleFactors f;
  f.powers[f.count++] = m % SmallPowers;
  if (const int middle = MiddleStep * ((m / MiddleStep) % MiddlePowers))
    f.powers[f.count++] = middle;
  if (const int large = LargeStep * (m / LargeStep)) f.powers[f.count++] = large;
  return f;
}

ExtendedReal ScaleByPowerOfTen(ExtendedReal value, int n, bool* overflowed) {
  const ScaleFactors factors = ScaleFactorsOf(n);
  for (int i = 0; i < factors.count; ++i) {
    const ExtendedReal p = ExtendedPowerOfTen(factors.powers[i]);
    value = n > 0 ? value * p : value / p;
    if (overflowed && IsInfinite(value)) *overflowed = true;
  }
  return value;
}

namespace {

// The parsing of both kinds of text: UTF-8, where the mark may take several bytes, and a
// window's text of code points. Every other character it accepts is ASCII.
template <typename Char>
std::optional<ParsedDecimal> Parse(std::basic_string_view<Char> text,
                                   std::basic_string_view<Char> markBytes,
                                   ExponentDigits rule = ExponentDigits::WindowsRule) {
  ParsedDecimal parts;
  const std::size_t size = text.size();
  std::size_t pos = 0;
  while (pos < size && text[pos] == ' ') ++pos;
  if (pos < size && (text[pos] == '+' || text[pos] == '-')) parts.negative = text[pos++] == '-';

  parts.wholeBegin = pos;
  while (pos < size && IsDigit(text[pos])) ++pos;
  parts.wholeEnd = parts.fractionBegin = parts.fractionEnd = pos;
  bool hasMark = false;
  // (A one-byte mark, the usual one, compared as a character.)
  if (markBytes.size() == 1 ? pos < size && text[pos] == markBytes[0]
                            : text.compare(pos, markBytes.size(), markBytes) == 0) {
    hasMark = true;
    parts.fractionBegin = pos += markBytes.size();
    while (pos < size && IsDigit(text[pos])) ++pos;
    parts.fractionEnd = pos;
  }
  if (parts.wholeEnd == parts.wholeBegin && !hasMark) return std::nullopt;

  if (pos < size && (text[pos] == 'E' || text[pos] == 'e')) {
    ++pos;
    bool negativeExponent = false;
    if (pos < size && (text[pos] == '+' || text[pos] == '-')) {
      negativeExponent = text[pos++] == '-';
    }
    parts.exponentBegin = pos;
    if (rule == ExponentDigits::WindowsRule) {
      // Digits are read only while the exponent is below 500; a digit after that is left
      // unread and makes the text invalid.
      while (pos < size && IsDigit(text[pos]) && parts.exponent < 500) {
        parts.exponent = parts.exponent * 10 + (text[pos++] - '0');
      }
    } else {
      while (pos < size && IsDigit(text[pos])) {
        const int digit = text[pos++] - '0';
        parts.exponent = parts.exponent >= ExponentCap / 10
                             ? ExponentCap
                             : std::min(parts.exponent * 10 + digit, ExponentCap);
      }
    }
    parts.exponentEnd = pos;
    if (negativeExponent) parts.exponent = -parts.exponent;
  }
  while (pos < size && text[pos] == ' ') ++pos;
  if (pos != size) return std::nullopt;
  return parts;
}

// The digits of parsed text summed as a whole number, rounding at every step; nothing when
// the sum overflows.
template <typename Char>
std::optional<ExtendedReal> SumOfDigits(std::basic_string_view<Char> text,
                                        const ParsedDecimal& parts) {
  const ExtendedReal ten = ExtendedFromInt(10);
  ExtendedReal acc{};
  // While the sum fits a 64-bit integer every step is exact in extended too (the sum stays
  // below 2^64), so the first digits (18, and a 19th where it fits) are summed as an integer
  // and only the rest in extended, each step rounded.
  constexpr std::int64_t Largest = std::numeric_limits<std::int64_t>::max();
  std::int64_t exact = 0;
  bool wide = false;
  auto addDigits = [&](std::size_t begin, std::size_t end) {
    // While the sum is zero, a zero digit leaves it exactly so: skipping them keeps long
    // runs of leading zeros cheap.
    if (!wide && exact == 0) {
      while (begin < end && text[begin] == '0') ++begin;
    }
    for (std::size_t i = begin; i < end; ++i) {
      const int digit = static_cast<int>(text[i] - '0');
      if (!wide) {
        if (exact <= (Largest - digit) / 10) {
          exact = exact * 10 + digit;
          continue;
        }
        acc = ExtendedFromInt(exact);
        wide = true;
      }
      acc = acc * ten;
      acc = acc + ExtendedFromInt(digit);
      if (IsInfinite(acc)) return false;
    }
    return true;
  };
  if (!addDigits(parts.wholeBegin, parts.wholeEnd) ||
      !addDigits(parts.fractionBegin, parts.fractionEnd)) {
    return std::nullopt;
  }
  return wide ? acc : ExtendedFromInt(exact);
}

// The power of ten the sum is scaled by.
std::int64_t ScaleOf(const ParsedDecimal& parts) {
  return parts.exponent - static_cast<std::int64_t>(parts.fractionEnd - parts.fractionBegin);
}

// The value of parsed text: the digits summed, then scaled, rounding at every step.
template <typename Char>
std::optional<ExtendedReal> ValueOf(std::basic_string_view<Char> text, const ParsedDecimal& parts) {
  std::optional<ExtendedReal> acc = SumOfDigits(text, parts);
  if (!acc) return std::nullopt;
  const std::int64_t n = ScaleOf(parts);
  if (n <= ScaleTakenAsZero) {
    acc = ExtendedReal{};
  } else if (n != 0) {
    bool overflowed = false;
    acc = ScaleByPowerOfTen(*acc, static_cast<int>(n), &overflowed);
    if (overflowed) return std::nullopt;
  }
  return parts.negative ? -*acc : *acc;
}

template <typename Char>
std::optional<ExtendedReal> ReadDecimal(std::basic_string_view<Char> text,
                                        std::basic_string_view<Char> markBytes) {
  const std::optional<ParsedDecimal> parts = Parse(text, markBytes);
  if (!parts) return std::nullopt;
  return ValueOf(text, *parts);
}

}  // namespace

std::optional<ParsedDecimal> ParseDecimalText(std::string_view text, char32_t decimalMark,
                                              ExponentDigits rule) {
  char mark[4];
  return Parse(text, std::string_view(mark, EncodeUtf8(decimalMark, mark)), rule);
}

std::optional<ExtendedReal> WindowsValueOf(std::string_view text, const ParsedDecimal& parts) {
  return ValueOf(text, parts);
}

std::optional<ExtendedReal> WindowsValueOf(std::u32string_view text, const ParsedDecimal& parts) {
  return ValueOf(text, parts);
}

std::optional<ParsedDecimal> ParseDecimalText(std::u32string_view text, char32_t decimalMark) {
  return Parse(text, std::u32string_view(&decimalMark, 1));
}

std::optional<ExtendedReal> ReadDecimalText(std::string_view text, char32_t decimalMark) {
  char mark[4];
  return ReadDecimal(text, std::string_view(mark, EncodeUtf8(decimalMark, mark)));
}

std::optional<std::vector<ReadingStep>> DecimalReadingSteps(std::string_view text,
                                                            char32_t decimalMark) {
  const std::optional<ParsedDecimal> parts = ParseDecimalText(text, decimalMark);
  if (!parts) return std::nullopt;
  const std::optional<ExtendedReal> sum = SumOfDigits(text, *parts);
  if (!sum) return std::nullopt;
  std::vector<ReadingStep> steps{{ReadingStep::Sum, 0, *sum}};
  ExtendedReal value = *sum;
  const std::int64_t n = ScaleOf(*parts);
  if (n <= ScaleTakenAsZero) {
    value = ExtendedReal{};
    steps.push_back({ReadingStep::BelowRange, 0, value});
  } else if (n != 0) {
    const ScaleFactors factors = ScaleFactorsOf(static_cast<int>(n));
    for (int i = 0; i < factors.count; ++i) {
      const ExtendedReal p = ExtendedPowerOfTen(factors.powers[i]);
      value = n > 0 ? value * p : value / p;
      if (IsInfinite(value)) return std::nullopt;
      steps.push_back(
          {n > 0 ? ReadingStep::Multiply : ReadingStep::Divide, factors.powers[i], value});
    }
  }
  if (parts->negative) steps.push_back({ReadingStep::Negate, 0, value = -value});
  return steps;
}

ExtendedReal DecimalTextToReal(const Text& text, char32_t decimalMark) {
  if (const std::optional<ExtendedReal> value =
          ReadDecimal(std::u32string_view(text), std::u32string_view(&decimalMark, 1))) {
    return *value;
  }
  throw NotAValue(text);
}

namespace {

// The layout into either kind of text: code points, or UTF-8 with the mark encoded.
template <typename String>
void Layout(String& out, bool negative, const std::string& digits, int k, char32_t decimalMark) {
  assert(!digits.empty());
  out.clear();
  out.reserve(digits.size() + 8 + static_cast<std::size_t>(k > 0 ? k : -k));
  const auto mark = [&] {
    if constexpr (std::is_same_v<String, Text>) {
      out += decimalMark;
    } else {
      char bytes[4];
      out.append(bytes, static_cast<std::size_t>(EncodeUtf8(decimalMark, bytes)));
    }
  };
  auto append = [&out](std::string_view ascii) {
    for (char c : ascii) out += static_cast<typename String::value_type>(c);
  };
  if (negative) out += '-';
  const int count = static_cast<int>(digits.size());
  if (k > 15 || k < -3) {
    out += static_cast<typename String::value_type>(digits[0]);
    if (count > 1) {
      mark();
      append(std::string_view(digits).substr(1));
    }
    out += 'E';
    append(std::to_string(k - 1));
  } else if (k >= 1) {
    append(std::string_view(digits).substr(0, static_cast<std::size_t>(std::min(count, k))));
    if (count < k) out.append(static_cast<std::size_t>(k - count), '0');
    if (count > k) {
      mark();
      append(std::string_view(digits).substr(static_cast<std::size_t>(k)));
    }
  } else {
    out += '0';
    mark();
    out.append(static_cast<std::size_t>(-k), '0');
    append(digits);
  }
}

}  // namespace

Text DecimalLayout(bool negative, const std::string& digits, int k, char32_t decimalMark) {
  Text out;
  Layout(out, negative, digits, k, decimalMark);
  return out;
}

void LayOutDecimal(std::string& out, bool negative, const std::string& digits, int k,
                   char32_t decimalMark) {
  Layout(out, negative, digits, k, decimalMark);
}

Text RealToDecimalText(const ByteImage& image, char32_t decimalMark) {
  std::optional<Text> text = DecimalTextIfValid(Extended, image, decimalMark);
  if (!text) throw EInvalidOp();
  return std::move(*text);
}

std::optional<Text> DecimalTextIfValid(RealKind kind, const ByteImage& typed,
                                       char32_t decimalMark) {
  // A single or double signalling NaN cannot even be loaded.
  if (kind != Extended && ClassOf(kind, DecodeFields(kind, typed)) == RealClass::SignallingNaN) {
    return std::nullopt;
  }
  const ByteImage image = WidenImage(kind, typed);
  const RealFields fields = DecodeFields(Extended, image);
  const int e = static_cast<int>(fields.exponentField);
  if (e == 0) return U"0";
  if (e == AllOnesExponent(Extended))
    return fields.fraction == 0 && fields.integerBit ? U"INF" : U"NAN";
  if (!fields.integerBit) return std::nullopt;  // an unnormal
  const std::uint64_t m = MantissaField(Extended, fields);

  // |x| = m * 2^binaryExponent lies in [10^(K-1), 10^K); its 18 leading digits, rounded
  // to nearest with ties to even.
  const RoundedDigits leading = LeadingDigits18(m, e - Bias(Extended) - 63);
  std::uint64_t d = leading.digits;
  int k = leading.exponent + 18;
  constexpr std::uint64_t e17 = 100000000000000000ULL;
  if (d == 10 * e17) {
    d = e17;
    ++k;
  }

  // Shorten to 15 digits; a 16th digit of 5 or more rounds up whatever follows.
  std::uint64_t d15 = d / 1000;
  if ((d / 100) % 10 >= 5) ++d15;
  std::string digits;
  if (d15 == 1000000000000000ULL) {
    digits = "1";
    ++k;
  } else {
    digits = std::to_string(d15);
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  return DecimalLayout(fields.sign, digits, k, decimalMark);
}

Text ImageToDecimalText(RealKind kind, const ByteImage& image, char32_t decimalMark) {
  std::optional<Text> text = DecimalTextIfValid(kind, image, decimalMark);
  if (!text) throw EInvalidOp();
  return std::move(*text);
}

}  // namespace mantika
