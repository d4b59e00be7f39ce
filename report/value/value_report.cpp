#include "value_report.h"

#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "big_uint.h"
#include "decimal_reading.h"
#include "decimal_text.h"
#include "errors.h"
#include "exact_decimal.h"
#include "log_estimate.h"
#include "nearest_value.h"
#include "ratio_text.h"
#include "shortest_text.h"
#include "typed_number.h"
#include "ulp_error.h"

namespace mantika {

namespace {

using Key = OrderedKey;

// The pattern of a key; zero takes the sign of the side it is approached from. Nothing past
// the infinities.
std::optional<ByteImage> ImageOfKey(RealKind kind, Key key, bool negativeZero) {
  const Key magnitude = key < 0 ? -key : key;
  if (key < 0 && !HasSignBit(kind)) return std::nullopt;
  RealFields f;
  // Where -0 is the NaN (fnuz), the zero next to a negative value is +0.
  f.sign = key < 0 || (key == 0 && negativeZero && HasNegativeZero(kind));
  if (magnitude >> FractionBits(kind) > AllOnesExponent(kind)) return std::nullopt;
  f.exponentField = static_cast<std::uint32_t>(magnitude >> FractionBits(kind));
  f.fraction = static_cast<U128>(magnitude & ((Key{1} << FractionBits(kind)) - 1));
  f.integerBit = !HasHiddenBit(kind) && f.exponentField != 0;
  switch (ClassOf(kind, f)) {
    case RealClass::Zero:
    case RealClass::Denormal:
    case RealClass::Normal:
    case RealClass::Infinity:
      return EncodeFields(kind, f);
    default:
      return std::nullopt;  // past the largest value: a NaN
  }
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

}  // namespace

Inspection InspectFields(RealKind kind, const ByteImage& image) {
  Inspection in;
  in.kind = kind;
  for (int i = 0; i < ByteSize(kind); ++i) in.image[i] = image[i];
  in.fields = DecodeFields(kind, in.image);
  const RealFields& f = in.fields;
  in.unbiasedExponent =
      (f.exponentField == 0 && HasDenormals(kind) ? 1 : static_cast<int>(f.exponentField)) -
      Bias(kind);
  in.valueClass = ClassOf(kind, f);
  // Only a format with infinities has two kinds of NaN, and a fraction for the quiet bit.
  const U128 quietBit = HasInfinity(kind) ? QuietBit(kind) : 0;
  const bool nan = in.valueClass == RealClass::QuietNaN ||
                   in.valueClass == RealClass::SignallingNaN ||
                   in.valueClass == RealClass::PseudoNaN;
  // A type whose only NaN is one pattern carries no payload.
  if (nan && TopExponentOf(kind) == TopExponent::Specials)
    in.nanPayload = f.fraction & (quietBit - 1);
  in.indefinite =
      IsX87(kind) && in.valueClass == RealClass::QuietNaN && f.sign && f.fraction == quietBit;
  if (IsX87(kind)) in.windowClass = PanelClass(in.valueClass);
  return in;
}

Inspection InspectValue(RealKind kind, const ByteImage& image) {
  Inspection in = InspectFields(kind, image);
  // A pseudo-NaN has a payload too, but the x87 rejects it like the other odd patterns.
  if (MagnitudeOf(kind, in.fields) || in.valueClass == RealClass::Infinity ||
      in.valueClass == RealClass::QuietNaN || in.valueClass == RealClass::SignallingNaN) {
    in.exact = ExactText(kind, in.image);
  }
  return in;
}

namespace {

// The inspection of the bytes; `own`, when given, the digits of the typed text they were read
// from, which bound the shortest text's length.
Inspection Inspect(RealKind kind, const ByteImage& image, char32_t decimalMark,
                   std::size_t shortestLimit, const DecimalDigits* own) {
  Inspection in = InspectValue(kind, image);
  const RealFields& f = in.fields;
  if (IsX87(kind)) {
    const std::optional<Text> text = DecimalTextIfValid(kind, in.image, decimalMark);
    in.windowText = text ? *text : ErrorBoxText(EInvalidOp().Message());
  }
  // The patterns the x87 rejects have no value; a NaN has no neighbours.
  if (!in.exact || in.valueClass == RealClass::QuietNaN ||
      in.valueClass == RealClass::SignallingNaN) {
    return in;
  }
  const std::optional<Magnitude> magnitude = MagnitudeOf(kind, f);

  const Key key = OrderKey(kind, f);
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
  if (magnitude->m == 0) {
    in.shortest = Text(f.sign ? U"-0" : U"0");
  } else if (in.valueClass != RealClass::PseudoDenormal) {
    in.shortest = ShortestText(kind, in.image, f.sign, ExactDecimal(magnitude->m, magnitude->e),
                               magnitude->e, decimalMark, shortestLimit, own);
  }
  return in;
}

}  // namespace

Inspection InspectImage(RealKind kind, const ByteImage& image, char32_t decimalMark) {
  return Inspect(kind, image, decimalMark, ShortestLimit, nullptr);
}

Inspection InspectShortest(RealKind kind, const ByteImage& image, char32_t decimalMark) {
  Inspection in = InspectValue(kind, image);
  const std::optional<Magnitude> magnitude = MagnitudeOf(kind, in.fields);
  if (!magnitude) return in;
  if (magnitude->m == 0) {
    in.shortest = Text(in.fields.sign ? U"-0" : U"0");
  } else if (in.valueClass != RealClass::PseudoDenormal) {
    in.shortest = ShortestText(kind, in.image, in.fields.sign,
                               ExactDecimal(magnitude->m, magnitude->e), magnitude->e, decimalMark);
  }
  return in;
}

namespace {

// A typed number below 10^-6000 lies so far under every denormal that it is read as zero (or
// by a mode as the smallest denormal); one above 10^6000 so far past the largest finite value
// (where a mode stops it) that the value is nothing beside it.
constexpr int FarBelow = -6000;
constexpr int FarAbove = 6000;

// A ratio text computed with the typed exponent held at ±ExponentCap, given the whole
// exponent: only its exponent's digits move, by as much as the exponent was held.
std::string WithLongExponent(const std::string& ratio, const std::string& longExponent) {
  std::size_t e = ratio.find('e');
  assert(e != std::string::npos);
  e += ratio[e + 1] == '-' || ratio[e + 1] == '+' ? 2 : 1;
  const std::int64_t held = std::stoll(ratio.substr(e));
  return ratio.substr(0, e) + AddToDigits(longExponent, held - ExponentCap);
}

TypedFacts CompareTyped(const Inspection& stored, const TypedNumber& t,
                        std::optional<RoundingMode> mode) {
  const RealKind kind = stored.kind;
  TypedFacts facts;
  facts.mode = mode;
  facts.nearest = NearestImage(kind, t.negative, t.digits, t.k, t.more);
  const std::optional<Magnitude> magnitude = MagnitudeOf(kind, stored.fields);
  if (!magnitude) {
    // Too large for the type: rounded to its infinity, or for a type without one to NaN.
    facts.rounding = t.negative ? Rounding::Down : Rounding::Up;
    return facts;
  }
  if (IsX87(kind) || mode) {
    facts.nearestUlps = static_cast<std::int64_t>(
        OrderKey(kind, stored.fields) - OrderKey(kind, DecodeFields(kind, facts.nearest)));
  }
  const Magnitude v = *magnitude;
  if (t.digits.empty()) {  // zero is read exactly
    facts.errorUlps = "0";
    return facts;
  }
  const std::int64_t lead = t.k - 1;  // the typed number lies in [10^lead, 10^(lead+1))
  if (lead < FarBelow && v.m != 0) {
    // Rounded away from zero to the smallest denormal: one unit less a part far below the
    // sixth significant digit.
    facts.rounding = t.negative ? Rounding::Down : Rounding::Up;
    facts.errorUlps = t.negative ? "-1" : "1";
    return facts;
  }
  if (lead < FarBelow || lead > FarAbove) {
    // Read as zero, or as the largest finite value: the error is the typed number itself, far
    // below one unit or far past every value of the type.
    // (0 - typed) / 2^e with typed = 0.digits * 10^k: its leading digits are enough.
    facts.rounding = t.negative ? Rounding::Up : Rounding::Down;
    constexpr std::size_t Leading = 40;
    const std::string leading = t.digits.substr(0, Leading);
    facts.errorUlps = SixSignificantDigits(BigUint::FromDecimalDigits(leading), BigUint(1), -v.e,
                                           t.k - static_cast<std::int64_t>(leading.size()),
                                           !t.negative, t.more || t.digits.size() > Leading);
    if (!t.longExponent.empty())
      facts.errorUlps = WithLongExponent(*facts.errorUlps, t.longExponent);
    return facts;
  }
  ExactValue typed;
  typed.negative = t.negative;
  typed.numerator = BigUint::FromDecimalDigits(t.digits);
  typed.pow10 = t.k - static_cast<std::int64_t>(t.digits.size());
  typed.more = t.more;
  const UlpDistance error = UlpError({t.negative, v.m, v.e}, typed, v.e);
  facts.errorUlps = error.ulps;
  facts.rounding = error.sign == 0  ? Rounding::Exact
                   : error.sign > 0 ? Rounding::Up
                                    : Rounding::Down;
  return facts;
}

}  // namespace

TypedInspection InspectTyped(RealKind kind, std::string_view text, char32_t decimalMark,
                             std::optional<RoundingMode> mode) {
  TypedInspection result;
  const DecimalReading r = ReadDecimal(kind, text, decimalMark, mode);
  if (r.outcome == DecimalReading::NotANumber) return result;
  if (r.outcome == DecimalReading::Overflow) {
    result.overflow = true;
    return result;
  }
  if (r.outcome == DecimalReading::NoSuchValue) {
    result.notInScale = true;
    return result;
  }
  const TypedNumber t = TypedNumberOf(text, *r.parts);
  // Read correctly rounded, the typed text need not read back to the bytes the windows' way.
  if (!IsX87(kind) || mode) {
    result.inspection = InspectImage(kind, r.image, decimalMark);
    result.inspection->typed = CompareTyped(*result.inspection, t, mode);
    return result;
  }
  // The typed text reads back to the stored bytes: the shortest text is never longer.
  std::size_t limit = ShortestLimit;
  DecimalDigits own;
  if (t.written > 0 && static_cast<std::size_t>(t.written) <= ShortestLimit) {
    limit = static_cast<std::size_t>(t.written);
    own.digits = t.digits + std::string(limit - t.digits.size(), '0');
    own.k = static_cast<int>(t.k);
  }
  result.inspection =
      Inspect(kind, r.image, decimalMark, limit, own.digits.empty() ? nullptr : &own);
  result.inspection->typed = CompareTyped(*result.inspection, t, std::nullopt);
  return result;
}

std::optional<ValueText> ValueTextOf(const Inspection& in, char32_t decimalMark) {
  if (!in.shortest || !in.exact) return std::nullopt;
  const std::string& plain = *in.exact;
  const TypedNumber t =
      TypedNumberOf(plain, *ParseDecimalText(plain, U'.', ExponentDigits::AnyLength));
  // ceil(1 + p log10 2) = 2 + floor(p log10 2), as p log10 2 is never a whole number.
  const std::size_t most = static_cast<std::size_t>(2 + FloorLog10Pow2(Precision(in.kind)));
  if (!t.digits.empty() && t.digits.size() <= most) {
    return ValueText{DecimalLayout(t.negative, t.digits, static_cast<int>(t.k), decimalMark), true};
  }
  // Zero's digits are none: its shortest text is its exact one.
  return ValueText{*in.shortest, t.digits.empty()};
}

}  // namespace mantika
