// The arithmetic against MPFR, a third reference computed another way: MPFR set to each
// type's precision and exponent range (denormals through its subnormal rounding) computes
// every operation on random finite operands of every type, the formats without hardware
// included, and gives the same bytes and the same inexactness.
#include <gmp.h>
#include <gtest/gtest.h>
#include <mpfr.h>

#include <random>
#include <string>

#include "binary_rounding.h"
#include "hex_codec.h"
#include "landmark_values.h"
#include "operand_support.h"
#include "real_arithmetic.h"
#include "real_class.h"
#include "text.h"
#include "type_names.h"

namespace mantika::test {
namespace {

// An exact value of a type in an MPFR number of 128 bits.
void SetExactly(mpfr_t x, const Magnitude& v, bool sign) {
  mpfr_set_ui(x, static_cast<unsigned long>(v.m >> 64), MPFR_RNDN);
  mpfr_mul_2ui(x, x, 64, MPFR_RNDN);
  mpfr_add_ui(x, x, static_cast<unsigned long>(v.m), MPFR_RNDN);
  mpfr_mul_2si(x, x, v.e, MPFR_RNDN);
  if (sign) mpfr_neg(x, x, MPFR_RNDN);
}

// MPFR's result as the bytes of the type: its value is one of the type's, or past the
// largest, where the type overflows.
ByteImage BytesOf(RealKind kind, const mpfr_t r) {
  const bool sign = mpfr_signbit(r) != 0;
  if (mpfr_zero_p(r)) {
    RealFields f;
    f.sign = sign;
    return EncodeFields(kind, f);
  }
  if (mpfr_inf_p(r)) return EncodeFields(kind, OverflowFields(kind, sign));
  mpz_t z;
  mpz_init(z);
  const mpfr_exp_t e = mpfr_get_z_2exp(z, r);
  mpz_abs(z, z);
  U128 m = 0;
  std::size_t count = 0;
  std::uint64_t words[4] = {};
  mpz_export(words, &count, -1, sizeof words[0], 0, 0, z);
  mpz_clear(z);
  EXPECT_LE(count, 2u);
  m = (U128{words[1]} << 64) | words[0];
  // Exactly representable (or past the largest): the rounding only encodes it.
  return EncodeFields(kind, RoundToKind(kind, sign, BigUint(m), e, false).fields);
}

// The eight named types, and formats given by their widths with IEEE 754's conventions,
// which MPFR's exponent range and subnormals model: tf32 and four more.
const std::vector<RealKind>& MpfrKinds() {
  static const std::vector<RealKind> kinds = [] {
    std::vector<RealKind> all;
    for (int k = 0; k < RealKindCount; ++k) all.push_back(KindAt(k));
    all.push_back(TF32);
    for (const char* name : {"e5m6-ieee", "e6m9-ieee", "e4m7-ieee", "e7m4-ieee"})
      all.push_back(*KindNamed(name));
    return all;
  }();
  return kinds;
}

TEST(ArithmeticMpfr, EveryTypeAgreesWithMpfrAtItsPrecisionAndRange) {
  const long count = DifferentialCount(20000);
  mpfr_t a, b, c, r;
  mpfr_inits2(128, a, b, c, nullptr);
  const mpfr_exp_t emin = mpfr_get_emin(), emax = mpfr_get_emax();
  for (std::size_t k = 0; k < MpfrKinds().size(); ++k) {
    const RealKind kind = MpfrKinds()[k];
    const int p = Precision(kind);
    mpfr_init2(r, p);
    // MPFR's values are 0.1xxx * 2^e: the largest exponent one above the type's, the
    // smallest where the denormals' last place is the precision's last bit.
    const int top =
        AllOnesExponent(kind) - Bias(kind) - (TopExponentOf(kind) == TopExponent::Specials ? 1 : 0);
    const long low = 1 - Bias(kind) - p + 2;
    RandomOperands operands(300 + static_cast<std::uint64_t>(k));
    long compared = 0;
    for (long i = 0; i < count; ++i) {
      const ByteImage x = operands.Next(kind), y = operands.Next(kind, &x),
                      z = operands.Next(kind, &x);
      const RealFields fx = DecodeFields(kind, x), fy = DecodeFields(kind, y),
                       fz = DecodeFields(kind, z);
      const auto mx = MagnitudeOf(kind, fx), my = MagnitudeOf(kind, fy), mz = MagnitudeOf(kind, fz);
      if (!mx || !my || !mz || ClassOf(kind, fx) == RealClass::PseudoDenormal ||
          ClassOf(kind, fy) == RealClass::PseudoDenormal ||
          ClassOf(kind, fz) == RealClass::PseudoDenormal) {
        continue;
      }
      SetExactly(a, *mx, fx.sign);
      SetExactly(b, *my, fy.sign);
      SetExactly(c, *mz, fz.sign);
      for (Operation op : {Operation::Add, Operation::Subtract, Operation::Multiply,
                           Operation::Divide, Operation::SquareRoot, Operation::FusedMultiplyAdd}) {
        if (op == Operation::Divide && mpfr_zero_p(b)) continue;
        if (op == Operation::SquareRoot && mpfr_sgn(a) < 0) continue;
        mpfr_set_emin(low);
        mpfr_set_emax(top + 1);
        int t = 0;
        switch (op) {
          case Operation::Add:
            t = mpfr_add(r, a, b, MPFR_RNDN);
            break;
          case Operation::Subtract:
            t = mpfr_sub(r, a, b, MPFR_RNDN);
            break;
          case Operation::Multiply:
            t = mpfr_mul(r, a, b, MPFR_RNDN);
            break;
          case Operation::Divide:
            t = mpfr_div(r, a, b, MPFR_RNDN);
            break;
          case Operation::SquareRoot:
            t = mpfr_sqrt(r, a, MPFR_RNDN);
            break;
          default:
            t = mpfr_fma(r, a, b, c, MPFR_RNDN);
            break;
        }
        t = mpfr_check_range(r, t, MPFR_RNDN);
        t = mpfr_subnormalize(r, t, MPFR_RNDN);
        mpfr_set_emin(emin);
        mpfr_set_emax(emax);
        const Operand given[] = {{kind, x}, {kind, y}, {kind, z}};
        const OperationResult ours =
            Calculate(kind, op, std::span<const Operand>(given, OperandCount(op)));
        const ByteImage theirs = BytesOf(kind, r);
        ++compared;
        ASSERT_EQ(ToUtf8(ImageToHexText(kind, ours.image)), ToUtf8(ImageToHexText(kind, theirs)))
            << TypeName(kind) << " op " << static_cast<int>(op) << " of "
            << ToUtf8(ImageToHexText(kind, x)) << ", " << ToUtf8(ImageToHexText(kind, y)) << ", "
            << ToUtf8(ImageToHexText(kind, z));
        // Inexact when rounded, or past the largest value (e4m3's 480 is a value to MPFR
        // but its pattern is the NaN).
        const bool overflowed =
            theirs == EncodeFields(kind, OverflowFields(kind, mpfr_signbit(r) != 0));
        ASSERT_EQ(ours.flags.inexact, t != 0 || overflowed)
            << TypeName(kind) << " op " << static_cast<int>(op);
      }
    }
    mpfr_clear(r);
    EXPECT_GT(compared, count) << TypeName(kind);
  }
  mpfr_clears(a, b, c, nullptr);
}

// x rounded into r's precision in the exponent range [emin, emax], denormals included; the
// ternary value.
int RoundInRange(mpfr_t r, const mpfr_t x, mpfr_rnd_t mode, mpfr_exp_t emin, mpfr_exp_t emax) {
  const mpfr_exp_t oldMin = mpfr_get_emin(), oldMax = mpfr_get_emax();
  mpfr_set_emin(emin);
  mpfr_set_emax(emax);
  int t = mpfr_set(r, x, mode);
  t = mpfr_check_range(r, t, mode);
  t = mpfr_subnormalize(r, t, mode);
  mpfr_set_emin(oldMin);
  mpfr_set_emax(oldMax);
  return t;
}

// To nearest with ties away from zero, from the two neighbours: toward zero and away from it,
// whichever lies nearer, away at the midpoint; past the largest number, 2^emax stands for the
// infinity in the midpoint.
int RoundTiesAway(mpfr_t r, const mpfr_t x, mpfr_exp_t emin, mpfr_exp_t emax) {
  mpfr_t away, mid;
  mpfr_init2(away, mpfr_get_prec(r));
  mpfr_init2(mid, 512);
  const int t = RoundInRange(r, x, MPFR_RNDZ, emin, emax);
  RoundInRange(away, x, MPFR_RNDA, emin, emax);
  if (t != 0) {
    if (mpfr_inf_p(away)) {
      mpfr_set_ui_2exp(mid, 1, emax, MPFR_RNDN);
      mpfr_setsign(mid, mid, mpfr_signbit(x), MPFR_RNDN);
    } else {
      mpfr_set(mid, away, MPFR_RNDN);
    }
    mpfr_add(mid, mid, r, MPFR_RNDN);  // exact at 512 bits
    mpfr_div_2ui(mid, mid, 1, MPFR_RNDN);
    if (mpfr_cmpabs(x, mid) >= 0) mpfr_set(r, away, MPFR_RNDN);
  }
  mpfr_clears(away, mid, nullptr);
  return t;
}

// The one rounding in each of the five modes against MPFR's: random exact values of up to
// 192 bits, from below the smallest denormal to past the largest number, rounded into every
// format. Past the largest, a format without infinity puts its NaN where IEEE 754 puts the
// infinity, and keeps the largest finite magnitude where the mode rounds toward it.
TEST(ArithmeticMpfr, TheRoundingTakesEachModeAsMpfrDoes) {
  const long count = DifferentialCount(20000) / 4;
  struct Mode {
    RoundingMode ours;
    mpfr_rnd_t theirs;
  };
  const Mode modes[] = {{RoundingMode::TiesToEven, MPFR_RNDN},
                        {RoundingMode::TiesToAway, MPFR_RNDA},
                        {RoundingMode::TowardZero, MPFR_RNDZ},
                        {RoundingMode::TowardPositive, MPFR_RNDU},
                        {RoundingMode::TowardNegative, MPFR_RNDD}};
  std::mt19937_64 random(77);
  mpfr_t exact, r;
  mpfr_init2(exact, 256);
  for (const RealKind kind : MpfrKinds()) {
    const RealFormat& format = FormatOf(kind);
    const int p = Precision(kind);
    mpfr_init2(r, p);
    const int top =
        AllOnesExponent(kind) - Bias(kind) - (TopExponentOf(kind) == TopExponent::Specials ? 1 : 0);
    const long low = 1 - Bias(kind) - p + 2;
    for (long i = 0; i < count; ++i) {
      // q * 2^e with q of 1 to 192 bits, its leading bit from 4 below the smallest
      // denormal's place to 2 past the largest number's.
      const int length = 1 + static_cast<int>(random() % 192);
      BigUint q(1);
      for (int b = 1; b < length; b += 32) {
        const int n = std::min(32, length - b);
        q.ShiftLeft(n);
        // Runs of ones and zeros as often as mixed bits: ties and carries.
        const std::uint64_t pick = random();
        const std::uint32_t word = pick % 4 == 0   ? 0
                                   : pick % 4 == 1 ? ~0u
                                                   : static_cast<std::uint32_t>(pick >> 8);
        q.AddSmall(n == 32 ? word : word & ((1u << n) - 1));
      }
      const std::int64_t lead =
          (low - 4) +
          static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(top + 6 - low));
      const std::int64_t e = lead - (length - 1);
      const bool negative = random() & 1;
      mpfr_set_ui(exact, 0, MPFR_RNDN);
      for (int b = length - 1; b >= 0; --b) {
        mpfr_mul_2ui(exact, exact, 1, MPFR_RNDN);
        if (q.Bit(b)) mpfr_add_ui(exact, exact, 1, MPFR_RNDN);
      }
      mpfr_mul_2si(exact, exact, e, MPFR_RNDN);
      if (negative) mpfr_neg(exact, exact, MPFR_RNDN);
      for (const Mode& mode : modes) {
        const int t = mode.ours == RoundingMode::TiesToAway
                          ? RoundTiesAway(r, exact, low, top + 1)
                          : RoundInRange(r, exact, mode.theirs, low, top + 1);
        ByteImage theirs = BytesOf(kind, r);
        const bool overflowed = theirs == EncodeFields(kind, OverflowFields(kind, negative));
        if (overflowed && !OverflowsToInfinity(mode.ours, negative)) {
          theirs = EncodeFields(kind, LargestFields(kind, negative));
        }
        const BinaryRounding ours = RoundToFormat(format, mode.ours, negative, q, e, false);
        ASSERT_EQ(ToUtf8(ImageToHexText(kind, EncodeFields(kind, ours.fields))),
                  ToUtf8(ImageToHexText(kind, theirs)))
            << TypeName(kind) << " mode " << static_cast<int>(mode.ours) << " of " << q.ToDecimal()
            << " * 2^" << e << (negative ? " negated" : "");
        // Inexact: rounded, or past the largest number.
        ASSERT_EQ(ours.rounding != Rounding::Exact || ours.overflow, t != 0 || overflowed)
            << TypeName(kind) << " mode " << static_cast<int>(mode.ours);
      }
    }
    mpfr_clear(r);
  }
  mpfr_clear(exact);
}

}  // namespace
}  // namespace mantika::test
