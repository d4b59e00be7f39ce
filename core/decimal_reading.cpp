#include "decimal_reading.h"

#include <cassert>

#include "nearest_value.h"
#include "typed_number.h"
#include "widening.h"

namespace mantika {

namespace {

// The windows' reading of text already taken apart: the extended value, then the type's.
// (Filled in place: a reading is made for every line of input.)
template <typename View>
void WindowsReading(const RealKind& kind, View text, DecimalReading& r) {
  if (!r.parts || !(r.read = WindowsValueOf(text, *r.parts))) return;
  if (OverflowsKind(kind, *r.read)) {
    r.outcome = DecimalReading::Overflow;
  } else {
    r.outcome = DecimalReading::Stored;
    r.image = NarrowToImage(kind, *r.read);
  }
}

}  // namespace

DecimalReading ReadDecimal(RealKind kind, std::string_view text, char32_t decimalMark,
                           std::optional<RoundingMode> mode) {
  DecimalReading r;
  r.image = {};
  const bool windows = IsX87(kind) && !mode;
  r.parts = ParseDecimalText(text, decimalMark,
                             windows ? ExponentDigitsFor(kind) : ExponentDigits::AnyLength);
  if (windows) {
    WindowsReading(kind, text, r);
    return r;
  }
  if (!r.parts) return r;
  const TypedNumber t = TypedNumberOf(text, *r.parts);
  // A scale (e8m0) holds neither zero nor a negative number.
  if (!HasDenormals(kind) && (t.digits.empty() || t.negative)) {
    r.outcome = DecimalReading::NoSuchValue;
    return r;
  }
  r.outcome = DecimalReading::Stored;
  r.image = NearestImage(kind, t.negative, t.digits, t.k, t.more,
                         mode.value_or(RoundingMode::TiesToEven));
  return r;
}

DecimalReading ReadDecimal(RealKind kind, const Text& text, char32_t decimalMark) {
  assert(IsX87(kind) && "only the windows read code points");
  DecimalReading r;
  r.image = {};
  r.parts = ParseDecimalText(std::u32string_view(text), decimalMark);
  WindowsReading(kind, std::u32string_view(text), r);
  return r;
}

}  // namespace mantika
