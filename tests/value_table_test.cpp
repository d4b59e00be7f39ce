// A format's table against the inspection of each of its patterns and against exact
// fractions: each row's numbers, and the summary counted again from the rows.
#include "value_table.h"

#include "core_support.h"
#include "fraction_support.h"
#include "type_names.h"
#include "value_report.h"

namespace mantika::test {
namespace {

// "-5/16", "3": a reduced fraction of the table as a Fraction.
Fraction OfRatio(const std::string& text) {
  const bool negative = text[0] == '-';
  // "-5/16" leaves "5/16", with the slash at 1, so 5 over 16. "3" has no slash, so substr takes
  // the whole text and the denominator stays 1.
  const std::string body = text.substr(negative ? 1 : 0);
  const std::size_t slash = body.find('/');
  Fraction f{negative, BigUint::FromDecimalDigits(body.substr(0, slash)), BigUint(1), 0};
  if (slash != std::string::npos) f.den = BigUint::FromDecimalDigits(body.substr(slash + 1));
  return f;
}

// Zero equals zero whatever the signs. Testing only a for zero is enough, because the magnitudes
// have already matched.
bool Equal(const Fraction& a, const Fraction& b) {
  return CompareMagnitudes(a, b) == 0 && (a.num.IsZero() || a.negative == b.negative);
}

// A failed ASSERT ends the whole test at the first wrong row, while the EXPECTs on the summary let
// its other figures and the remaining formats still be reported.
TEST(ValueTable, EveryRowIsItsPatternsInspection) {
  for (const char* name : {"e4m3-ieee", "e2m1", "e3m2", "e5m2fnuz", "e4m3", "e3m0-finite",
                           "e5m6-fn-b10", "e2m5-ieee-b-3", "e8m0", "half"}) {
    const RealKind kind = *ReadKind(name).kind;
    const ValueTable table = TableOf(kind);
    ASSERT_EQ(table.rows.size(), std::size_t{1} << BitCount(kind)) << name;
    std::int64_t finite = 0, infinite = 0, nan = 0, oneToTwo = 0;
    std::optional<Fraction> smallestDenormal, smallestNormal, largest;
    // Keeps the smaller magnitude, or the larger when most is true; an empty best takes the first
    // value offered. Signs are not looked at, so callers pass positive values only.
    const auto least = [](std::optional<Fraction>& best, const Fraction& v, bool most) {
      if (!best || (most ? CompareMagnitudes(v, *best) > 0 : CompareMagnitudes(v, *best) < 0))
        best = v;
    };
    for (std::size_t p = 0; p < table.rows.size(); ++p) {
      const TableRow& row = table.rows[p];
      const std::string what = std::string(name) + " row " + std::to_string(p);
      // Rows in pattern order.
      U128 bits = 0;
      // The image holds its lowest byte first, so it is read from the end: bytes 34 12 (hex) give
      // 0x12, then 0x1234.
      for (int i = ByteSize(kind) - 1; i >= 0; --i) bits = bits << 8 | row.image[i];
      ASSERT_EQ(bits, p) << what;
      const Inspection in = InspectImage(kind, row.image, U'.');
      ASSERT_EQ(row.valueClass, in.valueClass) << what;
      // Inspection writes "inf" and "nan" where the table has no number.
      if (MagnitudeOf(kind, row.fields)) {
        ASSERT_EQ(row.exact, in.exact) << what;
      } else {
        ASSERT_FALSE(row.exact) << what;
      }
      if (!row.exact) {
        (row.valueClass == RealClass::Infinity ? infinite : nan) += 1;
        // Rows without a number stop here, since the checks below dereference their optional
        // texts.
        continue;
      }
      ++finite;
      ASSERT_EQ(row.unbiased, in.unbiasedExponent) << what;
      // V = M * 2^E, and the fraction is V.
      const Fraction v = FractionOfDecimal(*row.exact);
      Fraction product = FractionOfDecimal(*row.significand);
      product = Times(product, FractionOfDecimal(*row.power));
      // The sign is copied from V, so this product checks magnitude only; the fraction's own sign
      // is compared below.
      product.negative = v.negative;
      ASSERT_TRUE(Equal(product, v)) << what;
      ASSERT_TRUE(Equal(OfRatio(*row.fraction), v)) << what;
      ASSERT_TRUE(Equal(FractionOfDecimal(*row.power), PowerOfTwo(row.unbiased))) << what;
      // Negative values and zeros count as finite but stay out of the extremes; a zero would
      // otherwise become the smallest value.
      if (v.negative || v.num.IsZero()) continue;
      least(row.valueClass == RealClass::Denormal ? smallestDenormal : smallestNormal, v, false);
      least(largest, v, true);
      // The range is half open: 1 is counted, 2 is not.
      if (CompareMagnitudes(v, PowerOfTwo(0)) >= 0 && CompareMagnitudes(v, PowerOfTwo(1)) < 0)
        ++oneToTwo;
    }
    const TableSummary& s = table.summary;
    EXPECT_EQ(s.finite, finite) << name;
    EXPECT_EQ(s.infinite, infinite) << name;
    EXPECT_EQ(s.nan, nan) << name;
    EXPECT_EQ(s.oneToTwo, oneToTwo) << name;
    EXPECT_EQ(s.bias, Bias(kind));
    const auto same = [](const std::optional<std::string>& text, const std::optional<Fraction>& f) {
      // Both must be present or both absent, as when a format has no denormal rows; the texts are
      // compared only when there is a value.
      return text.has_value() == f.has_value() && (!f || Equal(FractionOfDecimal(*text), *f));
    };
    EXPECT_TRUE(same(s.smallestDenormal, smallestDenormal)) << name;
    EXPECT_TRUE(same(s.smallestNormal, smallestNormal)) << name;
    EXPECT_TRUE(same(s.largest, largest)) << name;
  }
}

}  // namespace
}  // namespace mantika::test
