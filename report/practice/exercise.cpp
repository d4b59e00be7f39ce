#include "exercise.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <map>

#include "big_uint.h"
#include "binary_rounding.h"
#include "calculation.h"
#include "class_words.h"
#include "decimal_reading.h"
#include "decimal_text.h"
#include "exact_decimal.h"
#include "explanation.h"
#include "hex_codec.h"
#include "landmark_values.h"
#include "real_fields.h"
#include "text.h"
#include "type_names.h"
#include "value_report.h"

namespace mantika {

namespace {

constexpr std::array<const char*, TaskKindCount> KindNames = {
    "to-bytes", "to-decimal", "classify", "neighbour", "operation",
    "format",   "table-row",  "convert",  "identity"};
constexpr std::array<char, TaskKindCount> KindLetters = {'b', 'd', 'c', 'n', 'o',
                                                         'f', 'r', 'v', 'i'};
// In RoundingMode's order.
constexpr std::array<char, RoundingModeCount> ModeLetters = {'e', 'a', 'z', 'u', 'd'};
// A variant's six letters: 30 bits, five to a letter, most significant first.
constexpr std::string_view VariantLetters = "0123456789abcdefghjkmnpqrstvwxyz";
constexpr int VariantBits = 30;
constexpr std::array<const char*, RealKindCount> TypeCodes = {"s", "d", "x",  "h",
                                                              "b", "q", "e5", "e4"};

// A reproducible stream of numbers for one task (SplitMix64): the same id gives the same
// draws on every platform, the page included.
class Draw {
 public:
  explicit Draw(const TaskId& id) {
    const std::uint64_t kind = id.set.kind ? static_cast<std::uint64_t>(*id.set.kind) : 7;
    // The named types have indices 0 to 14; a format given by its widths takes 15 and its
    // row mixed in.
    const RealKind& type = id.set.type;
    constexpr std::uint64_t WidthsSlot = 15;
    static_assert(NamedKindCount <= WidthsSlot, "a named type's stream would be a format's");
    const std::uint64_t named =
        type.named >= 0 ? static_cast<std::uint64_t>(type.named) : WidthsSlot;
    state_ = (((named * 8 + kind) * 4 + static_cast<std::uint64_t>(id.set.level)) << 40) ^
             (static_cast<std::uint64_t>(id.set.seed) << 8) ^ static_cast<std::uint64_t>(id.index);
    // The kinds beyond the mixture's (convert's index 7 is the mixture's code) in streams of
    // their own.
    if (id.set.kind && kind >= MixedKindCount) state_ ^= kind << 60;
    // A student's variant: another stream for the same set.
    if (id.set.variant != 0) state_ = Next() ^ (static_cast<std::uint64_t>(id.set.variant) << 24);
    if (type.named < 0) {
      const RealFormat& f = type.format;
      state_ =
          Next() ^ (static_cast<std::uint64_t>(f.exponentBits) << 48 |
                    static_cast<std::uint64_t>(f.mantissaBits) << 40 |
                    static_cast<std::uint64_t>(f.top) << 32 | static_cast<std::uint32_t>(f.bias));
    }
    Next();
  }
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }
  // lo..hi, both included; lo <= hi.
  int Between(int lo, int hi) {
    assert(lo <= hi);
    return lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hi - lo + 1));
  }
  bool OneIn(int n) { return Between(1, n) == 1; }
  template <typename T, std::size_t N>
  const T& Pick(const std::array<T, N>& choices) {
    return choices[static_cast<std::size_t>(Between(0, static_cast<int>(N) - 1))];
  }

 private:
  std::uint64_t state_ = 0;
};

int MinExponent(RealKind kind) { return 1 - Bias(kind); }
int MaxExponent(RealKind kind) {
  return static_cast<int>(LargestFields(kind, false).exponentField) - Bias(kind);
}

// An exponent from lo to hi kept to the type's normal exponents; where the two ranges do not
// meet (a format far from 1 by its bias) any normal exponent.
int ExponentBetween(Draw& d, RealKind kind, int lo, int hi) {
  const int low = std::max(MinExponent(kind), lo), high = std::min(MaxExponent(kind), hi);
  return low <= high ? d.Between(low, high) : d.Between(MinExponent(kind), MaxExponent(kind));
}

// m * 2^e rounded to the kind.
ByteImage ImageOf(RealKind kind, bool negative, U128 m, std::int64_t e) {
  return EncodeFields(kind, RoundToKind(kind, negative, BigUint(m), e, false).fields);
}

RealClass ClassOfImage(RealKind kind, const ByteImage& image) {
  return ClassOf(kind, DecodeFields(kind, image));
}

std::string Signed(bool negative, const std::string& digits) {
  return negative ? "-" + digits : digits;
}

// A plain decimal ("0.000123", "-12.5") rounded half up to `digits` significant digits and
// laid out as the windows write numbers.
std::string RoundedText(const std::string& plain, int digits) {
  const bool negative = !plain.empty() && plain[0] == '-';
  std::string all;
  int k = 0;  // 0.all * 10^k
  bool seenPoint = false, seenDigit = false;
  for (char c : plain) {
    if (c == '.') {
      seenPoint = true;
    } else if (c >= '0' && c <= '9') {
      if (!seenDigit && c == '0') {
        if (seenPoint) --k;
        continue;
      }
      seenDigit = true;
      all += c;
      if (!seenPoint) ++k;
    }
  }
  if (all.size() > static_cast<std::size_t>(digits)) {
    const bool up = all[static_cast<std::size_t>(digits)] >= '5';
    all.resize(static_cast<std::size_t>(digits));
    if (up) {
      const std::string more = AddToDigits(all, 1);
      // 99 up is 100: one digit longer, one place higher.
      if (more.size() > all.size()) ++k;
      all = more.substr(0, all.size());
    }
  }
  while (all.size() > 1 && all.back() == '0') all.pop_back();
  return ToUtf8(DecimalLayout(negative, all, k, U'.'));
}

