// The arithmetic of a type as IEEE 754 prescribes it, from exact integers: each operation's
// exact result, then one rounding in the mode asked for (to nearest with ties to even unless
// told), the flags it raises, and the special cases (signed zeros, infinities, NaNs, and for
// extended the x87's odd patterns).
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "big_uint.h"
#include "binary_rounding.h"
#include "real_fields.h"
#include "real_format.h"

namespace mantika {

// Convert rounds one operand of another type to the result's type (the x87 storing its
// extended register as a single or double).
enum class Operation { Add, Subtract, Multiply, Divide, SquareRoot, FusedMultiplyAdd, Convert };
constexpr int OperandCount(Operation op) {
  return op == Operation::SquareRoot || op == Operation::Convert ? 1
         : op == Operation::FusedMultiplyAdd                     ? 3
                                                                 : 2;
}

struct ArithmeticFlags {
  bool invalid = false;
  bool divideByZero = false;
  bool overflow = false;
  bool underflow = false;  // tiny after rounding, and inexact
  bool inexact = false;
  friend bool operator==(const ArithmeticFlags&, const ArithmeticFlags&) = default;
};

// What decided the result.
enum class Outcome {
  Rounded,         // the exact result of finite operands, rounded to the type
  NaNOperand,      // a NaN operand passed on, quieted
  Invalid,         // an invalid operation: the type's default NaN
  Infinite,        // an infinite operand decided it exactly (inf + 1, 1 / inf)
  DivisionByZero,  // a finite number not zero divided by zero: an infinity
};

// Why an operation is invalid.
enum class InvalidCause {
  None,
  SignallingNaN,       // a signalling NaN operand (the result is that NaN, quieted)
  UnsupportedOperand,  // an extended pattern the x87 rejects: unnormal, pseudo-infinity, pseudo-NaN
  InfinityMinusInfinity,  // also inf + (-inf), and in a fused multiply-add
  ZeroTimesInfinity,
  ZeroOverZero,
  InfinityOverInfinity,
  RootOfNegative,
};

// The exact result of finite operands: numerator / denominator * 2^exponent, or with `root`
// its square root. The denominator is odd, and 1 for all but a quotient.
struct ExactResult {
  bool negative = false;
  BigUint numerator;
  BigUint denominator{1};
  std::int64_t exponent = 0;
  bool root = false;
};

struct Operand {
  RealKind kind = Single;
  ByteImage image{};
};

struct OperationResult {
  RealKind kind = Single;
  ByteImage image{};
  ArithmeticFlags flags;
  Outcome outcome = Outcome::Rounded;
  InvalidCause cause = InvalidCause::None;
  std::optional<ExactResult> exact;        // Rounded only
  std::optional<BinaryRounding> rounding;  // Rounded only
  // A NaN result in a format of numbers alone (e2m1, say): no value, the image is zero.
  bool noNaN = false;
};

// The operation in the kind. Every operand is of the kind, but Convert's, which is of any.
// A NaN result from NaN operands follows the x87 for extended (a quiet NaN before a signalling
// one, then the larger significand, then the positive one), and for the other types the first
// NaN operand, as the SSE unit does.
// An exact zero sum of terms of opposite signs is +0, but -0 when rounding toward negative.
// `precision`: for extended, the x87's precision control (24, 53 or 64 significand bits kept,
// with extended's exponent range); 0 is the kind's own.
OperationResult Calculate(RealKind kind, Operation op, std::span<const Operand> operands,
                          RoundingMode mode = RoundingMode::TiesToEven, int precision = 0);

// -x: the sign bit flipped, exactly; where the pattern of -0 is the NaN (fnuz), zero and the
// NaN have no other sign and stay as they are.
ByteImage Negated(RealKind kind, const ByteImage& image);

// The NaN an invalid operation gives: negative, quiet, no payload (the x87's "real
// indefinite"); e4m3 its one NaN, negative. The kind must have a NaN.
RealFields DefaultNaN(RealKind kind);

// (numerator / denominator) * 2^exponent rounded to the kind; denominator not 0.
BinaryRounding RoundRatioToKind(RealKind kind, bool negative, const BigUint& numerator,
                                const BigUint& denominator, std::int64_t exponent,
                                RoundingMode mode = RoundingMode::TiesToEven);

}  // namespace mantika
