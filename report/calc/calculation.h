// An expression evaluated in a type the way IEEE 754 computes it, every step kept with what
// a student needs to follow it: each number as it is stored, each operation's exact result,
// its rounding and flags, and at the end how the result compares with the exact value of the
// expression rounded once.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "exact_decimal.h"
#include "exact_ratio.h"
#include "expression.h"
#include "problem.h"
#include "real_arithmetic.h"
#include "real_format.h"
#include "text.h"

namespace mantika {

// A value as the steps show it.
struct ShownValue {
  RealKind kind = Single;
  ByteImage image{};
  std::string exact;             // plain decimal with "-", or "inf", "-inf", "nan"; "none" for the
                                 // patterns the x87 rejects
  std::optional<Text> shortest;  // the shortest text that reads back, for finite values
};

struct CalculationStep {
  enum Kind {
    Number,     // a decimal number read into the type
    Pattern,    // a hex pattern taken as it is
    Operation,  // an arithmetic operation, rounded
    Negation,   // the sign bit flipped, exact
    Store,       // with the x87: the extended result stored to the type
    Conversion,  // a cast: a value of one type rounded once to another
  };
  Kind kind = Number;
  std::string source;  // the text of this part of the expression
  std::size_t column = 0;
  mantika::Operation operation = mantika::Operation::Add;  // Operation, Store and Conversion
  std::vector<std::size_t> operands;                       // earlier steps, by index
  ShownValue value;
  // Number: how the reading rounded the typed number (Exact, Up or Down, by value) and by how
  // many ulps, up to 6 significant digits.
  Rounding reading = Rounding::Exact;
  std::optional<std::string> readingUlps;
  // With the x87, a number or pattern as it is loaded: widened to extended, exactly (a
  // signalling NaN is quieted and raises invalid).
  std::optional<ShownValue> loaded;
  // Operation and Store: the result, and the exact result in decimal (cut where it does not
  // end) and, for a quotient, as a fraction.
  std::optional<OperationResult> result;
  std::optional<DecimalExpansion> exact;
  std::string fraction;  // "1/3", "3602879701896397/36028797018963968"; empty but for quotients
  std::optional<std::string> errorUlps;  // (rounded - exact) / ulp, 6 significant digits
  // The kept bits before rounding, as binary "1.0011…", and the exponent of the first.
  std::string keptBits;
  std::int64_t keptExponent = 0;
  // The two values of the type the exact result lies between, the kept bits toward zero and
  // one unit in their last place more, away from zero (an infinity past the largest).
  std::optional<ShownValue> towardZero, awayFromZero;
  ArithmeticFlags flags;  // the step's own
};

struct Calculation {
  std::string input;
  RealKind kind = Double;
  bool x87 = false;
  int x87Precision = 64;  // with the x87, its precision control: the bits each operation keeps
  // The mode every reading and operation rounded in; none: the windows' reading of their
  // types, and to nearest, ties to even.
  std::optional<RoundingMode> mode;
  std::vector<CalculationStep> steps;
  ShownValue result;
  ArithmeticFlags flags;  // every step's together
  // The expression's exact value where it has a rational one, its decimal, its rounding to
  // the type, and how many steps the result lies above it (below: negative; none when one of
  // them is not finite).
  std::optional<DecimalExpansion> exactValue;
  std::optional<ShownValue> correctlyRounded;
  std::optional<std::int64_t> stepsFromCorrect;
  // (result - exact) / exact, 6 significant digits, for a finite result and an exact value
  // not 0.
  std::optional<std::string> relativeError;
};

// Non-ending decimals get this many significant digits.
inline constexpr std::size_t ExpansionDigits = 60;

// Whether the x87 computes the type's operations at its own 64 bits, storing the result to the
// type: single and double; extended is the x87's own precision already.
constexpr bool X87Computes(RealKind kind) { return kind == Single || kind == Double; }

// The expression (UTF-8) in the kind; with `x87`, single and double computed as the x87 does
// with its precision control at `x87Precision` bits (64, 53 or 24): each operation rounded to
// that many significand bits with extended's exponent range, the result stored to the type. With a
// mode, every number is read correctly rounded in it (the windows' types too) and every operation
// and the store round in it. A problem (its code, its column and what was found there) when the
// text is no expression or a number in it is not read.
std::variant<Calculation, Problem> EvaluateExpression(
    std::string_view input, RealKind kind, bool x87, char32_t mark,
    std::optional<RoundingMode> mode = std::nullopt, int x87Precision = 64);

// One operation on a value, "FIRST OP (SECOND)" with OP one of + - * /, or "sqrt(FIRST)" for
// OP "sqrt": computed as the expression, the operand typed read on its own, so that a problem
// in it is placed at its own columns. Preconditions: OP is one of those; FIRST reads as an
// expression.
std::variant<Calculation, Problem> EvaluateOperation(
    std::string_view first, std::string_view op, std::string_view second, RealKind kind, bool x87,
    char32_t mark, std::optional<RoundingMode> mode = std::nullopt, int x87Precision = 64);

// One operation's step as the calculation shows it: the result computed and shown, its
// exact result in decimal, the kept bits, the error in ulps and the flags (the step's
// source, column and operands are the caller's).
CalculationStep OperationStep(RealKind kind, mantika::Operation op,
                              std::span<const Operand> operands, char32_t mark,
                              RoundingMode mode = RoundingMode::TiesToEven, int precision = 0);

// "add", "subtract", "multiply", "divide", "sqrt", "fma", "store".
const char* OperationCode(mantika::Operation op);

}  // namespace mantika