std::string ExactOf(RealKind kind, const ByteImage& image) {
  return *InspectValue(kind, image).exact;
}

std::string ShortestOf(RealKind kind, const ByteImage& image) {
  return ToUtf8(*InspectShortest(kind, image, U'.').shortest);
}

// A number with a short binary form: at most maxBits significant bits, its leading bit
// between 2^-4 and 2^9 (inside the type's normal range).
ByteImage ShortBinary(Draw& d, RealKind kind, int maxBits, bool negative) {
  for (;;) {
    const int bits = d.Between(1, std::min(maxBits, Precision(kind)));
    U128 m = U128{1} << (bits - 1);
    if (bits > 1) m |= (static_cast<U128>(d.Next()) & ((U128{1} << (bits - 1)) - 1)) | 1;
    const int top = ExponentBetween(d, kind, -4, 9);
    const ByteImage image = ImageOf(kind, negative, m, top - (bits - 1));
    if (ClassOfImage(kind, image) == RealClass::Normal) return image;
  }
}

// A short decimal whose binary fraction does not end (its denominator keeps a factor 5):
// "0.1", "2.6", "13.45"; in a format whose normal numbers miss 0.1 to 21, the same digits
// times a power of ten inside them ("2.6E-7").
std::string PeriodicDecimal(Draw& d, RealKind kind, bool negative) {
  const int low = MinExponent(kind), high = MaxExponent(kind);
  if (low > -4 || high < 4) {
    // The decimal exponent of 2^E: E log10(2), near E * 3 / 10.
    const int power = (d.Between(low, high) * 3) / 10;
    for (;;) {
      const std::string digits = std::to_string(d.Between(11, 99));
      if (digits[1] == '0' || digits[1] == '5') continue;
      const std::string text =
          Signed(negative, ToUtf8(DecimalLayout(false, digits, power + 1 - d.Between(0, 1), U'.')));
      const std::optional<Explanation> x = ExplainTyped(kind, text, U'.');
      if (x && ClassOfImage(kind, x->image) == RealClass::Normal) return text;
    }
  }
  const int whole = d.Between(0, std::min(1 << std::min(Precision(kind) - 1, 5), 20));
  std::string places;
  if (d.OneIn(3)) {
    int hundredths;
    do {
      hundredths = d.Between(1, 99);
    } while (hundredths % 25 == 0 || hundredths % 10 == 0);
    places = (hundredths < 10 ? "0" : "") + std::to_string(hundredths);
  } else {
    static constexpr std::array<int, 8> Tenths = {1, 2, 3, 4, 6, 7, 8, 9};
    places = std::to_string(d.Pick(Tenths));
  }
  return Signed(negative, std::to_string(whole) + "." + places);
}

std::string TieDecimal(Draw& d, RealKind kind, bool negative);

// A decimal just below a power of two that rounds up to it, the rounding carrying into the
// exponent: the fewest digits that still round so, from a quarter of an ulp below. A format
// of one binade has no carry: a tie instead.
std::string CarryDecimal(Draw& d, RealKind kind, bool negative) {
  if (MinExponent(kind) >= MaxExponent(kind)) return TieDecimal(d, kind, negative);
  const int p = Precision(kind);
  // A carry into the exponent needs a binade below the power.
  const int top = std::max(ExponentBetween(d, kind, -3, 6), MinExponent(kind) + 1);
  const std::string exact =
      Signed(negative, ExactDecimal(BigUint((U128{1} << (p + 2)) - 1), top - p - 2));
  const ByteImage power = ImageOf(kind, negative, 1, top);
  for (int digits = 1;; ++digits) {
    const std::string text = RoundedText(exact, digits);
    const std::optional<Explanation> x = ExplainTyped(kind, text, U'.');
    if (x && x->carry && x->image == power) return text;
  }
}

// A decimal exactly halfway between two neighbours: (2^p + odd) * 2^s, the odd part below
// 2^p.
std::string TieDecimal(Draw& d, RealKind kind, bool negative) {
  const int p = Precision(kind);
  const U128 m =
      (U128{1} << p) +
      static_cast<U128>(2 * d.Between(0, std::min(3, (1 << std::min(p - 1, 2)) - 1)) + 1);
  // Short integers for the wide types, fractions as well for the narrow ones; the tie's
  // leading bit, 2^(p+s), a normal exponent.
  const int shift =
      p <= 24 ? ExponentBetween(d, kind, 0, p) - p : ExponentBetween(d, kind, p, p + 1) - p;
  return Signed(negative, ExactDecimal(m, shift));
}

// A short decimal (two digits) among the denormals; with no fraction bits there are none: a
// tie instead.
std::string DenormalDecimal(Draw& d, RealKind kind, bool negative) {
  if (FractionBits(kind) == 0) return TieDecimal(d, kind, negative);
  for (;;) {
    const int bits = d.Between(1, FractionBits(kind));
    const U128 m =
        (U128{1} << (bits - 1)) | (static_cast<U128>(d.Next()) & ((U128{1} << (bits - 1)) - 1));
    const std::string text =
        RoundedText(Signed(negative, ExactDecimal(m, static_cast<int>(DenormalLastPlace(kind)))),
                    d.Between(1, 2));
    const std::optional<Explanation> x = ExplainTyped(kind, text, U'.');
    if (x && ClassOfImage(kind, x->image) == RealClass::Denormal) return text;
  }
}

