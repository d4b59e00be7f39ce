#include "shortest_text.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>

#include "decimal_text.h"
#include "log_estimate.h"
#include "widening.h"

namespace mantika {

namespace {

// How far from the value a text may lie and still be read onto it, as a power of two of the
// units in the last place of the type: single and double are read to far better than their
// precision (one unit), an extended text may be carried a few steps by the roundings of the
// reading (16 units).
int ReachBits(RealKind kind) { return kind == Extended ? 4 : 0; }

// Candidates per length that are all tried; past that, probes spread over the reach.
constexpr std::int64_t AllTried = 128;

// digits + delta, the digits of a whole number; empty when the result is below 0.
std::string AddToDigits(const std::string& digits, std::int64_t delta) {
  std::string out = digits;
  if (delta >= 0) {
    auto carry = static_cast<std::uint64_t>(delta);
    for (std::size_t i = out.size(); i-- > 0 && carry != 0;) {
      const std::uint64_t d = static_cast<std::uint64_t>(out[i] - '0') + carry % 10;
      out[i] = static_cast<char>('0' + d % 10);
      carry = carry / 10 + d / 10;
    }
    if (carry != 0) out.insert(0, std::to_string(carry));
  } else {
    auto borrow = static_cast<std::uint64_t>(-(delta + 1)) + 1;
    for (std::size_t i = out.size(); i-- > 0 && borrow != 0;) {
      const int want = static_cast<int>(borrow % 10);
      borrow /= 10;
      int d = out[i] - '0' - want;
      if (d < 0) {
        d += 10;
        ++borrow;
      }
      out[i] = static_cast<char>('0' + d);
    }
    if (borrow != 0) return "";
  }
  const std::size_t first = out.find_first_not_of('0');
  return first == std::string::npos ? "0" : out.substr(first);
}

class Search {
 public:
  Search(RealKind kind, const ByteImage& image, bool negative, char32_t mark)
      : kind_(kind), image_(image), negative_(negative), mark_(mark) {}

  // The text of 0.digits * 10^k (every digit written) when the windows read it back onto
  // the bytes.
  std::optional<Text> ReadsBack(const std::string& digits, int k) const {
    Text text = DecimalLayout(negative_, digits, k, mark_);
    const std::optional<ExtendedReal> value = ReadDecimalText(ToUtf8(text), mark_);
    if (!value || OverflowsKind(kind_, *value)) return std::nullopt;
    const ByteImage read = NarrowToImage(kind_, *value);
    if (std::memcmp(read.data(), image_.data(), ByteSize(kind_)) != 0) return std::nullopt;
    return text;
  }

  // The candidate `offset` steps from base (length digits): itself, or nothing when it has
  // another number of digits (at 10^length it is 1 followed by zeros one place up).
  std::optional<Text> Try(const std::string& base, std::int64_t offset, int k) const {
    std::string d = AddToDigits(base, offset);
    if (d.size() == base.size()) return ReadsBack(d, k);
    if (d.size() == base.size() + 1 && d.find_first_not_of('0', 1) == std::string::npos) {
      d.pop_back();
      return ReadsBack(d, k + 1);
    }
    return std::nullopt;
  }

 private:
  RealKind kind_;
  const ByteImage& image_;
  bool negative_;
  char32_t mark_;
};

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
                                 std::size_t limit, const DecimalDigits* own) {
  const DecimalDigits value = SignificantDigits(exact);
  assert(!value.digits.empty());
  const Search search(kind, image, negative, mark);
  for (std::size_t length = 1; length <= limit; ++length) {
    const int L = static_cast<int>(length);
    // The value is (base + f) steps of 10^(k - L), 0 <= f < 1.
    std::string base = value.digits.substr(0, length);
    base.append(length - base.size(), '0');
    const std::string rest = length < value.digits.size() ? value.digits.substr(length) : "";
    // f past one half: base + 1 is the nearer; at exactly one half, base is.
    const bool aboveNearer =
        !rest.empty() &&
        (rest[0] > '5' || (rest[0] == '5' && rest.find_first_not_of('0', 1) != std::string::npos));
    // The reach in steps: 2^(ulpExponent + log2(10^(L - k)) + ReachBits), rounded up to a
    // power of two.
    const int reachBits = ulpExponent + FloorLog2Pow10(L - value.k) + 1 + ReachBits(kind);
    const std::int64_t reach = reachBits < 0    ? 0
                               : reachBits > 60 ? std::int64_t{1} << 60
                                                : std::int64_t{1} << reachBits;
    // Steps between the candidates tried: every one while they are few, else probes.
    const std::int64_t stride = std::max<std::int64_t>(1, (2 * reach + 2) / AllTried);
    const std::int64_t first = aboveNearer ? 1 : 0, second = 1 - first;
    std::optional<Text> found;
    // Outward from the value: first, second, then first and second moved one stride apart.
    for (std::int64_t j = 0; j * stride <= reach + 1 && !found; ++j) {
      for (const std::int64_t side : {first, second}) {
        const std::int64_t direction = side == 1 ? 1 : -1;
        const std::int64_t offset = side + direction * j * stride;
        if ((found = search.Try(base, offset, value.k))) {
          // A probe past others not tried: the nearest of them that reads back, taking the
          // reading as rising with the text between two probes.
          std::int64_t miss = offset - direction * stride, hit = offset;
          if (j > 0 && stride > 1) {
            while ((hit - miss) * direction > 1) {
              const std::int64_t middle = miss + (hit - miss) / 2;
              if (std::optional<Text> t = search.Try(base, middle, value.k)) {
                hit = middle;
                found = t;
              } else {
                miss = middle;
              }
            }
          }
          break;
        }
      }
    }
    if (found) return found;
    if (own && own->digits.size() == length) return search.ReadsBack(own->digits, own->k);
  }
  return std::nullopt;
}

}  // namespace mantika
