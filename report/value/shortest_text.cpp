#include "shortest_text.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "big_uint.h"
#include "decimal_text.h"
#include "exact_decimal.h"
#include "log_estimate.h"
#include "nearest_value.h"
#include "real_bits.h"
#include "real_fields.h"
#include "widening.h"

namespace mantika {

namespace {

using I128 = __int128;

// How far from the value a text of `length` digits may lie and still be read onto it, as a
// power of two of the units in the last place of the type. Single and double are read to
// far better than their precision (one unit). An extended text lies within
// ReadingErrorUnits units of its own binade from what the windows read it as, and its
// binade may be the one above the value's, whose unit is twice the value's.
int ReachBits(RealKind kind, std::size_t length) {
  if (kind != Extended) return 0;
  const std::int64_t units = 2 * ReadingErrorUnits(static_cast<std::int64_t>(length));
  int bits = 0;
  while ((std::int64_t{1} << bits) < units) ++bits;
  return bits;
}

// Texts per length that are tried one by one; past that, one for each value the digits can
// accumulate to, at most MaxSums either side of the value's (a denormal's reach holds very
// many, and the ones nearest the value come first).
constexpr I128 AllTried = 128;
constexpr I128 MaxSums = 512;

// The extended value v * 2^e when it is one exactly (v not 0).
std::optional<ExtendedReal> ExactExtended(U128 v, int e) {
  assert(v != 0);
  for (; v >> 64 != 0; v >>= 1, ++e) {
    if (v & 1) return std::nullopt;
  }
  for (; v >> 63 == 0; v <<= 1) --e;
  RealFields f;
  f.exponentField = static_cast<std::uint32_t>(e + 63 + Bias(Extended));
  f.integerBit = true;
  f.fraction = static_cast<std::uint64_t>(v) & ~(std::uint64_t{1} << 63);
  return ExtendedFromImage(EncodeFields(Extended, f));
}

class Search {
 public:
  Search(RealKind kind, const ByteImage& image, bool negative, char32_t mark)
      : kind_(kind), image_(image), negative_(negative), mark_(mark) {
    RealFields f = DecodeFields(kind, image);
    f.sign = false;
    magnitude_ = ExtendedFromImage(WidenImage(kind, EncodeFields(kind, f)));
  }

  // Whether these bytes come of the windows' reading result.
  bool Hits(ExtendedReal value) const {
    if (OverflowsKind(kind_, value)) return false;
    const ByteImage read = NarrowToImage(kind_, value);
    return std::memcmp(read.data(), image_.data(), ByteSize(kind_)) == 0;
  }

  // The text of 0.digits * 10^k (every digit written) when the windows read it back onto
  // the bytes.
  std::optional<Text> ReadsBack(const std::string& digits, int k) const {
    // (Laid out into one buffer: many texts are tried.)
    LayOutDecimal(laidOut_, negative_, digits, k, mark_);
    const std::optional<ExtendedReal> value = ReadDecimalText(laidOut_, mark_);
    if (!value || !Hits(*value)) return std::nullopt;
    return DecimalLayout(negative_, digits, k, mark_);
  }

  // How the windows' reading of 0.digits * 10^k, without its sign, compares with the
  // bytes' magnitude: -1 below, 0 on them, 1 above (past the largest too).
  int ReadOrder(const std::string& digits, int k) const {
    LayOutDecimal(laidOut_, false, digits, k, mark_);
    const std::optional<ExtendedReal> value = ReadDecimalText(laidOut_, mark_);
    if (!value || OverflowsKind(kind_, *value)) return 1;
    return Order(*value);
  }

  // The digits `offset` steps from base at this length and their k; at 10^length it is 1
  // followed by zeros one place up. Other lengths are not this length's texts: none.
  static std::optional<std::pair<std::string, int>> Stepped(const std::string& base, I128 offset,
                                                            int k) {
    std::string d = AddToDigits(base, offset);
    if (d.size() == base.size()) return std::pair{std::move(d), k};
    if (d.size() == base.size() + 1 && d.find_first_not_of('0', 1) == std::string::npos) {
      d.pop_back();
      return std::pair{std::move(d), k + 1};
    }
    return std::nullopt;
  }

  // The text `offset` steps from base at this length, when it reads back.
  std::optional<Text> Try(const std::string& base, I128 offset, int k) const {
    const auto d = Stepped(base, offset, k);
    return d ? ReadsBack(d->first, d->second) : std::nullopt;
  }