// One of the landmarks at the ends of the range.
ByteImage RangeEnd(Draw& d, RealKind kind, bool negative) {
  RealFields f;
  switch (d.Between(0, 2)) {
    case 0:
      f = LargestFields(kind, negative);
      break;
    case 1:
      f.exponentField = 1;  // the smallest normal
      f.integerBit = !HasHiddenBit(kind);
      break;
    default:
      f.fraction = 1;  // the smallest denormal (with no fraction bits, the smallest normal)
      if (FractionBits(kind) == 0) f = RealFields{false, 1, 0, false};
      break;
  }
  f.sign = negative;
  return EncodeFields(kind, f);
}

// The decimal to convert by hand, by level.
std::string ToBytesDecimal(Draw& d, RealKind kind, int level) {
  const bool negative = d.OneIn(4);
  if (level == 1) return ExactOf(kind, ShortBinary(d, kind, 6, negative));
  if (level == 2) return PeriodicDecimal(d, kind, negative);
  switch (d.Between(0, 3)) {
    case 0:
      return CarryDecimal(d, kind, negative);
    case 1:
      return TieDecimal(d, kind, negative);
    case 2:
      return DenormalDecimal(d, kind, negative);
    default:
      // An end whose shortest text converts back by hand (extended's largest does not: only
      // the windows' reading, rounding on the way, reads it back).
      for (;;) {
        const ByteImage end = RangeEnd(d, kind, negative);
        const std::string text = ShortestOf(kind, end);
        if (ExplainTyped(kind, text, U'.')->image == end) return text;
      }
  }
}

// A pattern for reading back or for a neighbour, by level: short binary numbers; the
// storage of short decimals; the denormals, the ends of the range, ties.
ByteImage NumberPattern(Draw& d, RealKind kind, int level, bool negative) {
  if (level == 1) return ShortBinary(d, kind, 6, negative);
  if (level == 2) {
    if (d.OneIn(3)) return ShortBinary(d, kind, Precision(kind), negative);
    return ExplainTyped(kind, PeriodicDecimal(d, kind, negative), U'.')->image;
  }
  if (d.OneIn(2)) return RangeEnd(d, kind, negative);
  return ExplainTyped(
             kind, d.OneIn(2) ? DenormalDecimal(d, kind, negative) : TieDecimal(d, kind, negative),
             U'.')
      ->image;
}

// A pattern of a class, by level: numbers, zeros and infinities; denormals and NaNs; the
// patterns near the borders between classes, and extended's odd ones.
ByteImage ClassPattern(Draw& d, RealKind kind, int level) {
  const bool negative = d.OneIn(3);
  RealFields f;
  f.sign = negative;
  const U128 fractionMask = (U128{1} << FractionBits(kind)) - 1;
  // Each draw in a statement of its own: the order of a call's operands is the compiler's.
  const U128 high = d.Next();
  const U128 anyFraction = (high << 64 | d.Next()) & fractionMask;
  const bool hasInfinity = TopExponentOf(kind) == TopExponent::Specials;
  const int choice = d.Between(0, level == 1 ? 2 : 4);
  const auto infinityOrNan = [&] {
    f.exponentField = static_cast<std::uint32_t>(AllOnesExponent(kind));
    f.integerBit = !HasHiddenBit(kind);
    if (!hasInfinity) f.fraction = fractionMask;
    // fnuz's one NaN is where -0 would be.
    if (TopExponentOf(kind) == TopExponent::UnsignedZero) f = NanFields(kind, true);
  };
  if (level == 1) {
    if (choice == 0) return NumberPattern(d, kind, 1, negative);
    if (choice == 1) return EncodeFields(kind, f);  // a zero
    infinityOrNan();
    return EncodeFields(kind, f);
  }
  if (level == 3 && !HasHiddenBit(kind) && d.OneIn(2)) {
    // Extended's own: pseudo-denormal, unnormal, pseudo-infinity, pseudo-NaN.
    switch (d.Between(0, 3)) {
      case 0:
        f.integerBit = true;
        f.fraction = anyFraction;
        break;
      case 1:
        f.exponentField = static_cast<std::uint32_t>(d.Between(1, AllOnesExponent(kind) - 1));
        f.fraction = anyFraction;
        break;
      case 2:
        f.exponentField = static_cast<std::uint32_t>(AllOnesExponent(kind));
        break;
      default:
        f.exponentField = static_cast<std::uint32_t>(AllOnesExponent(kind));
        f.fraction = anyFraction | 1;
        break;
    }
    return EncodeFields(kind, f);
  }
  switch (choice) {
    case 0:
      // A denormal: at level 3 the largest or the smallest (with no fraction bits, none: an
      // end of the range).
      if (FractionBits(kind) == 0) return RangeEnd(d, kind, negative);
      f.fraction = level == 3 ? (d.OneIn(2) ? fractionMask : 1) : (anyFraction | 1);
      return EncodeFields(kind, f);
    case 1:
      if (level == 3) return RangeEnd(d, kind, negative);
      return NumberPattern(d, kind, 2, negative);
    case 2:
      infinityOrNan();
      if (hasInfinity) f.fraction = (anyFraction >> 1) | QuietBit(kind);  // quiet NaN
      return EncodeFields(kind, f);
    case 3:
      infinityOrNan();
      if (hasInfinity) f.fraction = (anyFraction >> 1) | 1;  // signalling NaN
      if (!hasInfinity) return EncodeFields(kind, LargestFields(kind, negative));
      return EncodeFields(kind, f);
    default:
      if (level == 3) {
        // The number below the top field, and the zero of either sign.
        return EncodeFields(kind, d.OneIn(2) ? LargestFields(kind, negative) : f);
      }
      infinityOrNan();
      return EncodeFields(kind, f);
  }
}

