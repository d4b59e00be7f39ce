// The arithmetic against exact fractions, for every type: the result of each operation is
// found here by searching the type's values for the two around the exact result and taking
// the nearer (the even one at a tie), without the rounding the program uses; the flags are
// derived from the same fractions. Roots are compared through squares.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "big_uint.h"
#include "core_support.h"
#include "fraction_support.h"
#include "hex_codec.h"
#include "operand_support.h"
#include "real_arithmetic.h"
#include "real_class.h"
#include "soft_extended.h"
#include "text.h"

namespace mantika::test {
namespace {

std::string Show(RealKind kind, const ByteImage& image) {
  return ToUtf8(ImageToHexText(kind, image));
}

bool Finite(RealKind kind, const ByteImage& image) {
  return MagnitudeOf(kind, DecodeFields(kind, image)).has_value();
}

TEST(ArithmeticReference, EveryOperationOfEveryTypeIsTheExactResultRounded) {
  const long count = DifferentialCount(20000);
  for (int k = 0; k < RealKindCount; ++k) {
    const auto kind = KindAt(k);
    RandomOperands operands(100 + static_cast<std::uint64_t>(k));
    long compared = 0;
    for (long i = 0; i < count; ++i) {
      const ByteImage a = operands.Next(kind);
      const ByteImage b = operands.Next(kind, &a);
      const ByteImage c = operands.Next(kind, &a);
      if (!Finite(kind, a) || !Finite(kind, b) || !Finite(kind, c)) continue;
      const Fraction x = ValueOf(kind, a), y = ValueOf(kind, b), z = ValueOf(kind, c);
      for (Operation op : {Operation::Add, Operation::Subtract, Operation::Multiply,
                           Operation::Divide, Operation::SquareRoot, Operation::FusedMultiplyAdd}) {
        Fraction exact;
        if (op == Operation::Add) exact = Plus(x, y);
        if (op == Operation::Subtract) exact = Plus(x, Negated(y));
        if (op == Operation::Multiply) exact = Times(x, y);
        if (op == Operation::FusedMultiplyAdd) exact = Plus(Times(x, y), z);
        if (op == Operation::Divide) {
          if (y.num.IsZero()) continue;
          exact = {x.negative != y.negative, x.num, y.num, x.e - y.e};
          exact.num.Multiply(y.den);
          exact.den.Multiply(x.den);
        }
        if (op == Operation::SquareRoot && x.negative && !x.num.IsZero()) continue;
        const Operand given[] = {{kind, a}, {kind, b}, {kind, c}};
        const OperationResult r =
            Calculate(kind, op, std::span<const Operand>(given, OperandCount(op)));
        // The result's own key, to start the search from.
        RealFields got = DecodeFields(kind, r.image);
        got.sign = false;
        const U128 guess = static_cast<U128>(OrderKey(kind, got));
        Expected expected;
        if (op == Operation::SquareRoot) {
          // v against the root of x: v^2 against x.
          expected = Nearest(
              kind, x.negative, x.num.IsZero(),
              [&](const Fraction& v) { return -CompareMagnitudes(Times(v, v), x); }, guess);
        } else {
          // A zero sum of nonzero terms is +0; a zero product or quotient keeps its sign.
          const bool zero = exact.num.IsZero();
          bool negative = exact.negative;
          if (zero && (op == Operation::Add || op == Operation::Subtract ||
                       op == Operation::FusedMultiplyAdd)) {
            const bool p =
                op == Operation::FusedMultiplyAdd ? x.negative != y.negative : x.negative;
            const bool q = op == Operation::FusedMultiplyAdd
                               ? z.negative
                               : y.negative != (op == Operation::Subtract);
            negative = p && q;
          }
          expected = Nearest(
              kind, negative, zero, [&](const Fraction& v) { return -CompareMagnitudes(v, exact); },
              guess);
        }
        ++compared;
        ASSERT_EQ(Show(kind, r.image), Show(kind, expected.image))
            << TypeName(kind) << " op " << static_cast<int>(op) << " of " << Show(kind, a) << ", "
            << Show(kind, b) << ", " << Show(kind, c);
        ASSERT_EQ(r.flags, expected.flags)
            << TypeName(kind) << " op " << static_cast<int>(op) << " of " << Show(kind, a) << ", "
            << Show(kind, b) << ", " << Show(kind, c);
      }
    }
    EXPECT_GT(compared, count) << TypeName(kind);
  }
}

std::string FlagLetters(const ArithmeticFlags& f) {
  return std::string(f.invalid ? "I" : "") + (f.divideByZero ? "Z" : "") + (f.overflow ? "O" : "") +
         (f.underflow ? "U" : "") + (f.inexact ? "P" : "");
}

// IEEE 754's special cases, each in the type where it shows: the operands and the result
// most significant byte first, and the flags (I invalid, Z divide by zero, O overflow,
// U underflow, P inexact).
TEST(ArithmeticReference, SpecialCases) {
  struct Case {
    RealKind kind;
    Operation op;
    std::vector<std::string> operands;
    std::string result;
    std::string flags;
  };
  using enum Operation;
  const Case cases[] = {
      // x - x is +0, and a zero sum of zeros keeps their common sign.
      {Double, Subtract, {"3FF0000000000000", "3FF0000000000000"}, "0000000000000000", ""},
      {Double, Add, {"BFF0000000000000", "3FF0000000000000"}, "0000000000000000", ""},
      {Double, Add, {"8000000000000000", "8000000000000000"}, "8000000000000000", ""},
      {Double, Subtract, {"8000000000000000", "0000000000000000"}, "8000000000000000", ""},
      {Double, Add, {"8000000000000000", "0000000000000000"}, "0000000000000000", ""},
      {Single, Multiply, {"80000000", "3F800000"}, "80000000", ""},
      {Single, SquareRoot, {"80000000"}, "80000000", ""},
      // Invalid operations give the default NaN.
      {Double, Subtract, {"7FF0000000000000", "7FF0000000000000"}, "FFF8000000000000", "I"},
      {Double, Multiply, {"0000000000000000", "FFF0000000000000"}, "FFF8000000000000", "I"},
      {Double, Divide, {"0000000000000000", "8000000000000000"}, "FFF8000000000000", "I"},
      {Double, Divide, {"7FF0000000000000", "FFF0000000000000"}, "FFF8000000000000", "I"},
      {Double, SquareRoot, {"BFF0000000000000"}, "FFF8000000000000", "I"},
      {Double,
       FusedMultiplyAdd,
       {"7FF0000000000000", "3FF0000000000000", "FFF0000000000000"},
       "FFF8000000000000",
       "I"},
      {Extended,
       Add,
       {"FFFF C000000000000000", "3FFF 8000000000000000"},
       "FFFF C000000000000000",
       ""},
      {Half, Divide, {"0000", "0000"}, "FE00", "I"},
      {E4M3, Divide, {"00", "00"}, "FF", "I"},
      // The x87's odd patterns are invalid operands; a pseudo-denormal is the value it holds.
      {Extended,
       Add,
       {"3FFF 0000000000000001", "3FFF 8000000000000000"},
       "FFFF C000000000000000",
       "I"},
      {Extended,
       Multiply,
       {"7FFF 0000000000000000", "3FFF 8000000000000000"},
       "FFFF C000000000000000",
       "I"},
      {Extended,
       Add,
       {"0000 8000000000000000", "0000 0000000000000000"},
       "0001 8000000000000000",
       ""},
      // A NaN passes on quieted with its payload; a signalling one is invalid.
      {Double, Add, {"7FF0000000000001", "3FF0000000000000"}, "7FF8000000000001", "I"},
      {Double, Add, {"3FF0000000000000", "FFF8000000000123"}, "FFF8000000000123", ""},
      {Double, Add, {"7FF8000000000001", "7FF8000000000002"}, "7FF8000000000001", ""},
      {Extended,
       Add,
       {"7FFF C000000000000001", "7FFF C000000000000002"},
       "7FFF C000000000000002",
       ""},
      {Single, SquareRoot, {"FF800001"}, "FFC00001", "I"},
      // Division by zero.
      {Double, Divide, {"3FF0000000000000", "0000000000000000"}, "7FF0000000000000", "Z"},
      {Double, Divide, {"3FF0000000000000", "8000000000000000"}, "FFF0000000000000", "Z"},
      {Double, Divide, {"7FF0000000000000", "0000000000000000"}, "7FF0000000000000", ""},
      {E4M3, Divide, {"38", "00"}, "7F", "Z"},
      {Double, Divide, {"3FF0000000000000", "7FF0000000000000"}, "0000000000000000", ""},
      // Overflow to infinity, and in e4m3 to its NaN; 448 + 16 is a tie that stays at 448.
      {Double, Multiply, {"7FE0000000000000", "4000000000000000"}, "7FF0000000000000", "OP"},
      {E4M3, Add, {"7E", "58"}, "7E", "P"},
      {E4M3, Add, {"7E", "59"}, "7F", "OP"},
      {Half, Add, {"7BFF", "5000"}, "7C00", "OP"},
      // Underflow: exact denormals raise nothing, rounded ones underflow, and to zero too.
      {Double, Divide, {"0010000000000000", "4000000000000000"}, "0008000000000000", ""},
      {Double, Divide, {"0000000000000001", "4000000000000000"}, "0000000000000000", "UP"},
      {Double, Divide, {"0000000000000003", "4000000000000000"}, "0000000000000002", "UP"},
      // Tiny after rounding (2^-126 - 2^-150 has 24 bits), though the denormals' tie rounds it
      // up to the smallest normal; and tiny only before rounding, which is not tiny.
      {Single, Multiply, {"00800000", "3F7FFFFF"}, "00800000", "UP"},
      {Single, Multiply, {"007FFFFF", "3F800001"}, "00800000", "P"},
      // fma rounds once: (1 + 2^-52)(1 - 2^-52) - 1 = -2^-104, where the product rounds to 1.
      {Double,
       FusedMultiplyAdd,
       {"3FF0000000000001", "3FEFFFFFFFFFFFFE", "BFF0000000000000"},
       "B970000000000000",
       ""},
      {Double, Multiply, {"3FF0000000000001", "3FEFFFFFFFFFFFFE"}, "3FF0000000000000", "P"},
      // Storing extended: a double rounding, and a NaN's payload cut from the top.
      {Double, Convert, {"3FFF 8000000000000400"}, "3FF0000000000000", "P"},
      {Double, Convert, {"7FFF C000000000000FFF"}, "7FF8000000000001", ""},
  };
  for (const Case& c : cases) {
    std::vector<Operand> operands;
    for (const std::string& hex : c.operands) {
      const RealKind from = hex.size() == 21 && c.kind != Extended ? Extended : c.kind;
      operands.push_back({from, Bytes(hex)});
    }
    const OperationResult r = Calculate(c.kind, c.op, operands);
    std::string expected = ToUtf8(ImageToHexText(c.kind, Bytes(c.result)));
    EXPECT_EQ(Show(c.kind, r.image), expected)
        << TypeName(c.kind) << " op " << static_cast<int>(c.op) << " of " << c.operands[0];
    EXPECT_EQ(FlagLetters(r.flags), c.flags)
        << TypeName(c.kind) << " op " << static_cast<int>(c.op) << " of " << c.operands[0];
  }
}

// The software extended type, the programs' arithmetic where long double is not the x87's,
// against the exact arithmetic of extended: on every machine, with or without an x87.
TEST(ArithmeticReference, TheSoftwareExtendedTypeIsTheExactArithmeticRounded) {
  RandomOperands operands(21);
  const long count = DifferentialCount(200000);
  for (long i = 0; i < count; ++i) {
    const ByteImage a = operands.Next(Extended), b = operands.Next(Extended, &a);
    const auto soft = [](const ByteImage& x) {
      std::uint64_t m;
      std::uint16_t se;
      std::memcpy(&m, x.data(), 8);
      std::memcpy(&se, x.data() + 8, 2);
      return SoftExtended::FromBits(se, m);
    };
    const SoftExtended x = soft(a), y = soft(b);
    const std::pair<Operation, SoftExtended> results[] = {{Operation::Add, x + y},
                                                          {Operation::Subtract, x - y},
                                                          {Operation::Multiply, x * y},
                                                          {Operation::Divide, x / y}};
    for (const auto& [op, value] : results) {
      const Operand given[] = {{Extended, a}, {Extended, b}};
      ByteImage image{};
      const std::uint64_t m = value.Significand();
      const std::uint16_t se = value.SignExponent();
      std::memcpy(image.data(), &m, 8);
      std::memcpy(image.data() + 8, &se, 2);
      ASSERT_EQ(Show(Extended, Calculate(Extended, op, given).image), Show(Extended, image))
          << "op " << static_cast<int>(op) << " of " << Show(Extended, a) << ", "
          << Show(Extended, b);
    }
  }
}

}  // namespace
}  // namespace mantika::test