  // The reading's last steps for the whole number `accumulated` that the digits summed to:
  // scaled by 10^n, rounding at each step, then the sign.
  bool ScaledHits(ExtendedReal accumulated, int n) const {
    if (n <= -5120) return Hits(negative_ ? -ExtendedReal{} : ExtendedReal{});
    bool overflowed = false;
    const ExtendedReal value = ScaleByPowerOfTen(accumulated, n, &overflowed);
    return !overflowed && Hits(negative_ ? -value : value);
  }

  // How that reading of the whole number, without its sign, compares with the bytes'
  // magnitude: -1 below, 0 on it, 1 above (past the largest too). It never falls as the
  // number grows: each step of the scaling rounds monotonically.
  int ScaledOrder(ExtendedReal accumulated, int n) const {
    ExtendedReal value{};
    if (n > -5120) {
      bool overflowed = false;
      value = ScaleByPowerOfTen(accumulated, n, &overflowed);
      if (overflowed || OverflowsKind(kind_, value)) return 1;
    }
    return Order(value);
  }

 private:
  RealKind kind_;
  const ByteImage& image_;
  bool negative_;
  char32_t mark_;
  // A reading (not past the largest) stored in the type, against the bytes' magnitude.
  int Order(ExtendedReal value) const {
    const ExtendedReal read = ExtendedFromImage(WidenImage(kind_, NarrowToImage(kind_, value)));
    return read < magnitude_ ? -1 : magnitude_ < read ? 1 : 0;
  }