// One operation, by level: exact with short numbers; rounded with short decimals; ties,
// cancellation, roots, overflow and denormal results.
std::string OperationExpression(Draw& d, RealKind kind, int level) {
  static constexpr std::array<const char*, 4> Signs = {" + ", " - ", " × ", " ÷ "};
  const int p = Precision(kind);
  if (level == 1) {
    const int bits = std::max(1, std::min(4, p / 2));
    const std::string a = ExactOf(kind, ShortBinary(d, kind, bits, false));
    const std::string b = ExactOf(kind, ShortBinary(d, kind, bits, false));
    return a + d.Pick(std::array<const char*, 3>{" + ", " - ", " × "}) + b;
  }
  if (level == 2) {
    // Small whole numbers and their quotients lie among a format's numbers when 1 does.
    const bool nearOne = MinExponent(kind) <= -4 && MaxExponent(kind) >= 4;
    if (d.OneIn(3) && nearOne) {
      static constexpr std::array<int, 6> Divisors = {3, 5, 6, 7, 9, 10};
      // Dividends a narrow type holds exactly: below 2^(p-1), and 9 at most.
      const int dividend = d.Between(1, p <= 4 ? 1 << (p - 1) : 9);
      return std::to_string(dividend) + " ÷ " + std::to_string(d.Pick(Divisors));
    }
    const std::string a = PeriodicDecimal(d, kind, false);
    const char* sign = d.Pick(Signs);
    return a + sign + PeriodicDecimal(d, kind, false);
  }
  const std::string largest = ShortestOf(kind, EncodeFields(kind, LargestFields(kind, false)));
  switch (d.Between(0, 4)) {
    case 0: {  // a tie: 2^p + 1 or + 3 in the last place, scaled below the largest
      const int s = std::min(0, MaxExponent(kind) - p);
      return ExactDecimal(U128{1} << p, s) + " + " + ExactDecimal(d.OneIn(2) ? 1 : 3, s);
    }
    case 1: {  // cancellation: the whole part taken away, the stored error left
      std::string x = PeriodicDecimal(d, kind, false);
      if (x[0] == '0') x[0] = '1';
      // "2.6E-7 - 2E-7": the leading digit taken away where the number has an exponent.
      const std::size_t e = x.find('E');
      return x + " - " + x.substr(0, x.find('.')) + (e == std::string::npos ? "" : x.substr(e));
    }
    case 2: {
      static constexpr std::array<int, 6> Radicands = {2, 3, 5, 6, 7, 10};
      return "sqrt(" + std::to_string(d.Pick(Radicands)) + ")";
    }
    case 3:
      return largest + " × 2";
    default: {
      // The smallest normal divided: a denormal result.
      RealFields f;
      f.exponentField = 1;
      f.integerBit = !HasHiddenBit(kind);
      return ShortestOf(kind, EncodeFields(kind, f)) + " ÷ " + std::to_string(d.Between(3, 7));
    }
  }
}

// A question about the format itself, by level: its bias, smallest normal, the gap after 1
// and the values in [1, 2); its largest and its denormals' ends; how many of its patterns are
// NaNs. Each where the format has it (1 among its normal numbers, a fraction, no stored
// integer bit to count pseudo-NaNs by).
Asks FormatQuestion(Draw& d, RealKind kind, int level) {
  static constexpr std::array<Asks, 8> Pool = {
      Asks::Bias,    Asks::SmallestNormal,   Asks::UlpOfOne,        Asks::OneToTwo,
      Asks::Largest, Asks::SmallestDenormal, Asks::LargestDenormal, Asks::NanCount};
  const int size = level == 1 ? 4 : level == 2 ? 7 : 8;
  const bool one = MinExponent(kind) <= 0 && MaxExponent(kind) >= 0;
  for (;;) {
    const Asks asks = Pool[static_cast<std::size_t>(d.Between(0, size - 1))];
    if ((asks == Asks::UlpOfOne || asks == Asks::OneToTwo) && !one) continue;
    if ((asks == Asks::SmallestDenormal || asks == Asks::LargestDenormal) &&
        FractionBits(kind) == 0) {
      continue;
    }
    if (asks == Asks::NanCount && !HasHiddenBit(kind)) continue;
    // A bias given with the format's name is no question.
    if (asks == Asks::Bias && Bias(kind) != StandardBias(ExponentBits(kind))) continue;
    return asks;
  }
}

// The answer to a question about the format: a count, or a value m × 2^e.
void AnswerFormatQuestion(Task& task) {
  const RealKind kind = task.id.set.type;
  if (const std::optional<ByteImage> pattern = FactPattern(task)) {
    const Magnitude m = *MagnitudeOf(kind, DecodeFields(kind, *pattern));
    task.significand = m.m;
    task.exponent = m.e;
    return;
  }
  switch (task.asks) {
    case Asks::Bias:
      task.number = NumberOfText(std::to_string(Bias(kind)));
      break;
    case Asks::NanCount:
      task.number = NumberOfText(BigUint(NanPatternCount(kind)).ToDecimal());
      break;
    case Asks::OneToTwo:
      task.number = NumberOfText(BigUint(U128{1} << FractionBits(kind)).ToDecimal());
      break;
    default:  // the gap after 1: its last bit's weight
      assert(task.asks == Asks::UlpOfOne);
      task.significand = 1;
      task.exponent = -FractionBits(kind);
      break;
  }
}

// The named types a pattern is converted from: every one tasks are set in but the task's own.
std::vector<RealKind> SourceTypes(RealKind kind) {
  std::vector<RealKind> sources;
  for (int k = 0; k < NamedKindCount; ++k) {
    if (k != kind.named && Practicable(KindAt(k))) sources.push_back(KindAt(k));
  }
  return sources;
}

