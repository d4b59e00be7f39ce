/*
 * Each operand is decoded once into fields, class and whole-number magnitude. Calculate then
 * settles the cases that need no rounding in a fixed order: patterns the x87 rejects, NaNs,
 * infinities, division by zero. What remains goes to Finite, which builds the exact result in big
 * integers before it is rounded. The order matters: Finite reads magnitudes that NaNs and
 * infinities don't have, and the loops of Quotient rely on a divisor that is not 0. Results
 * decided early carry no exact value and no rounding record.
 */
#include "real_arithmetic.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <utility>

#include "real_class.h"

namespace mantika {

namespace {

// An operand taken apart.
struct Taken {
  RealKind kind = Single;
  RealFields fields;
  RealClass valueClass = RealClass::Zero;
  std::optional<Magnitude> magnitude;  // zeros, denormals, normals, pseudo-denormals
  bool Nan() const {
    return valueClass == RealClass::QuietNaN || valueClass == RealClass::SignallingNaN;
  }
  bool Infinite() const { return valueClass == RealClass::Infinity; }
  // Infinities and NaNs have no magnitude, so a fraction of 0 does not make them zero here.
  bool Zero() const { return magnitude && magnitude->m == 0; }
  bool Unsupported() const {
    return valueClass == RealClass::Unnormal || valueClass == RealClass::PseudoInfinity ||
           valueClass == RealClass::PseudoNaN;
  }
};

Taken Take(const Operand& o) {
  Taken t;
  t.kind = o.kind;
  t.fields = DecodeFields(o.kind, o.image);
  t.valueClass = ClassOf(o.kind, t.fields);
  t.magnitude = MagnitudeOf(o.kind, t.fields);
  return t;
}

OperationResult Decided(RealKind kind, const RealFields& fields, Outcome outcome,
                        ArithmeticFlags flags = {}, InvalidCause cause = InvalidCause::None) {
  OperationResult r;
  r.kind = kind;
  r.image = EncodeFields(kind, fields);
  r.flags = flags;
  r.outcome = outcome;
  r.cause = cause;
  return r;
}

// A NaN result in a format that has none.
OperationResult Unheld(RealKind kind, Outcome outcome, ArithmeticFlags flags, InvalidCause cause) {
  // Fields left at their defaults encode to the zero image; noNaN tells this result from a true
  // zero.
  OperationResult r = Decided(kind, RealFields{}, outcome, flags, cause);
  r.noNaN = true;
  return r;
}

OperationResult InvalidResult(RealKind kind, InvalidCause cause) {
  ArithmeticFlags flags;
  flags.invalid = true;
  if (!HasNan(kind)) return Unheld(kind, Outcome::Invalid, flags, cause);
  return Decided(kind, DefaultNaN(kind), Outcome::Invalid, flags, cause);
}

// In a kind without infinities this is its NaN, or its largest number where it has no NaN either.
RealFields InfinityFields(RealKind kind, bool sign) { return OverflowFields(kind, sign); }

// A NaN of any type as a quiet NaN of the kind: its payload kept from the top down, cut or
// filled with zeros.
RealFields QuietNaN(RealKind kind, const Taken& nan) {
  // A kind without infinities has no room for a payload, so just the sign is passed on, and
  // NanFields may drop that too. The kind must have a NaN; FromNaNs checks this first.
  if (!HasInfinity(kind)) return NanFields(kind, nan.fields.sign);
  const int from = FractionBits(nan.kind), to = FractionBits(kind);
  RealFields f;
  f.sign = nan.fields.sign;
  f.exponentField = static_cast<std::uint32_t>(AllOnesExponent(kind));
  f.integerBit = !HasHiddenBit(kind);
  // Single to extended shifts the fraction left by 63 - 23 = 40 bits, extended to single right by
  // 40. The quiet bit is set as well, so a payload cut to 0 cannot leave the pattern of an
  // infinity.
  f.fraction =
      (to >= from ? nan.fields.fraction << (to - from) : nan.fields.fraction >> (from - to)) |
      QuietBit(kind);
  return f;
}

// Of two NaNs, the one the x87 passes on.
const Taken& X87Choice(const Taken& a, const Taken& b) {
  const U128 quiet = QuietBit(a.kind);
  const bool aQuiet = (a.fields.fraction & quiet) != 0, bQuiet = (b.fields.fraction & quiet) != 0;
  if (aQuiet != bQuiet) return aQuiet ? a : b;
  if (a.fields.fraction != b.fields.fraction) return a.fields.fraction > b.fields.fraction ? a : b;
  return a.fields.sign ? b : a;
}

// The result of NaN operands, if there are any.
std::optional<OperationResult> FromNaNs(RealKind kind, std::span<const Taken> operands) {
  const Taken* chosen = nullptr;
  ArithmeticFlags flags;
  // The loop goes on after a NaN is chosen, because a signalling NaN in a later operand still
  // raises invalid: in single, a quiet NaN plus a signalling one returns the quiet one with the
  // flag set.
  for (const Taken& t : operands) {
    if (!t.Nan()) continue;
    flags.invalid = flags.invalid || t.valueClass == RealClass::SignallingNaN;
    if (!chosen) {
      chosen = &t;
    } else if (kind == Extended && t.kind == Extended) {
      chosen = &X87Choice(*chosen, t);
    }
  }
  if (!chosen) return std::nullopt;
  const InvalidCause cause = flags.invalid ? InvalidCause::SignallingNaN : InvalidCause::None;
  // Only Convert can arrive here with such a kind: the other operations take operands of the kind
  // itself, which has no NaNs.
  if (!HasNan(kind)) return Unheld(kind, Outcome::NaNOperand, flags, cause);
  return Decided(kind, QuietNaN(kind, *chosen), Outcome::NaNOperand, flags, cause);
}

OperationResult FromExact(RealKind kind, ExactResult exact, const BinaryRounding& r) {
  OperationResult result;
  result.kind = kind;
  result.image = EncodeFields(kind, r.fields);
  // An overflow counts as inexact even if the rounding reports Exact. Underflow needs both
  // conditions, so an exact denormal result raises no flag.
  result.flags.inexact = r.rounding != Rounding::Exact || r.overflow;
  result.flags.overflow = r.overflow;
  result.flags.underflow = r.tiny && result.flags.inexact;
  result.exact = std::move(exact);
  result.rounding = r;
  return result;
}

// Where an operation's exact result goes: the kind, the mode, and for extended the x87's
// precision control, the significand bits kept within extended's exponent range.
struct Rounder {
  RealKind kind = Single;
  RoundingMode mode = RoundingMode::TiesToEven;
  int precision = 0;  // the kind's own when 0

