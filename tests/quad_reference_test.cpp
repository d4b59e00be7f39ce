// Quad against the C library's own 128-bit type: random decimal texts read by both, and random
// values printed by both, a million of each (MANTIKA_QUAD_VALUES sets another count).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>

#include "exact_decimal.h"
#include "hex_codec.h"
#include "nearest_value.h"
#include "quad_library.h"
#include "real_fields.h"
#include "shortest_text.h"
#include "value_report.h"

namespace mantika::test {
namespace {

#if MANTIKA_HAS_QUAD_LIBRARY

static_assert(sizeof(Quad128) == 16);

struct Magnitude {
  U128 m;
  int e;
};

int Count() {
  const char* given = std::getenv("MANTIKA_QUAD_VALUES");
  return given ? std::atoi(given) : 1000000;
}

ByteImage ImageOf(Quad128 value) {
  ByteImage image{};
  std::memcpy(image.data(), &value, 16);  // both machines keep the low byte first
  return image;
}

Quad128 QuadOf(const ByteImage& image) {
  Quad128 value;
  std::memcpy(&value, image.data(), 16);
  return value;
}

// A decimal exponent: mostly near 0, one in five anywhere in quad's range and a little past.
int RandomExponent(std::mt19937_64& random) {
  if (random() % 5 != 0) return static_cast<int>(random() % 81) - 40;
  return static_cast<int>(random() % 9930) - 4990;
}

TEST(QuadReference, ReadingAgreesWithTheCLibrary) {
  std::mt19937_64 random(20261217);
  const int count = Count();
  int failures = 0;
  [[maybe_unused]] int skipped = 0;
  for (int i = 0; i < count && failures < 10; ++i) {
    // Up to 40 digits, now and then a halfway case's worth of them.
    std::string digits(1 + random() % 40, '0');
    for (char& d : digits) d = static_cast<char>('0' + random() % 10);
    if (digits[0] == '0') digits[0] = '1';
    const bool negative = random() % 2;
    const int k = RandomExponent(random);
    const std::string text = (negative ? "-0." : "0.") + digits + "e" + std::to_string(k);
    const ByteImage ours = NearestImage(Quad, negative, digits, k, false);
#ifdef __MINGW32__
    // MinGW's libquadmath reads texts of denormal values wrongly (low bits off, where the same
    // library on Linux is right): those are held against Linux's only.
    if (DecodeFields(Quad, ours).exponentField == 0) {
      ++skipped;
      continue;
    }
#endif
    const ByteImage theirs = ImageOf(ParseQuad(text.c_str()));
    if (std::memcmp(ours.data(), theirs.data(), 16) != 0) {
      ++failures;
      ADD_FAILURE() << text << ": " << ImageToHexAscii(Quad, ours) << " against "
                    << ImageToHexAscii(Quad, theirs);
    }
  }
#ifdef __MINGW32__
  std::printf("%d denormal texts of %d not held against MinGW's libquadmath\n", skipped, count);
#endif
}

// Exponents of 1 to 30 digits (now and then with leading zeros), far past a 64-bit integer:
// the text as the command line reads it, inspected, against the C library's reading.
TEST(QuadReference, ExponentsOfAnyLengthAgreeWithTheCLibrary) {
  std::mt19937_64 random(17122026);
  int failures = 0;
  for (int i = 0; i < Count() / 20 && failures < 10; ++i) {
    std::string digits(1 + random() % 25, '0');
    for (char& d : digits) d = static_cast<char>('0' + random() % 10);
    std::string exponent(1 + random() % 30, '0');
    for (char& d : exponent) d = static_cast<char>('0' + random() % 10);
    // A few leading zeros, or an exponent near the range so that it is not always plain.
    if (random() % 4 == 0)
      exponent = std::string(random() % 20, '0') + std::to_string(random() % 5000);
    const std::size_t point = random() % (digits.size() + 1);
    const std::string text = (random() % 2 ? "-" : "") + digits.substr(0, point) + "." +
                             digits.substr(point) + "e" + (random() % 2 ? "-" : "+") + exponent;
    const std::optional<Inspection> ours = InspectTyped(Quad, text, U'.').inspection;
    const ByteImage theirs = ImageOf(ParseQuad(text.c_str()));
    if (!ours || std::memcmp(ours->image.data(), theirs.data(), 16) != 0) {
      ++failures;
      ADD_FAILURE() << text << ": " << (ours ? ImageToHexAscii(Quad, ours->image) : "refused")
                    << " against " << ImageToHexAscii(Quad, theirs);
    }
  }
}

// The exact digits rounded to `count` significant ones, ties to even, as "d.ddd…e±x".
std::string Rounded(const std::string& exact, int count) {
  DecimalDigits d = SignificantDigits(exact);
  std::string kept = d.digits.substr(0, static_cast<std::size_t>(count));
  kept.append(static_cast<std::size_t>(count) - kept.size(), '0');
  if (d.digits.size() > static_cast<std::size_t>(count)) {
    const std::string rest = d.digits.substr(static_cast<std::size_t>(count));
    const bool above =
        rest[0] > '5' || (rest[0] == '5' && rest.find_first_not_of('0', 1) != std::string::npos);
    const bool tie = rest[0] == '5' && rest.find_first_not_of('0', 1) == std::string::npos;
    if (above || (tie && (kept.back() - '0') % 2 == 1)) {
      std::size_t i = kept.size();
      while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
      if (i == 0) {
        kept.insert(0, 1, '1');
        kept.pop_back();
        ++d.k;
      } else {
        ++kept[i - 1];
      }
    }
  }
  const int exponent = d.k - 1;
  char tail[16];
  std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return kept.substr(0, 1) + "." + kept.substr(1) + tail;
}

// Random patterns of every class but NaN: the exact value and the shortest text read back to
// them, and the exact value's first 40 digits are the C library's.
TEST(QuadReference, PrintingAgreesWithTheCLibrary) {
  std::mt19937_64 random(17122026);
  const int count = Count();
  int failures = 0;
  for (int i = 0; i < count && failures < 10; ++i) {
    RealFields f;
    f.sign = random() % 2;
    // A binary exponent mostly near 0, one in five anywhere.
    f.exponentField = random() % 5 != 0 ? 16383 - 130 + static_cast<std::uint32_t>(random() % 261)
                                        : static_cast<std::uint32_t>(random() % 32767);
    f.fraction = (U128{random()} << 64 | random()) & ((U128{1} << 112) - 1);
    if (random() % 50 == 0) f.fraction &= ~U128{0} << (random() % 112);  // short fractions
    const ByteImage image = EncodeFields(Quad, f);
    const Magnitude m{f.exponentField == 0 ? f.fraction : f.fraction | U128{1} << 112,
                      (f.exponentField == 0 ? 1 : static_cast<int>(f.exponentField)) - 16383 - 112};
    const std::string exact = (f.sign ? "-" : "") + ExactDecimal(m.m, m.e);
    const Quad128 value = QuadOf(image);
    const auto fail = [&](const std::string& what) {
      ++failures;
      ADD_FAILURE() << ImageToHexAscii(Quad, image) << ": " << what;
    };
    if (std::memcmp(ImageOf(ParseQuad(exact.c_str())).data(), image.data(), 16) != 0) {
      fail("the exact value " + exact.substr(0, 60) + "… reads back to other bytes");
    }
    if (m.m == 0) continue;
    const std::string ours = (f.sign ? "-" : "") + Rounded(exact.substr(f.sign ? 1 : 0), 40);
    const std::string theirs = PrintQuad(value, 40);
    if (ours != theirs) fail("printed " + ours + ", the C library " + theirs);
    // The shortest text, every tenth value (it costs the search).
    if (i % 10 == 0) {
      const std::optional<Text> shortest =
          ShortestText(Quad, image, f.sign, exact.substr(f.sign ? 1 : 0), m.e, U'.');
      if (!shortest) {
        fail("no shortest text");
      } else if (std::memcmp(ImageOf(ParseQuad(ToUtf8(*shortest).c_str())).data(), image.data(),
                             16) != 0) {
        fail("the shortest text " + ToUtf8(*shortest) + " reads back to other bytes");
      }
    }
  }
}

#else

TEST(QuadReference, ReadingAgreesWithTheCLibrary) {
  GTEST_SKIP() << "no 128-bit type in this C library";
}

#endif

}  // namespace
}  // namespace mantika::test