// A pattern of another type to convert, by level: a short number both types hold exactly; a
// short decimal stored in a type of more precision, rounded on the way; the ends of the
// range, denormals and ties.
void DrawConversion(Draw& d, RealKind kind, int level, Task& task) {
  std::vector<RealKind> sources = SourceTypes(kind);
  if (level == 2) {
    std::vector<RealKind> wider;
    for (const RealKind s : sources) {
      if (Precision(s) > Precision(kind)) wider.push_back(s);
    }
    if (!wider.empty()) sources = wider;
  }
  const bool negative = d.OneIn(4);
  for (;;) {
    const RealKind from =
        sources[static_cast<std::size_t>(d.Between(0, static_cast<int>(sources.size()) - 1))];
    if (level == 1) {
      const int lo = std::max(MinExponent(from), MinExponent(kind));
      const int hi = std::min(MaxExponent(from), MaxExponent(kind));
      if (lo > hi) continue;
      const int bits = d.Between(1, std::min({4, Precision(from), Precision(kind)}));
      U128 m = U128{1} << (bits - 1);
      if (bits > 1) m |= (static_cast<U128>(d.Next()) & ((U128{1} << (bits - 1)) - 1)) | 1;
      const int top = std::max(lo, -4) <= std::min(hi, 9)
                          ? d.Between(std::max(lo, -4), std::min(hi, 9))
                          : d.Between(lo, hi);
      task.pattern = ImageOf(from, negative, m, top - (bits - 1));
    } else if (level == 2) {
      const std::optional<Explanation> x =
          ExplainTyped(from, PeriodicDecimal(d, kind, negative), U'.');
      if (!x) continue;
      task.pattern = x->image;
    } else {
      task.pattern = NumberPattern(d, from, 3, negative);
    }
    const RealClass c = ClassOfImage(from, task.pattern);
    if (c != RealClass::Normal && c != RealClass::Denormal) continue;
    task.source = from;
    std::string digits = ImageToHexAscii(from, task.pattern);
    digits.erase(std::remove(digits.begin(), digits.end(), ' '), digits.end());
    task.expression = TypeName(from) + "(0x" + digits + ")";
    return;
  }
}

// An identity of the level that the type can state and that is settled in it: proved, or
// broken by a counter-example the search finds. A round trip goes through another named type.
// Where none of the level's is settled another level's is asked; x + y == y + x is settled in
// every type.
// What the searches of a set found, by identity and the type it goes through: a set asks few
// identities, and each is settled once.
using Settled = std::map<std::pair<Identity, std::string>, std::optional<std::vector<ByteImage>>>;

void DrawIdentity(Draw& d, RealKind kind, int level, RoundingMode mode, Task& task,
                  Settled& settled) {
  std::vector<Identity> atLevel, others;
  for (int i = 0; i < IdentityCount; ++i) {
    const auto identity = static_cast<Identity>(i);
    (IdentityLevel(identity) == level ? atLevel : others).push_back(identity);
  }
  const std::vector<RealKind> through = SourceTypes(kind);
  for (std::vector<Identity>* from : {&atLevel, &others}) {
    while (!from->empty()) {
      const auto at = static_cast<std::size_t>(d.Between(0, static_cast<int>(from->size()) - 1));
      const Identity identity = (*from)[at];
      from->erase(from->begin() + static_cast<std::ptrdiff_t>(at));
      if (!Statable(identity, kind)) continue;
      RealKind other =
          through[static_cast<std::size_t>(d.Between(0, static_cast<int>(through.size()) - 1))];
      task.identity = identity;
      task.source = identity == Identity::RoundTrip ? other : RealKind{};
      task.expression = IdentityText(identity, kind, task.source);
      task.example.clear();
      if (ProvedAlways(identity, kind, task.source, mode)) return;
      const auto key =
          std::pair(identity, identity == Identity::RoundTrip ? TypeName(task.source) : "");
      if (!settled.contains(key))
        settled[key] = FindCounterExample(identity, kind, task.source, mode);
      if (const auto& example = settled[key]) {
        task.example = *example;
        return;
      }
    }
  }
  assert(false && "x + y == y + x is settled in every type");
}

}  // namespace

bool Practicable(RealKind kind) {
  return HasSignBit(kind) && MinExponent(kind) <= MaxExponent(kind);
}

const char* TaskKindName(TaskKind kind) { return KindNames[static_cast<std::size_t>(kind)]; }

std::optional<TaskKind> TaskKindNamed(std::string_view name) {
  for (int k = 0; k < TaskKindCount; ++k) {
    if (name == KindNames[static_cast<std::size_t>(k)]) return static_cast<TaskKind>(k);
  }
  return std::nullopt;
}

const char* AsksCode(Asks asks) {
  static constexpr std::array<const char*, 17> Codes = {"bytes",
                                                        "exact",
                                                        "shortest",
                                                        "class",
                                                        "next",
                                                        "previous",
                                                        "ulp",
                                                        "bias",
                                                        "largest",
                                                        "smallest_normal",
                                                        "smallest_denormal",
                                                        "largest_denormal",
                                                        "nan_count",
                                                        "ulp_of_one",
                                                        "one_to_two",
                                                        "row",
                                                        "always"};
  return Codes[static_cast<std::size_t>(asks)];
}

std::string TaskSetText(const TaskSet& set) {
  std::string text;
  if (set.type.named >= 0 && set.type.named < RealKindCount) {
    text = TypeCodes[static_cast<std::size_t>(set.type.named)];
  } else {
    // Any other format by its name, "-" written "." and closed by "_": "e4m3.ieee.b9_".
    text = TypeName(set.type);
    std::replace(text.begin(), text.end(), '-', '.');
    text += '_';
  }
  if (set.kind) text += KindLetters[static_cast<std::size_t>(*set.kind)];
  text += std::to_string(set.level);
  if (set.mode) text += ModeLetters[static_cast<std::size_t>(*set.mode)];
  text += "-" + std::to_string(set.seed);
  if (set.variant != 0) {
    text += '.';
    for (int shift = VariantBits - 5; shift >= 0; shift -= 5) {
      text += VariantLetters[(set.variant >> shift) & 31];
    }
  }
  return text;
}

