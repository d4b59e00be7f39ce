/*
 * Splits typed text into blocks of numbers and rounds each block to a small float type under one
 * shared power-of-two scale. Quantize parses all the input first and stops at the first bad text;
 * only then does QuantizeBlock fill the blocks, since a scale needs the largest magnitude of its
 * whole block. Values stay exact fractions up to the printed decimals, so an element is rounded
 * just once. Unset optionals carry meaning for the writers: no scale stands for NaN, no largest
 * beside a scale for all zeros.
 */
#include "mx_block.h"

#include <cassert>

#include "binary_rounding.h"
#include "decimal_text.h"
#include "exact_decimal.h"
#include "ratio_text.h"
#include "real_arithmetic.h"
#include "real_class.h"
#include "real_fields.h"
#include "text.h"
#include "typed_number.h"

namespace mantika {

namespace {

// E8M0's range of exponents.
constexpr int ScaleLow = -127, ScaleHigh = 127;

// floor(log2 |r|) of a ratio not 0.
std::int64_t FloorLog2(const ExactRatio& r) {
  std::int64_t e = std::int64_t{r.numerator.BitLength()} - r.denominator.BitLength() + r.exponent;
  // num / den lies in [2^(bits_n - bits_d - 1), 2^(bits_n - bits_d + 1)): one comparison
  // decides which of the two.
  BigUint num = r.numerator, den = r.denominator;
  // Brings both to the same bit length before comparing. For 5/3 the lengths 3 and 2 give e = 1
  // and shift 1; 5 < 2 * 3, so e drops to 0, and 2^0 ≤ 5/3 < 2^1.
  const std::int64_t shift = std::int64_t{num.BitLength()} - den.BitLength();
  if (shift > 0) {
    den.ShiftLeft(static_cast<int>(shift));
  } else {
    num.ShiftLeft(static_cast<int>(-shift));
  }
  if (Compare(num, den) < 0) --e;
  return e;
}

// |a| against |b|.
int CompareMagnitude(const ExactRatio& a, const ExactRatio& b) {
  ExactRatio x = a, y = b;
  // With both signs cleared, the sign of the difference orders the magnitudes.
  x.negative = y.negative = false;
  const std::optional<ExactRatio> d = RatioSum(x, RatioNegated(y));
  if (!d || IsZero(*d)) return 0;
  return d->negative ? -1 : 1;
}

std::string Exact(const ExactRatio& r) {
  const DecimalExpansion d =
      FractionDecimal(r.numerator, r.denominator, r.exponent, std::size_t{1} << 20);
  assert(d.ends && "a decimal number times a power of two ends");
  return (r.negative && !IsZero(r) ? "-" : "") + d.digits;
}

std::string BinaryExact(bool negative, U128 m, std::int64_t e) {
  return (negative && m != 0 ? "-" : "") + ExactDecimal(m, static_cast<int>(e));
}

// For e2m1 (emax 2, largest 6) and a largest |x| of 15: floor(log2 15) = 3, so the scale is 1 and
// X = 2; 15 / 2 = 7.5 rounds past 6 under ties-to-even and is clamped, giving value 12 and error
// -3.
void QuantizeBlock(const MxQuantization& q, MxBlock& block) {
  const RealKind element = q.element;
  const ExactRatio* largest = nullptr;
  bool special = false;
  for (const MxElement& e : block.elements) {
    special = special || e.nan || e.infinite;
    if (e.number && !IsZero(*e.number) && (!largest || CompareMagnitude(*e.number, *largest) > 0))
      largest = &*e.number;
  }
  // The early return is what permits *e.number further down: the elements without a number are
  // exactly the NaN and infinite ones.
  if (special) {
    // A NaN or an infinity: the scale is NaN, and so is every element of the block.
    block.scaleImage[0] = 0xFF;
    return;
  }
  // An all-zero block takes the smallest scale; its elements are zeros.
  std::int64_t scale = largest ? FloorLog2(*largest) - q.emax : ScaleLow;
  if (largest) {
    ExactRatio top = *largest;
    top.negative = false;
    block.largest = Exact(top);
  }
  if (scale < ScaleLow || scale > ScaleHigh) {
    block.scaleHeld = true;
    scale = scale < ScaleLow ? ScaleLow : ScaleHigh;
  }
  block.scale = static_cast<int>(scale);
  // -127 to 127 becomes 0 to 254, so a finite scale never yields FF, the NaN byte.
  block.scaleImage[0] = static_cast<std::uint8_t>(scale + 127);
  ExactRatio sum;  // of |error|
  std::optional<ExactRatio> worst;
  for (MxElement& e : block.elements) {
    ExactRatio scaled = *e.number;
    // Dividing by X = 2^scale only moves the exponent, so it is exact.
    scaled.exponent -= scale;
    e.scaled = Exact(scaled);
    BinaryRounding r = RoundRatioToKind(element, scaled.negative, scaled.numerator,
                                        scaled.denominator, scaled.exponent, q.mode);
    if (r.overflow) {
      r.fields = LargestFields(element, scaled.negative);
      e.clamped = true;
    }
    e.image = EncodeFields(element, r.fields);
    const Magnitude m = *MagnitudeOf(element, r.fields);
    e.element = BinaryExact(r.fields.sign, m.m, m.e);
    e.value = BinaryExact(r.fields.sign, m.m, m.e + scale);
    const ExactRatio stored = RatioOfBinary(r.fields.sign, m.m, m.e + scale);
    ExactRatio error = *RatioSum(stored, RatioNegated(*e.number));
    e.error = Exact(error);
    error.negative = false;
    sum = *RatioSum(sum, error);
    if (!worst || CompareMagnitude(error, *worst) > 0) worst = error;
  }
  block.largestError = Exact(*worst);
  block.meanError = "0";
  if (!IsZero(sum)) {
    // Multiplying the denominator by the count keeps the mean exact until it is written in six
    // digits; a mean such as 1/3 has no finite decimal.
    BigUint count = sum.denominator;
    count.Multiply(BigUint(block.elements.size()));
    block.meanError =
        SixSignificantDigits(sum.numerator, count, static_cast<int>(sum.exponent), 0, false);
  }
}

}  // namespace

bool IsMxElement(const RealKind& kind) {
  return kind == E2M1 || kind == E2M3 || kind == E3M2 || kind == E4M3 || kind == E5M2;
}

std::variant<MxQuantization, Problem> Quantize(RealKind element, std::string_view numbers,
                                               char32_t mark, int blockSize, RoundingMode mode) {
  assert(IsMxElement(element) && blockSize >= 1 && blockSize <= MaxBlockSize);
  MxQuantization q;
  q.element = element;
  q.blockSize = blockSize;
  q.mode = mode;
  const RealFields top = LargestFields(element, false);
  q.emax = static_cast<int>(top.exponentField) - Bias(element);
  std::size_t at = 0;
  std::int64_t position = 0;
  while (true) {
    at = numbers.find_first_not_of(" \t\r\n", at);
    if (at == std::string_view::npos) break;
    const std::size_t end = std::min(numbers.find_first_of(" \t\r\n", at), numbers.size());
    const std::string_view text = numbers.substr(at, end - at);
    at = end;
    ++position;
    MxElement e;
    e.input = std::string(text);
    const std::string lower = AsciiLower(text);
    if (lower == "nan") {
      e.nan = true;
    } else if (lower == "inf" || lower == "+inf" || lower == "-inf") {
      e.infinite = true;
    } else {
      const std::optional<ParsedDecimal> parts =
          ParseDecimalText(text, mark, ExponentDigits::AnyLength);
      std::optional<ExactRatio> number;
      if (parts) number = RatioOfTyped(TypedNumberOf(text, *parts));
      if (!number) {
        return Problem{ProblemCode::NotAQuantity, {{"input", e.input}, {"position", position}}};
      }
      e.number = std::move(number);
    }
    // A block is opened only when an element is ready to go in, so none is empty, which *worst in
    // QuantizeBlock relies on. The last may be short: 33 numbers at size 32 make blocks of 32 and
    // 1.
    if (q.blocks.empty() || q.blocks.back().elements.size() == static_cast<std::size_t>(blockSize))
      q.blocks.emplace_back();
    q.blocks.back().elements.push_back(std::move(e));
  }
  if (q.blocks.empty()) return Problem{ProblemCode::NoQuantities, {}};
  for (MxBlock& block : q.blocks) QuantizeBlock(q, block);
  return q;
}

}  // namespace mantika
