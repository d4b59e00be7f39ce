#include "inspection.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "big_uint.h"
#include "decimal_text.h"
#include "errors.h"
#include "exact_decimal.h"
#include "nearest_value.h"
#include "widening.h"

namespace mantika {

namespace {

using Key = __int128;

// The value as m * 2^e, for the patterns the x87 reads as numbers.
struct Magnitude {
  std::uint64_t m = 0;
  int e = 0;
};

std::optional<Magnitude> MagnitudeOf(RealKind kind, const RealFields& f) {
  switch (ClassOf(kind, f)) {
    case RealClass::Zero:
    case RealClass::Denormal:
    case RealClass::Normal:
    case RealClass::PseudoDenormal:
      break;
    default:
      return std::nullopt;
  }
  const int fractionBits = FractionBits(kind);
  Magnitude v{f.fraction, (f.exponentField == 0 ? 1 : static_cast<int>(f.exponentField)) -
                              Bias(kind) - fractionBits};
  const bool leadingOne = HasHiddenBit(kind) ? f.exponentField != 0 : f.integerBit;
  if (leadingOne) v.m |= std::uint64_t{1} << fractionBits;
  return v;
}

// Finite values and infinities in order: the key grows with the value. A pseudo-denormal has
// the key of the normal value it equals.
Key KeyOf(RealKind kind, const RealFields& f) {
  const std::uint32_t e = f.exponentField == 0 && f.integerBit ? 1 : f.exponentField;
  const Key magnitude = (Key{e} << FractionBits(kind)) | f.fraction;
  return f.sign ? -magnitude : magnitude;
}

// The pattern of a key; zero takes the sign of the side it is approached from. Nothing past
// the infinities.
std::optional<ByteImage> ImageOfKey(RealKind kind, Key key, bool negativeZero) {
  const Key magnitude = key < 0 ? -key : key;
  RealFields f;
  f.sign = key < 0 || (key == 0 && negativeZero);
  f.exponentField = static_cast<std::uint32_t>(magnitude >> FractionBits(kind));
  f.fraction = static_cast<std::uint64_t>(magnitude & ((Key{1} << FractionBits(kind)) - 1));
  const auto allOnes = static_cast<std::uint32_t>(AllOnesExponent(kind));
  if (magnitude >> FractionBits(kind) > allOnes ||
      (f.exponentField == allOnes && f.fraction != 0)) {
    return std::nullopt;
  }
  f.integerBit = !HasHiddenBit(kind) && f.exponentField != 0;
  return EncodeFields(kind, f);
}

std::string ExactText(RealKind kind, const ByteImage& image) {
  const RealFields f = DecodeFields(kind, image);
  const std::string sign = f.sign ? "-" : "";
  switch (ClassOf(kind, f)) {
    case RealClass::Infinity:
      return sign + "inf";
    case RealClass::QuietNaN:
    case RealClass::SignallingNaN:
      return "nan";
    default:
      break;
  }
  const Magnitude v = *MagnitudeOf(kind, f);
  return sign + ExactDecimal(v.m, v.e);
}

bool SameBytes(RealKind kind, const ByteImage& a, const ByteImage& b) {
  return std::memcmp(a.data(), b.data(), ByteSize(kind)) == 0;
}

// Whether the windows read the text back to exactly these bytes.
bool ReadsBack(RealKind kind, const ByteImage& image, const Text& text, char32_t mark) {
  const std::optional<ExtendedReal> value = ReadDecimalText(ToUtf8(text), mark);
  return value && !OverflowsKind(kind, *value) &&
         SameBytes(kind, NarrowToImage(kind, *value), image);
}

// "1999" + 1 = "2000"; "999" + 1 = "1000".
std::string Increment(std::string digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return digits;
    }
    digits[i] = '0';
  }
  return "1" + digits;
}

std::string WithoutTrailingZeros(std::string digits) {
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  return digits;
}

constexpr std::size_t ShortestLimit = 40;