  ExtendedReal magnitude_{};
  mutable std::string laidOut_;
};

// Every text within reach, outward from the value (at base + f, 0 <= f < 1): the first that
// reads back is the nearest. The readable reference of NearestInReach.
std::optional<Text> NearestOutward(const Search& search, const std::string& base, int k, I128 reach,
                                   bool aboveNearer) {
  const I128 first = aboveNearer ? 1 : 0, second = 1 - first;
  std::optional<Text> found;
  for (I128 j = 0; j <= reach + 1 && !found; ++j) {
    if (!(found = search.Try(base, first + (first == 1 ? j : -j), k))) {
      found = search.Try(base, second + (second == 1 ? j : -j), k);
    }
  }
  return found;
}

// The same from the order of the readings, which never falls as the text grows: the texts
// that read back are one run. Where the texts either side of the value read below and above
// it, this length has none (two readings, not every text within reach); where one side reads
// past the value, the run lies beyond it on the other, and its near end is walked to.
std::optional<Text> NearestInReach(const Search& search, const std::string& base, int k, I128 reach,
                                   bool aboveNearer) {
  const auto below = Search::Stepped(base, 0, k), above = Search::Stepped(base, 1, k);
  if (!below || !above) return NearestOutward(search, base, k, reach, aboveNearer);
  const int belowOrder = search.ReadOrder(below->first, below->second);
  const int aboveOrder = search.ReadOrder(above->first, above->second);
  const auto text = [&](const std::pair<std::string, int>& d) {
    return search.ReadsBack(d.first, d.second);
  };
  if (belowOrder == 0 && aboveOrder == 0) return text(aboveNearer ? *above : *below);
  if (belowOrder == 0) return text(*below);
  if (aboveOrder == 0) return text(*above);
  if (belowOrder < 0 && aboveOrder > 0) return std::nullopt;
  const bool downward = belowOrder > 0;
  if (downward == (aboveOrder < 0)) return NearestOutward(search, base, k, reach, aboveNearer);
  for (I128 j = 1; j <= reach + 1; ++j) {
    const auto d = Search::Stepped(base, downward ? -j : 1 + j, k);
    if (!d) return NearestOutward(search, base, k, reach, aboveNearer);
    const int order = search.ReadOrder(d->first, d->second);
    if (order == 0) return text(*d);
    if (order == (downward ? -1 : 1)) return std::nullopt;
  }
  return std::nullopt;
}

// Whether digits cut off a text are worth more than one half of its last place.
bool PastHalf(std::string_view rest) {
  return !rest.empty() &&
         (rest[0] > '5' || (rest[0] == '5' && rest.find_first_not_of('0', 1) != std::string::npos));
}

// For a type read correctly rounded the texts that read back onto a value form one interval
// around it, so at each length the two texts either side of the value, the nearer first,
// are the only ones to try.
std::optional<Text> ShortestCorrectlyRounded(RealKind kind, const ByteImage& image, bool negative,
                                             const DecimalDigits& value, char32_t mark,
                                             std::size_t limit) {
  auto readsBack = [&](const std::string& digits, int k) -> std::optional<Text> {
    const ByteImage read = NearestImage(kind, negative, digits, k, false);
    if (std::memcmp(read.data(), image.data(), ByteSize(kind)) != 0) return std::nullopt;
    return DecimalLayout(negative, digits, k, mark);
  };
  for (std::size_t length = 1; length <= limit; ++length) {
    std::string below = value.digits.substr(0, length);
    below.append(length - below.size(), '0');
    const std::string_view rest =
        length < value.digits.size() ? std::string_view(value.digits).substr(length) : "";
    if (rest.empty()) return readsBack(below, value.k);  // the value itself
    const bool aboveNearer = PastHalf(rest);
    std::string above = AddToDigits(below, 1);
    int aboveK = value.k;
    if (above.size() > below.size()) {  // 99…9 + 1: one place up
      above.pop_back();
      ++aboveK;
    }
    std::optional<Text> found = aboveNearer ? readsBack(above, aboveK) : readsBack(below, value.k);
    if (!found) found = aboveNearer ? readsBack(below, value.k) : readsBack(above, aboveK);
    if (found) return found;
  }
  return std::nullopt;
}

// The nearer of two texts offset steps from base, the value lying at base + f (0 <= f < 1,
// past one half when aboveNearer).
bool Nearer(I128 a, I128 b, bool aboveNearer) {
  const I128 da = 2 * a - 1 < 0 ? 1 - 2 * a : 2 * a - 1;
  const I128 db = 2 * b - 1 < 0 ? 1 - 2 * b : 2 * b - 1;
  if (da != db) return da < db;
  return (a >= 1) == aboveNearer;
}

// Whether the value, `rest` (its digits past a length, as 0.rest of a step) into the step
// between two texts, lies more than 2^reachBits steps (less than one) from both: then
// neither text reads back. f is taken from the first 18 digits, off by less than 10^-17, and
// the reach doubled to leave room for that.
bool Farther(std::string_view rest, int reachBits) {
  const double reach = 2 * std::ldexp(1.0, reachBits) + 1e-15;
  // A first digit from 1 to 8 puts the value a tenth of a step from both: most lengths end
  // here, tried for every length of every shortest text.
  if (reach < 0.09 && !rest.empty() && rest[0] >= '1' && rest[0] <= '8') return true;
  // The digits as one whole number, divided once (a division per digit was a tenth of an
  // extended report's time).
  std::uint64_t digits = 0, scale = 1;
  for (std::size_t i = 0; i < rest.size() && i < 18; ++i, scale *= 10)
    digits = 10 * digits + (rest[i] - '0');
  const double f = static_cast<double>(digits) / static_cast<double>(scale);
  const double distance = std::min(f, 1 - f);
  return distance > reach;
}

// Where the texts within reach are too many, but far fewer the values they accumulate to: the
// reading depends on a text only through the whole number its digits sum to (an extended
// value, here a multiple of 2^grid) and the scale 10^scale. Each sum within reach whose scaling
// lands on the bytes, then the texts nearest it: the nearest of them that reads back.
std::optional<Text> NearestBySums(const Search& search, const std::string& base, int k, int scale,
                                  I128 reach, bool aboveNearer, SumSearch sumSearch) {
  const BigUint whole = BigUint::FromDecimalDigits(base);
  const int grid = std::max(0, whole.BitLength() - 64);
  assert(grid < 120);
  const I128 step = I128{1} << grid;
  // whole = center * 2^grid + low.
  const U128 center = whole.BitsFrom(grid);
  const U128 bits = whole.Bits128From(0);
  const I128 low = static_cast<I128>(bits & (static_cast<U128>(step) - 1));
  const I128 sums = std::min((reach >> grid) + 2, MaxSums);
  I128 firstJ = -std::min(sums, static_cast<I128>(center) - 1), lastJ = sums;
  // The sums that land on the bytes are one run of j, as the reading never falls as the sum
  // grows: found by bisection where every sum in range is an extended value (of 64 bits at
  // most), else each is tried.
  if (sumSearch == SumSearch::Bisection && (center + static_cast<U128>(lastJ)) >> 64 == 0) {
    // The first j at or past the bytes (atLeast 0), or past them (1).
    const auto firstWhere = [&](I128 lo, I128 hi, int atLeast) {
      while (lo < hi) {
        const I128 middle = lo + (hi - lo) / 2;
        if (search.ScaledOrder(*ExactExtended(center + static_cast<U128>(middle), grid), scale) >=
            atLeast) {
          hi = middle;
        } else {
          lo = middle + 1;
        }
      }
      return lo;
    };
    const I128 on = firstWhere(firstJ, lastJ + 1, 0);
    lastJ = firstWhere(on, lastJ + 1, 1) - 1;
    firstJ = on;
  }
  // The texts that may sum to each sum that lands, nearest the value first: the first of them
  // that reads back is the answer.
  std::vector<I128> tried;
  for (I128 j = firstJ; j <= lastJ; ++j) {
    const std::optional<ExtendedReal> sum = ExactExtended(center + static_cast<U128>(j), grid);
    if (!sum || !search.ScaledHits(*sum, scale)) continue;
    // They lie about half a grid step either side: all of them while they are few, else the
    // sum itself, the one nearest the value, and a few toward either edge.
    const I128 offset = j * step - low;
    const I128 from = offset - step / 2 - 1, to = offset + step / 2 + 1;
    if (step <= 16) {
      for (I128 o = from; o <= to; ++o) tried.push_back(o);
    } else {
      const I128 nearest = std::clamp<I128>(aboveNearer ? 1 : 0, from, to);
      tried.insert(tried.end(), {offset, nearest, nearest - 1, nearest + 1, offset - step / 4,
                                 offset + step / 4, from, from + 1, to - 1, to});
    }
  }
  // Distinct offsets are never equally near (of two at one distance one lies above the value).
  std::sort(tried.begin(), tried.end(),
            [&](I128 a, I128 b) { return a != b && Nearer(a, b, aboveNearer); });
  tried.erase(std::unique(tried.begin(), tried.end()), tried.end());
  for (const I128 o : tried) {
    if (std::optional<Text> t = search.Try(base, o, k)) return t;
  }
  return std::nullopt;
}

}  // namespace

DecimalDigits SignificantDigits(const std::string& plain) {
  const std::size_t point = plain.find('.');
  std::string all = plain;
  if (point != std::string::npos) all.erase(point, 1);
  const std::size_t first = all.find_first_not_of('0');
  if (first == std::string::npos) return {};
  const std::size_t whole = point == std::string::npos ? plain.size() : point;
  return {all.substr(first), static_cast<int>(whole) - static_cast<int>(first)};
}

std::optional<Text> ShortestText(RealKind kind, const ByteImage& image, bool negative,
                                 const std::string& exact, int ulpExponent, char32_t mark,
                                 std::size_t limit, const DecimalDigits* own, SumSearch sumSearch) {
  const DecimalDigits value = SignificantDigits(exact);
  assert(!value.digits.empty());
  if (!IsX87(kind)) return ShortestCorrectlyRounded(kind, image, negative, value, mark, limit);
  const Search search(kind, image, negative, mark);
  for (std::size_t length = 1; length <= limit; ++length) {
    const int L = static_cast<int>(length);
    // The value is (base + f) steps of 10^(k - L), 0 <= f < 1.
    const std::string_view rest =
        length < value.digits.size() ? std::string_view(value.digits).substr(length) : "";
    // The reach in steps: 2^(ulpExponent + log2(10^(L - k)) + ReachBits), rounded up to a
    // power of two.
    const int reachBits = ulpExponent + FloorLog2Pow10(L - value.k) + 1 + ReachBits(kind, length);
    const I128 reach = reachBits < 0 ? 0 : I128{1} << std::min(reachBits, 120);
    // Both texts beside the value may lie farther from it than the reading reaches: then
    // none of this length reads back, and none is read to find that out.
    std::optional<Text> found;
    if (reachBits >= 0 || !Farther(rest, reachBits)) {
      std::string base = value.digits.substr(0, length);
      base.append(length - base.size(), '0');
      // f past one half: base + 1 is the nearer; at exactly one half, base is.
      const bool aboveNearer = PastHalf(rest);
      if (2 * reach + 2 > AllTried) {
        found = NearestBySums(search, base, value.k, value.k - L, reach, aboveNearer, sumSearch);
      } else if (sumSearch == SumSearch::Bisection) {
        found = NearestInReach(search, base, value.k, reach, aboveNearer);
      } else {
        found = NearestOutward(search, base, value.k, reach, aboveNearer);
      }
    }
    if (found) return found;
    if (own && own->digits.size() == length) return search.ReadsBack(own->digits, own->k);
  }
  return std::nullopt;
}

}  // namespace mantika