std::string StudentName(std::string_view name) {
  std::string one;
  bool blank = false;
  for (const char c : name) {
    if (c == ' ' || c == '\t') {
      blank = !one.empty();
      continue;
    }
    if (blank) one += ' ';
    blank = false;
    one += c;
  }
  return one;
}

std::uint32_t StudentVariant(std::uint32_t seed, std::string_view name) {
  // FNV-1a over the name's bytes, then SplitMix64's finish with the seed mixed in.
  std::uint64_t h = 0xCBF29CE484222325u;
  for (const char c : StudentName(name)) {
    h = (h ^ static_cast<unsigned char>(c)) * 0x100000001B3u;
  }
  h ^= static_cast<std::uint64_t>(seed) * 0x9E3779B97F4A7C15u;
  h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9u;
  h = (h ^ (h >> 27)) * 0x94D049BB133111EBu;
  h ^= h >> 31;
  const auto v = static_cast<std::uint32_t>(h & ((std::uint64_t{1} << VariantBits) - 1));
  return v == 0 ? 1 : v;
}

std::string TaskIdText(const TaskId& id) {
  return TaskSetText(id.set) + "-" + std::to_string(id.index);
}

namespace {

// A whole number of at most `most` digits, at the front of text; advances past it.
std::optional<std::uint64_t> Number(std::string_view& text, std::size_t most) {
  std::size_t n = 0;
  while (n < text.size() && text[n] >= '0' && text[n] <= '9') ++n;
  if (n == 0 || n > most) return std::nullopt;
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < n; ++i)
    value = value * 10 + static_cast<std::uint64_t>(text[i] - '0');
  text.remove_prefix(n);
  return value;
}

std::string Trimmed(std::string_view text) {
  std::string lower;
  for (char c : text) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  const std::size_t first = lower.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return lower.substr(first, lower.find_last_not_of(" \t") - first + 1);
}

std::optional<TaskSet> ReadSet(std::string_view& text) {
  TaskSet set;
  bool typed = false;
  // A format's name closed by "_" (it holds no "-" or "_" of its own).
  if (const std::size_t end = text.find('_'); end != std::string_view::npos) {
    std::string name(text.substr(0, end));
    if (name.find('-') != std::string::npos) return std::nullopt;
    std::replace(name.begin(), name.end(), '.', '-');
    const std::optional<RealKind> kind = KindNamed(name);
    if (!kind || !Practicable(*kind)) return std::nullopt;
    set.type = *kind;
    text.remove_prefix(end + 1);
    typed = true;
  }
  // e5 and e4 before any one-letter code.
  for (int k = RealKindCount - 1; k >= 0 && !typed; --k) {
    const std::string_view code = TypeCodes[static_cast<std::size_t>(k)];
    if (text.substr(0, code.size()) == code) {
      set.type = KindAt(k);
      text.remove_prefix(code.size());
      typed = true;
    }
  }
  if (!typed || text.empty()) return std::nullopt;
  for (int k = 0; k < TaskKindCount; ++k) {
    if (text[0] == KindLetters[static_cast<std::size_t>(k)]) {
      set.kind = static_cast<TaskKind>(k);
      text.remove_prefix(1);
      break;
    }
  }
  const std::optional<std::uint64_t> level = Number(text, 1);
  if (!level || *level < 1 || *level > MaxLevel || text.empty()) return std::nullopt;
  for (int m = 0; m < RoundingModeCount; ++m) {
    if (text[0] == ModeLetters[static_cast<std::size_t>(m)]) {
      set.mode = static_cast<RoundingMode>(m);
      text.remove_prefix(1);
      break;
    }
  }
  if (text.empty() || text[0] != '-') return std::nullopt;
  text.remove_prefix(1);
  const std::optional<std::uint64_t> seed = Number(text, 9);
  if (!seed) return std::nullopt;
  if (!text.empty() && text[0] == '.') {
    text.remove_prefix(1);
    std::uint32_t variant = 0;
    for (int n = 0; n < VariantBits / 5; ++n) {
      const std::size_t at = text.empty() ? std::string_view::npos : VariantLetters.find(text[0]);
      if (at == std::string_view::npos) return std::nullopt;
      variant = variant << 5 | static_cast<std::uint32_t>(at);
      text.remove_prefix(1);
    }
    if (variant == 0) return std::nullopt;
    set.variant = variant;
  }
  set.level = static_cast<int>(*level);
  set.seed = static_cast<std::uint32_t>(*seed);
  return set;
}

}  // namespace

std::optional<TaskSet> ReadTaskSet(std::string_view text) {
  const std::string trimmed = Trimmed(text);
  std::string_view rest = trimmed;
  const std::optional<TaskSet> set = ReadSet(rest);
  if (!set || !rest.empty()) return std::nullopt;
  return set;
}

std::optional<TaskId> ReadTaskId(std::string_view text) {
  const std::string trimmed = Trimmed(text);
  std::string_view rest = trimmed;
  const std::optional<TaskSet> set = ReadSet(rest);
  if (!set || rest.empty() || rest[0] != '-') return std::nullopt;
  rest.remove_prefix(1);
  const std::optional<std::uint64_t> index = Number(rest, 3);
  if (!index || *index < 1 || *index > MaxCount || !rest.empty()) return std::nullopt;
  return TaskId{*set, static_cast<int>(*index)};
}