  // The value is q * 2^exponent; sticky says that something not 0 was cut off below q, which
  // separates a true tie from a value just above it.
  BinaryRounding operator()(bool negative, const BigUint& q, std::int64_t exponent,
                            bool sticky) const {
    const RealFormat& own = FormatOf(kind);
    if (precision == 0 || precision == Precision(own)) {
      return RoundToFormat(own, mode, negative, q, exponent, sticky);
    }
    // The same exponent field, fewer mantissa bits; the kept ones then stand at the top of
    // the kind's own fraction.
    RealFormat narrow = own;
    // A hidden bit counts toward the precision but is not stored. Extended stores its integer bit,
    // so 53 bits of precision are 53 mantissa bits, 52 of them fraction.
    narrow.mantissaBits = precision - (HasHiddenBit(own) ? 1 : 0);
    BinaryRounding r = RoundToFormat(narrow, mode, negative, q, exponent, sticky);
    const int shift = FractionBits(own) - FractionBits(narrow);
    // With 53 bits kept the shift is 63 - 52 = 11. The truncated value was made in the narrow
    // format too and needs the same shift.
    r.fields.fraction <<= shift;
    r.truncated.fraction <<= shift;
    return r;
  }
};

// (numerator / denominator) * 2^exponent rounded; denominator not 0.
BinaryRounding RoundRatio(const Rounder& to, bool negative, const BigUint& numerator,
                          const BigUint& denominator, std::int64_t exponent) {
  assert(!denominator.IsZero());
  if (numerator.IsZero()) return to(negative, numerator, 0, false);
  // floor(numerator * 2^s / denominator) with two bits past the precision, and below the
  // denormals' last place two bits more.
  const std::int64_t s = std::max<std::int64_t>(
      {0, Precision(to.kind) + 3 + denominator.BitLength() - numerator.BitLength(),
       exponent - DenormalLastPlace(to.kind) + 2});
  // For 1 / 3 in single the second candidate for s is 24 + 3 + 2 - 1 = 28, and floor(2^28 / 3) has
  // 27 bits. The third puts the quotient's last bit at least two places below the denormals' last
  // place; the largest of the three meets both needs.
  BigUint q = numerator;
  q.ShiftLeft(static_cast<int>(s));
  const bool remainder = q.Divide(denominator);
  return to(negative, q, exponent - s, remainder);
}

// A finite exact result m * 2^e (m a whole number), rounded.
OperationResult RoundedBinary(RealKind kind, const Rounder& to, bool negative, BigUint m,
                              std::int64_t e) {
  ExactResult exact;
  exact.negative = negative;
  exact.numerator = std::move(m);
  exact.exponent = e;
  // The rounding reads the numerator, so it comes before the move. Nothing was cut off, hence no
  // sticky bit.
  const BinaryRounding r = to(negative, exact.numerator, e, false);
  return FromExact(kind, std::move(exact), r);
}

// A signed sum of two exact binary numbers. An exact zero from terms of opposite signs is +0,
// or -0 when rounding toward negative (x - x); zeros of one sign keep it (-0 + -0 = -0).
OperationResult Sum(RealKind kind, const Rounder& to, bool sa, const BigUint& ma, std::int64_t ea,
                    bool sb, const BigUint& mb, std::int64_t eb) {
  const bool cancelled = to.mode == RoundingMode::TowardNegative;
  if (ma.IsZero() && mb.IsZero()) {
    return RoundedBinary(kind, to, sa == sb ? sa : cancelled, BigUint(0), 0);
  }
  if (ma.IsZero()) return RoundedBinary(kind, to, sb, mb, eb);
  if (mb.IsZero()) return RoundedBinary(kind, to, sa, ma, ea);
  // Aligned to the smaller exponent, both shifts go left and lose no bits: 3 * 2^-1 + 1 * 2^-2
  // becomes (6 + 1) * 2^-2 = 1.75.
  const std::int64_t e = std::min(ea, eb);
  BigUint a = ma, b = mb;
  a.ShiftLeft(static_cast<int>(ea - e));
  b.ShiftLeft(static_cast<int>(eb - e));
  if (sa == sb) {
    a.Add(b);
    return RoundedBinary(kind, to, sa, std::move(a), e);
  }
  const int order = Compare(a, b);
  if (order == 0) return RoundedBinary(kind, to, cancelled, BigUint(0), 0);
  if (order > 0) {
    a.Subtract(b);
    return RoundedBinary(kind, to, sa, std::move(a), e);
  }
  b.Subtract(a);
  return RoundedBinary(kind, to, sb, std::move(b), e);
}

U128 Gcd(U128 a, U128 b) {
  while (b != 0) a = std::exchange(b, a % b);
  return a;
}

// The divisor must not be 0. For 6 / 12 the twos come out first, 3 * 2^1 over 3 * 2^2, so e is -1;
// the common factor 3 then leaves 1 / 1 * 2^-1.
OperationResult Quotient(RealKind kind, const Rounder& to, bool negative, Magnitude a,
                         Magnitude b) {
  // Both odd, common factors out: the fraction a/b in lowest terms with an odd denominator.
  std::int64_t e = std::int64_t{a.e} - b.e;
  // Zero has to leave before the next loop, which would halve it forever.
  if (a.m == 0) return RoundedBinary(kind, to, negative, BigUint(0), 0);
  while ((a.m & 1) == 0) a.m >>= 1, ++e;
  while ((b.m & 1) == 0) b.m >>= 1, --e;
  const U128 g = Gcd(a.m, b.m);
  ExactResult exact;
  exact.negative = negative;
  exact.numerator = BigUint(a.m / g);
  exact.denominator = BigUint(b.m / g);
  exact.exponent = e;
  const BinaryRounding r =
      RoundRatio(to, negative, exact.numerator, exact.denominator, exact.exponent);
  return FromExact(kind, std::move(exact), r);
}

OperationResult Root(RealKind kind, const Rounder& to, bool negative, Magnitude a) {
  ExactResult exact;
  exact.negative = negative;  // the root of -0 is -0
  exact.numerator = BigUint(a.m);
  exact.exponent = a.e;
  exact.root = true;
  // Returned here because the rounding below passes a positive sign, which would lose -0.
  if (a.m == 0) {
    return FromExact(kind, std::move(exact), RoundToKind(kind, negative, BigUint(0), 0, false));
  }
  // m * 2^e with e even, widened by 2^(2s) so that the root has two bits past the precision.
  BigUint radicand(a.m);
  std::int64_t e = a.e;
  if (e % 2 != 0) radicand.ShiftLeft(1), --e;
  const int s = std::max(0, Precision(kind) + 3 - radicand.BitLength() / 2);
  radicand.ShiftLeft(2 * s);
  // The root of 8 in single: 1 * 2^3 becomes 2 * 2^2, s is 24 + 3 - 1 = 26, the root of 2^53 is
  // 94906265 with a remainder, and 94906265 * 2^(1 - 26) is about 2.828427.
  const bool remainder = radicand.SquareRoot();
  const BinaryRounding r = to(false, radicand, e / 2 - s, remainder);
  return FromExact(kind, std::move(exact), r);
}

OperationResult Finite(RealKind kind, const Rounder& to, Operation op, std::span<const Taken> t) {
  const auto m = [&](std::size_t i) { return BigUint(t[i].magnitude->m); };
  const auto e = [&](std::size_t i) { return std::int64_t{t[i].magnitude->e}; };
  const auto s = [&](std::size_t i) { return t[i].fields.sign; };
  switch (op) {
    case Operation::Add:
      return Sum(kind, to, s(0), m(0), e(0), s(1), m(1), e(1));
    case Operation::Subtract:
      // A difference is the sum with the second sign flipped, so zeros and cancellation follow the
      // same rules.
      return Sum(kind, to, s(0), m(0), e(0), !s(1), m(1), e(1));
    case Operation::Multiply: {
      BigUint product = m(0);
      product.Multiply(m(1));
      return RoundedBinary(kind, to, s(0) != s(1), std::move(product), e(0) + e(1));
    }
    case Operation::Divide:
      return Quotient(kind, to, s(0) != s(1), *t[0].magnitude, *t[1].magnitude);
    case Operation::SquareRoot:
      return Root(kind, to, s(0), *t[0].magnitude);
    case Operation::FusedMultiplyAdd: {
      // The product goes into the sum unrounded, so the whole operation is rounded once.
      BigUint product = m(0);
      product.Multiply(m(1));
      return Sum(kind, to, s(0) != s(1), product, e(0) + e(1), s(2), m(2), e(2));
    }
    // The operand's own magnitude is the exact result; the return below rounds it to the new kind.
    case Operation::Convert:
      break;
  }
  return RoundedBinary(kind, to, s(0), m(0), e(0));
}

}  // namespace

RealFields DefaultNaN(RealKind kind) { return NanFields(kind, true); }

ByteImage Negated(RealKind kind, const ByteImage& image) {
  RealFields f = DecodeFields(kind, image);
  const RealClass c = ClassOf(kind, f);
  if (HasNegativeZero(kind) || (c != RealClass::Zero && c != RealClass::QuietNaN)) f.sign = !f.sign;
  return EncodeFields(kind, f);
}

BinaryRounding RoundRatioToKind(RealKind kind, bool negative, const BigUint& numerator,
                                const BigUint& denominator, std::int64_t exponent,
                                RoundingMode mode) {
  return RoundRatio({kind, mode, 0}, negative, numerator, denominator, exponent);
}

OperationResult Calculate(RealKind kind, Operation op, std::span<const Operand> operands,
                          RoundingMode mode, int precision) {
  assert(precision == 0 || (kind == Extended && precision >= 2 && precision <= Precision(kind)));
  assert(static_cast<int>(operands.size()) == OperandCount(op));
  std::array<Taken, 3> taken;
  for (std::size_t i = 0; i < operands.size(); ++i) {
    assert(op == Operation::Convert || operands[i].kind == kind);
    taken[i] = Take(operands[i]);
  }
  const std::span<const Taken> t(taken.data(), operands.size());
  // Tested before the NaNs: an unsupported pattern makes the operation invalid even beside a NaN
  // operand.
  for (const Taken& x : t) {
    if (x.Unsupported()) return InvalidResult(kind, InvalidCause::UnsupportedOperand);
  }
  if (std::optional<OperationResult> nan = FromNaNs(kind, t)) return *nan;
  // A kind without infinities gets here through Convert alone: an infinity taken to e4m3 gives its
  // NaN, with no flag raised.
  const auto infinity = [&](bool sign) {
    return Decided(kind, InfinityFields(kind, sign), Outcome::Infinite);
  };
  const auto zero = [&](bool sign) {
    RealFields f;
    f.sign = sign;
    return Decided(kind, f, Outcome::Infinite);
  };
  switch (op) {
    case Operation::Add:
    case Operation::Subtract: {
      // sb is the second term's sign as added: inf - inf meets +inf and -inf and is invalid, while
      // inf - (-inf) is inf.
      const bool sa = t[0].fields.sign, sb = t[1].fields.sign != (op == Operation::Subtract);
      if (t[0].Infinite() && t[1].Infinite() && sa != sb) {
        return InvalidResult(kind, InvalidCause::InfinityMinusInfinity);
      }
      if (t[0].Infinite()) return infinity(sa);
      if (t[1].Infinite()) return infinity(sb);
      break;
    }
    case Operation::Multiply: {
      const bool sign = t[0].fields.sign != t[1].fields.sign;
      if (t[0].Infinite() || t[1].Infinite()) {
        if (t[0].Zero() || t[1].Zero()) return InvalidResult(kind, InvalidCause::ZeroTimesInfinity);
        return infinity(sign);
      }
      break;
    }
    case Operation::Divide: {
      const bool sign = t[0].fields.sign != t[1].fields.sign;
      if (t[0].Infinite()) {
        if (t[1].Infinite()) return InvalidResult(kind, InvalidCause::InfinityOverInfinity);
        return infinity(sign);
      }
      if (t[1].Infinite()) return zero(sign);
      // inf / 0 has returned above as a plain infinity without a flag. The remaining zero divisors
      // must end here, before Quotient.
      if (t[1].Zero()) {
        if (t[0].Zero()) return InvalidResult(kind, InvalidCause::ZeroOverZero);
        ArithmeticFlags flags;
        flags.divideByZero = true;
        return Decided(kind, InfinityFields(kind, sign), Outcome::DivisionByZero, flags);
      }
      break;
    }
    case Operation::SquareRoot:
      // This comes before the test for infinity so that -inf is invalid; -0 passes and keeps its
      // sign in Root.
      if (t[0].fields.sign && !t[0].Zero())
        return InvalidResult(kind, InvalidCause::RootOfNegative);
      if (t[0].Infinite()) return infinity(false);
      break;
    case Operation::FusedMultiplyAdd: {
      const bool sp = t[0].fields.sign != t[1].fields.sign;
      if (t[0].Infinite() || t[1].Infinite()) {
        // The product is settled before the addend is looked at: 0 * inf is invalid whatever
        // number or infinity is added.
        if (t[0].Zero() || t[1].Zero()) return InvalidResult(kind, InvalidCause::ZeroTimesInfinity);
        if (t[2].Infinite() && t[2].fields.sign != sp) {
          return InvalidResult(kind, InvalidCause::InfinityMinusInfinity);
        }
        return infinity(sp);
      }
      if (t[2].Infinite()) return infinity(t[2].fields.sign);
      break;
    }
    case Operation::Convert:
      if (t[0].Infinite()) return infinity(t[0].fields.sign);
      break;
  }
  return Finite(kind, {kind, mode, precision}, op, t);
}

}  // namespace mantika