// Try 1, 2, 3 ... significant digits: the texts of that length just below and just above
// the exact value; the first length at which one reads back wins, the nearer if both do.
std::optional<Text> Shortest(RealKind kind, const ByteImage& image, bool negative,
                             const std::string& exact, char32_t mark) {
  // exact = 0.significant * 10^k
  const std::size_t point = exact.find('.');
  std::string all = exact;
  if (point != std::string::npos) all.erase(point, 1);
  const std::size_t first = all.find_first_not_of('0');
  if (first == std::string::npos) return Text(negative ? U"-0" : U"0");
  const int k =
      static_cast<int>(point == std::string::npos ? exact.size() : point) - static_cast<int>(first);
  const std::string significant = all.substr(first);
  for (std::size_t length = 1; length <= std::min(significant.size(), ShortestLimit); ++length) {
    const std::string below = significant.substr(0, length);
    const Text belowText = DecimalLayout(negative, WithoutTrailingZeros(below), k, mark);
    const bool belowReads = ReadsBack(kind, image, belowText, mark);
    if (length == significant.size())
      return belowReads ? std::optional<Text>(belowText) : std::nullopt;
    std::string above = Increment(below);
    const int aboveK = above.size() > below.size() ? k + 1 : k;
    const Text aboveText = DecimalLayout(negative, WithoutTrailingZeros(above), aboveK, mark);
    const bool aboveReads = ReadsBack(kind, image, aboveText, mark);
    if (belowReads && aboveReads) {
      // The rest of the digits against one half of the last unit: above is nearer past it.
      const std::string rest = significant.substr(length);
      const bool aboveNearer =
          rest[0] > '5' || (rest[0] == '5' && rest.find_first_not_of('0', 1) != std::string::npos);
      return aboveNearer ? aboveText : belowText;
    }
    if (belowReads) return belowText;
    if (aboveReads) return aboveText;
  }
  return std::nullopt;
}

}  // namespace

Inspection InspectFields(RealKind kind, const ByteImage& image) {
  Inspection in;
  in.kind = kind;
  for (int i = 0; i < ByteSize(kind); ++i) in.image[i] = image[i];
  in.fields = DecodeFields(kind, in.image);
  const RealFields& f = in.fields;
  in.unbiasedExponent = (f.exponentField == 0 ? 1 : static_cast<int>(f.exponentField)) - Bias(kind);
  in.valueClass = ClassOf(kind, f);
  const std::uint64_t quietBit = QuietBit(kind);
  const bool nan = in.valueClass == RealClass::QuietNaN ||
                   in.valueClass == RealClass::SignallingNaN ||
                   in.valueClass == RealClass::PseudoNaN;
  if (nan) in.nanPayload = f.fraction & (quietBit - 1);
  in.indefinite = in.valueClass == RealClass::QuietNaN && f.sign && f.fraction == quietBit;
  in.windowClass = PanelClass(in.valueClass);
  return in;
}

Inspection InspectImage(RealKind kind, const ByteImage& image, char32_t decimalMark) {
  Inspection in = InspectFields(kind, image);
  const RealFields& f = in.fields;
  // A pseudo-NaN has a payload too, but the x87 rejects it like the other odd patterns.
  const bool nan =
      in.valueClass == RealClass::QuietNaN || in.valueClass == RealClass::SignallingNaN;
  try {
    in.windowText = RealToDecimalText(WidenImage(kind, in.image), decimalMark);
  } catch (const Exception& e) {
    in.windowText = ErrorBoxText(e.Message());
  }

  const std::optional<Magnitude> magnitude = MagnitudeOf(kind, f);
  const bool infinity = in.valueClass == RealClass::Infinity;
  if (!magnitude && !infinity && !nan) return in;  // the patterns the x87 rejects
  in.exact = ExactText(kind, in.image);
  if (nan) return in;

  const Key key = KeyOf(kind, f);
  auto neighbour = [&](Key k, bool negativeZero) -> std::optional<Neighbour> {
    const std::optional<ByteImage> n = ImageOfKey(kind, k, negativeZero);
    if (!n) return std::nullopt;
    return Neighbour{*n, ExactText(kind, *n)};
  };
  // From a zero either way is the smallest denormal; toward zero keeps the sign.
  in.previous = key == 0 ? neighbour(-1, true) : neighbour(key - 1, key < 0);
  in.next = key == 0 ? neighbour(1, false) : neighbour(key + 1, key < 0);
  if (in.valueClass == RealClass::Infinity) {
    (f.sign ? in.previous : in.next).reset();
    return in;
  }
  in.ulp = ExactDecimal(1, magnitude->e);
  if (in.valueClass != RealClass::PseudoDenormal) {
    in.shortest =
        Shortest(kind, in.image, f.sign, ExactDecimal(magnitude->m, magnitude->e), decimalMark);
  }
  return in;
}

namespace {

// Up to 20,000 significant digits are kept exactly; past them only whether any is not zero.
constexpr std::size_t KeptDigits = 20000;
// A typed number below 10^-6000 lies so far under every denormal that it is read as zero.
constexpr int FarBelow = -6000;

// The typed number: 0.digits * 10^k, the digits without leading or trailing zeros.
struct TypedNumber {
  bool negative = false;
  std::string digits;
  std::int64_t k = 0;
  bool more = false;  // nonzero digits past the kept ones
};

TypedNumber TypedNumberOf(std::string_view text, const ParsedDecimal& parts) {
  TypedNumber t;
  t.negative = parts.negative;
  // 0.(whole digits)(fraction digits) * 10^(whole count + exponent); each leading zero
  // left out moves the point one place.
  std::int64_t position = static_cast<std::int64_t>(parts.wholeEnd - parts.wholeBegin);
  auto take = [&](std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
      const char c = text[i];
      if (t.digits.empty() && c == '0') {
        --position;
        continue;
      }
      if (t.digits.size() < KeptDigits) {
        t.digits += c;
      } else if (c != '0') {
        t.more = true;
      }
    }
  };
  take(parts.wholeBegin, parts.wholeEnd);
  take(parts.fractionBegin, parts.fractionEnd);
  t.k = position + parts.exponent;
  while (!t.digits.empty() && t.digits.back() == '0') t.digits.pop_back();
  return t;
}