namespace {

// One task drawn from d, the stream of its id. A variant's follows `model`, its set's task:
// the same kind, and what it asks of a pattern (the exact value or the shortest text; the
// next value, the one before or the ulp) where the variant's numbers allow.
Task DrawTask(const TaskId& id, Draw& d, const Task* model, Settled& settled) {
  Task task;
  task.id = id;
  task.kind = model         ? model->kind
              : id.set.kind ? *id.set.kind
                            : static_cast<TaskKind>(d.Between(0, MixedKindCount - 1));
  const RealKind kind = id.set.type;
  const int level = id.set.level;
  switch (task.kind) {
    case TaskKind::ToBytes:
      task.asks = Asks::Bytes;
      task.decimal = ToBytesDecimal(d, kind, level);
      task.image = ExplainTyped(kind, task.decimal, U'.', StepNumbers::All, id.set.mode)->image;
      break;
    case TaskKind::ToDecimal: {
      task.pattern = NumberPattern(d, kind, level, d.OneIn(4));
      const std::string exact = ExactOf(kind, task.pattern);
      // An exact value too long to write by hand asks for the shortest text instead.
      task.asks = level == 1 || (d.OneIn(2) && exact.size() <= 40) ? Asks::Exact : Asks::Shortest;
      if (model)
        task.asks = model->asks == Asks::Exact && exact.size() <= 40 ? Asks::Exact : Asks::Shortest;
      task.number = NumberOfText(task.asks == Asks::Exact ? exact : ShortestOf(kind, task.pattern));
      break;
    }
    case TaskKind::Classify:
      task.asks = Asks::Class;
      task.pattern = ClassPattern(d, kind, level);
      task.valueClass = ClassOfImage(kind, task.pattern);
      break;
    case TaskKind::Neighbour: {
      static constexpr std::array<Asks, 3> Choices = {Asks::Next, Asks::Previous, Asks::Ulp};
      task.asks = level == 1 ? Choices[static_cast<std::size_t>(d.Between(0, 1))] : d.Pick(Choices);
      if (model) task.asks = model->asks;
      const bool negative = level > 1 && d.OneIn(3);
      if (level == 3 && d.OneIn(3)) {
        // From a zero, or from the largest toward the infinity.
        RealFields f;
        f.sign = negative && HasNegativeZero(kind);
        task.pattern = EncodeFields(kind, d.OneIn(2) ? f : LargestFields(kind, negative));
      } else if (level == 2 && d.OneIn(2)) {
        task.pattern = ImageOf(kind, negative, 1, ExponentBetween(d, kind, -3, 8));
      } else {
        task.pattern = NumberPattern(d, kind, level, negative);
      }
      Inspection in = InspectImage(kind, task.pattern, U'.');
      // e4m3's largest has no next value: ask for the one below it instead.
      if (task.asks == Asks::Next && !in.next) task.asks = Asks::Previous;
      if (task.asks == Asks::Previous && !in.previous) task.asks = Asks::Next;
      if (task.asks == Asks::Ulp) task.number = NumberOfText(*in.ulp);
      if (task.asks == Asks::Next) task.image = in.next->image;
      if (task.asks == Asks::Previous) task.image = in.previous->image;
      break;
    }
    case TaskKind::Operation:
    case TaskKind::Convert: {
      task.asks = Asks::Bytes;
      if (task.kind == TaskKind::Operation) {
        task.expression = OperationExpression(d, kind, level);
      } else {
        DrawConversion(d, kind, level, task);
      }
      task.image =
          std::get<Calculation>(EvaluateExpression(task.expression, kind, false, U'.', id.set.mode))
              .result.image;
      break;
    }
    case TaskKind::Format:
      task.asks = FormatQuestion(d, kind, level);
      AnswerFormatQuestion(task);
      break;
    case TaskKind::TableRow:
      task.asks = Asks::Row;
      task.pattern = NumberPattern(d, kind, level, d.OneIn(4));
      break;
    case TaskKind::Identity:
      task.asks = Asks::Always;
      DrawIdentity(d, kind, level, id.set.mode.value_or(RoundingMode::TiesToEven), task, settled);
      break;
  }
  return task;
}

// Whether two tasks ask the same thing of the same number.
bool SameQuestion(const Task& a, const Task& b) {
  return a.kind == b.kind && a.asks == b.asks && a.decimal == b.decimal && a.pattern == b.pattern &&
         a.expression == b.expression && a.source == b.source;
}

// A set's narrowest kinds hold few questions (e4m3's classes at level 1): past this many
// draws a repeat is let stand rather than searched for forever.
constexpr int MostRedraws = 24;

}  // namespace

std::vector<Task> MakeTasks(const TaskSet& set, int count) {
  assert(set.level >= 1 && set.level <= MaxLevel && count >= 0 && count <= MaxCount);
  // A variant asks what its set asks, in its order.
  std::vector<Task> models;
  if (set.variant != 0) {
    TaskSet base = set;
    base.variant = 0;
    models = MakeTasks(base, count);
  }
  Settled settled;
  std::vector<Task> tasks;
  tasks.reserve(static_cast<std::size_t>(count));
  for (int i = 1; i <= count; ++i) {
    const TaskId id{set, i};
    const Task* model = models.empty() ? nullptr : &models[static_cast<std::size_t>(i - 1)];
    // A task equal to an earlier one of the set is drawn again, further on in its own
    // stream: the set has no repeats, and an id still gives its task alone.
    Draw d(id);
    Task task = DrawTask(id, d, model, settled);
    for (int redraw = 0; redraw < MostRedraws; ++redraw) {
      const auto same = [&](const Task& t) { return SameQuestion(t, task); };
      if (std::none_of(tasks.begin(), tasks.end(), same)) break;
      task = DrawTask(id, d, model, settled);
    }
    tasks.push_back(std::move(task));
  }
  return tasks;
}

Task MakeTask(const TaskId& id) {
  assert(id.index >= 1 && id.index <= MaxCount);
  return MakeTasks(id.set, id.index).back();
}

bool GivesPattern(const Task& task) {
  return task.kind == TaskKind::ToDecimal || task.kind == TaskKind::Classify ||
         task.kind == TaskKind::Neighbour || task.kind == TaskKind::TableRow;
}

std::optional<ByteImage> FactPattern(const Task& task) {
  const char* code = task.asks == Asks::Largest            ? "largest"
                     : task.asks == Asks::SmallestNormal   ? "smallest_normal"
                     : task.asks == Asks::SmallestDenormal ? "smallest_denormal"
                     : task.asks == Asks::LargestDenormal  ? "largest_denormal"
                                                           : nullptr;
  if (task.kind != TaskKind::Format || code == nullptr) return std::nullopt;
  const RealKind kind = task.id.set.type;
  for (const LandmarkValue& v : LandmarkValues(kind)) {
    if (std::string_view(v.code) == code) return EncodeFields(kind, v.fields);
  }
  return std::nullopt;
}

RowCells RowOf(const Task& task) {
  const RealKind kind = task.id.set.type;
  const RealFields f = DecodeFields(kind, task.pattern);
  const Magnitude m = *MagnitudeOf(kind, f);
  RowCells row;
  row.field = f.exponentField;
  row.exponent = m.e + FractionBits(kind);
  row.negative = f.sign;
  row.significand = m.m;
  row.place = m.e;
  return row;
}

std::string ExactValueText(bool negative, U128 m, std::int64_t e, char32_t mark) {
  if (m == 0) return "0";
  const std::string sign = negative ? "-" : "";
  const std::string decimal = ExactDecimal(BigUint(m), e);
  std::size_t digits = 0;
  bool leading = true;
  for (const char c : decimal) {
    if (c == '0' && leading) continue;
    if (c >= '0' && c <= '9') {
      leading = false;
      ++digits;
    }
  }
  if (digits <= 20) return sign + WithMark(decimal, mark);
  while ((m & 1) == 0) {
    m >>= 1;
    ++e;
  }
  const std::string power = "2^" + std::to_string(e);
  return sign + (m == 1 ? power : BigUint(m).ToDecimal() + " × " + power);
}

std::string ValueExactText(RealKind kind, const ByteImage& image, char32_t mark) {
  const RealFields f = DecodeFields(kind, image);
  const std::optional<Magnitude> m = MagnitudeOf(kind, f);
  assert(m);
  return ExactValueText(f.sign, m->m, m->e, mark);
}

std::string ValuesText(const Task& task, const std::vector<ByteImage>& values, char32_t mark) {
  const RealKind kind = task.id.set.type;
  std::string text;
  for (std::size_t i = 0; i < values.size(); ++i) {
    // The shortest text where it reads back in the task's mode, as the answer is read.
    std::string value = ShortestOf(kind, values[i]);
    if (ReadDecimal(kind, value, U'.', task.id.set.mode.value_or(RoundingMode::TiesToEven)).image ==
        values[i]) {
      value = WithMark(value, mark);
    } else {
      value = ValueExactText(kind, values[i], mark);
    }
    text += std::string(i == 0 ? "" : "; ") + "xyz"[i] + " = " + value;
  }
  return text;
}

std::string SideValueText(RealKind kind, const SideValue& value, char32_t mark) {
  const RealFields f = DecodeFields(kind, value.image);
  const RealClass c = value.none ? RealClass::QuietNaN : ClassOf(kind, f);
  const std::string bytes = value.none ? "" : ImageToHexAscii(kind, value.image) + " = ";
  if (c == RealClass::Infinity) return bytes + (f.sign ? "−∞" : "+∞");
  if (!MagnitudeOf(kind, f)) return bytes + "NaN";
  return bytes + ValueExactText(kind, value.image, mark);
}

std::string AnswerText(const Task& task, char32_t mark) {
  switch (task.asks) {
    case Asks::Always:
      return task.example.empty() ? "yes" : "no: " + ValuesText(task, task.example, mark);
    case Asks::Bias:
    case Asks::NanCount:
    case Asks::OneToTwo:
      return PlainText(task.number);
    case Asks::Largest:
    case Asks::SmallestNormal:
    case Asks::SmallestDenormal:
    case Asks::LargestDenormal:
    case Asks::UlpOfOne:
      return ExactValueText(false, task.significand, task.exponent, mark);
    case Asks::Row: {
      const RowCells row = RowOf(task);
      return std::to_string(row.field) + "; " + std::to_string(row.exponent) + "; " +
             ExactValueText(false, row.significand, -FractionBits(task.id.set.type), mark) + "; " +
             ExactValueText(row.negative, row.significand, row.place, mark);
    }
    case Asks::Bytes:
    case Asks::Next:
    case Asks::Previous:
      return ImageToHexAscii(task.id.set.type, task.image);
    case Asks::Class:
      return ClassCode(task.valueClass);
    case Asks::Shortest:
      // Laid out as the windows write a number, as the shortest text was.
      if (!task.number.digits.empty()) {
        return ToUtf8(DecimalLayout(task.number.negative, task.number.digits,
                                    static_cast<int>(task.number.k), mark));
      }
      break;
    case Asks::Exact:
    case Asks::Ulp:
      break;
  }
  return WithMark(PlainText(task.number), mark);
}

std::optional<TaskSet> TaskSetNamed(std::string_view type, std::string_view input) {
  if (type.empty()) return ReadTaskSet(input);
  const std::optional<RealKind> kind = KindNamed(type);
  std::string words[3];
  std::size_t n = 0;
  for (char c : input) {
    if (c == ' ') {
      if (!words[n].empty() && ++n == 3) return std::nullopt;
    } else {
      words[n] += c;
    }
  }
  const std::optional<TaskKind> taskKind = TaskKindNamed(words[0]);
  if (!kind || !Practicable(*kind) || (!taskKind && words[0] != "mixed") || words[1].size() != 1 ||
      words[1][0] < '1' || words[1][0] > '0' + MaxLevel || words[2].empty() ||
      words[2].size() > 9 || words[2].find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  return TaskSet{*kind, taskKind, words[1][0] - '0',
                 static_cast<std::uint32_t>(std::stoul(words[2]))};
}

}  // namespace mantika