// A positive number given by its decimal logarithm, to 6 significant digits: d.ddddde±k.
std::string FromLog10(long double log10, bool negative) {
  long double exponent = std::floor(log10);
  long double mantissa = std::round(std::pow(10.0L, log10 - exponent) * 1e5L) / 1e5L;
  if (mantissa >= 10) {
    mantissa /= 10;
    exponent += 1;
  }
  char text[48];
  std::snprintf(text, sizeof text, "%s%.6Lge%+.0Lf", negative ? "-" : "", mantissa, exponent);
  return text;
}

// a / b to 6 significant digits, with the sign given.
std::string Ratio(const BigUint& a, const BigUint& b, bool negative) {
  if (a.IsZero()) return "0";
  int ae = 0, be = 0;
  const long double top = static_cast<long double>(a.TopBits(ae)) / b.TopBits(be);
  const int e2 = ae - be;
  char text[48];
  if (e2 > -16000 && e2 < 16000) {
    std::snprintf(text, sizeof text, "%s%.6Lg", negative ? "-" : "", std::ldexp(top, e2));
    return text;
  }
  // Beyond the range of extended: through the logarithm.
  return FromLog10(std::log10(top) + e2 * std::log10(2.0L), negative);
}

TypedFacts CompareTyped(const Inspection& stored, const TypedNumber& t) {
  const RealKind kind = stored.kind;
  TypedFacts facts;
  facts.nearest = NearestImage(kind, t.negative, t.digits, t.k, t.more);
  facts.nearestUlps = static_cast<std::int64_t>(KeyOf(kind, stored.fields) -
                                                KeyOf(kind, DecodeFields(kind, facts.nearest)));
  const Magnitude v = *MagnitudeOf(kind, stored.fields);
  if (t.digits.empty()) {  // zero is read exactly
    facts.errorUlps = "0";
    return facts;
  }
  const std::int64_t lead = t.k - 1;  // the typed number lies in [10^lead, 10^(lead+1))
  if (lead < FarBelow) {
    // Read as zero: the error is the typed number itself, far below one unit.
    facts.rounding = t.negative ? "up" : "down";
    facts.errorUlps = FromLog10(
        std::log10(std::stold("0." + t.digits.substr(0, 30))) + t.k - v.e * std::log10(2.0L),
        !t.negative);
    return facts;
  }
  // Both as whole numbers over one common scale 2^a * 10^b.
  const std::int64_t digitsExponent = t.k - static_cast<std::int64_t>(t.digits.size());
  const int a = v.e < 0 ? -v.e : 0;
  const int b = digitsExponent < 0 ? static_cast<int>(-digitsExponent) : 0;
  BigUint s(v.m), typed = BigUint::FromDecimalDigits(t.digits), unit(1);
  s.ShiftLeft(v.e + a);
  s.MulPow10(b);
  typed.MulPow10(static_cast<int>(digitsExponent + b));
  typed.ShiftLeft(a);
  unit.ShiftLeft(v.e + a);
  unit.MulPow10(b);
  int cmp = Compare(s, typed);
  if (cmp == 0 && t.more) cmp = -1;
  BigUint difference = cmp >= 0 ? s : typed;
  difference.Subtract(cmp >= 0 ? typed : s);
  // Magnitudes compared; for a negative number the larger magnitude is the smaller value.
  const bool storedAbove = t.negative ? cmp < 0 : cmp > 0;
  facts.rounding = cmp == 0 ? "exact" : storedAbove ? "up" : "down";
  facts.errorUlps = Ratio(difference, unit, cmp != 0 && !storedAbove);
  return facts;
}

}  // namespace

TypedInspection InspectTyped(RealKind kind, std::string_view text, char32_t decimalMark) {
  TypedInspection result;
  const std::optional<ParsedDecimal> parts = ParseDecimalText(text, decimalMark);
  const std::optional<ExtendedReal> value = ReadDecimalText(text, decimalMark);
  if (!parts || !value) return result;
  if (OverflowsKind(kind, *value)) {
    result.overflow = true;
    return result;
  }
  result.inspection = InspectImage(kind, NarrowToImage(kind, *value), decimalMark);
  result.inspection->typed = CompareTyped(*result.inspection, TypedNumberOf(text, *parts));
  return result;
}

}  // namespace mantika
