// The arithmetic against the machine's own, bit for bit and flag for flag, over random
// operands of every class: float and double on the SSE unit, extended on the x87 (and single
// and double computed on the x87 and stored, as --x87 computes them), quad and half through
// the compiler's __float128 and _Float16.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstring>
#include <string>

#include "hex_codec.h"
#include "operand_support.h"
#include "real_arithmetic.h"
#include "text.h"

namespace mantika::test {
namespace {

#if defined(__x86_64__)

constexpr Operation Binary[] = {Operation::Add, Operation::Subtract, Operation::Multiply,
                                Operation::Divide};

std::string Show(RealKind kind, const ByteImage& image) {
  return ToUtf8(ImageToHexText(kind, image));
}

std::string ShowFlags(const ArithmeticFlags& f) {
  return std::string(f.invalid ? "I" : "-") + (f.divideByZero ? "Z" : "-") +
         (f.overflow ? "O" : "-") + (f.underflow ? "U" : "-") + (f.inexact ? "P" : "-");
}

template <class T>
ByteImage ImageOf(T value, RealKind kind) {
  ByteImage image{};
  std::memcpy(image.data(), &value, static_cast<std::size_t>(ByteSize(kind)));
  return image;
}

// The C library's flags: the SSE unit's, and those the software types raise through it.
ArithmeticFlags LibraryFlags() {
  ArithmeticFlags f;
  f.invalid = std::fetestexcept(FE_INVALID);
  f.divideByZero = std::fetestexcept(FE_DIVBYZERO);
  f.overflow = std::fetestexcept(FE_OVERFLOW);
  f.underflow = std::fetestexcept(FE_UNDERFLOW);
  f.inexact = std::fetestexcept(FE_INEXACT);
  return f;
}

// The x87's rounding control (bits 10 and 11 of its control word) for a mode.
unsigned short X87RoundingControl(RoundingMode mode) {
  switch (mode) {
    case RoundingMode::TowardNegative:
      return 0x0400;
    case RoundingMode::TowardPositive:
      return 0x0800;
    case RoundingMode::TowardZero:
      return 0x0C00;
    default:
      return 0;
  }
}
constexpr RoundingMode DirectedModes[] = {RoundingMode::TowardZero, RoundingMode::TowardPositive,
                                          RoundingMode::TowardNegative};

// The x87's status word: every exception masked, so only the flags record them.
void X87Start(unsigned short precisionControl, RoundingMode mode = RoundingMode::TiesToEven) {
  unsigned short cw =
      static_cast<unsigned short>(0x037F & ~0x0300) | precisionControl | X87RoundingControl(mode);
  asm volatile("fldcw %0; fnclex" : : "m"(cw) : "memory");
}
ArithmeticFlags X87Flags() {
  unsigned short sw;
  asm volatile("fnstsw %0" : "=m"(sw) : : "memory");
  unsigned short cw = 0x037F;
  asm volatile("fldcw %0" : : "m"(cw) : "memory");
  ArithmeticFlags f;
  f.invalid = sw & 0x01;
  f.divideByZero = sw & 0x04;
  f.overflow = sw & 0x08;
  f.underflow = sw & 0x10;
  f.inexact = sw & 0x20;
  return f;
}
constexpr unsigned short PrecisionControl64 = 0x0300, PrecisionControl53 = 0x0200,
                         PrecisionControl24 = 0x0000;

// The SSE unit's own root and the processor's fused multiply-add (where it has one): the
// instructions, not the C library's functions, which on some systems (MinGW) compute them
// in software, without the flags or not correctly rounded.
inline float RootInstruction(float x) {
  asm volatile("sqrtss %1, %0" : "=x"(x) : "x"(x));
  return x;
}
inline double RootInstruction(double x) {
  asm volatile("sqrtsd %1, %0" : "=x"(x) : "x"(x));
  return x;
}
inline float FmaInstruction(float x, float y, float z) {
  asm volatile("vfmadd213ss %2, %1, %0" : "+x"(x) : "x"(y), "x"(z));  // x = y * x + z
  return x;
}
inline double FmaInstruction(double x, double y, double z) {
  asm volatile("vfmadd213sd %2, %1, %0" : "+x"(x) : "x"(y), "x"(z));
  return x;
}

// One operation of the type T, from volatile operands so that nothing is folded.
template <class T>
T Apply(Operation op, T a, T b, T c) {
  volatile T x = a, y = b, z = c;
  volatile T r = T(0);
  switch (op) {
    case Operation::Add:
      r = x + y;
      break;
    case Operation::Subtract:
      r = x - y;
      break;
    case Operation::Multiply:
      r = x * y;
      break;
    case Operation::Divide:
      r = x / y;
      break;
    case Operation::SquareRoot:
      if constexpr (std::is_same_v<T, float>) r = RootInstruction(static_cast<float>(x));
#ifdef __FLT16_MANT_DIG__
      // float's 24 bits round a half's root once more without changing it (24 >= 2 * 11 + 2).
      else if constexpr (std::is_same_v<T, _Float16>)
        r = static_cast<T>(RootInstruction(static_cast<float>(x)));
#endif
      else if constexpr (std::is_same_v<T, double>)
        r = RootInstruction(static_cast<double>(x));
      else if constexpr (std::is_same_v<T, long double>) {
        // The instruction itself: the library's function reports a negative operand through
        // the SSE unit's flags.
        long double root = x;
        asm volatile("fsqrt" : "+t"(root));
        r = root;
      }
      break;
    case Operation::FusedMultiplyAdd:
      if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>)
        r = FmaInstruction(static_cast<T>(x), static_cast<T>(y), static_cast<T>(z));
      break;
    case Operation::Convert:
      r = x;
      break;
  }
  return r;
}

struct Outcome3 {
  ByteImage image;
  ArithmeticFlags flags;
};

template <class T>
void HoldAgainst(RealKind kind, Operation op, const ByteImage& a, const ByteImage& b,
                 const ByteImage& c, const Outcome3& hardware,
                 RoundingMode mode = RoundingMode::TiesToEven) {
  const Operand operands[] = {{kind, a}, {kind, b}, {kind, c}};
  const OperationResult r =
      Calculate(kind, op, std::span<const Operand>(operands, OperandCount(op)), mode);
  ASSERT_EQ(Show(kind, r.image), Show(kind, hardware.image))
      << TypeName(kind) << " op " << static_cast<int>(op) << " mode " << static_cast<int>(mode)
      << " of " << Show(kind, a) << ", " << Show(kind, b) << ", " << Show(kind, c);
  ASSERT_EQ(ShowFlags(r.flags), ShowFlags(hardware.flags))
      << TypeName(kind) << " op " << static_cast<int>(op) << " mode " << static_cast<int>(mode)
      << " of " << Show(kind, a) << ", " << Show(kind, b) << ", " << Show(kind, c) << " giving "
      << Show(kind, r.image);
}

// The operations of a hardware type, every operand pair `count` times.
// The C library's quad root is not always correctly rounded (one ulp off now and then), so
// quad's roots are held against exact fractions only. Of two NaN operands, the software
// types pass on one of their own choosing (quad the larger significand); those pairs are held
// against the rule only where the SSE unit computes, and not for fma (the instruction's forms
// take the operands in different orders).
template <class T>
void AgainstLibraryType(RealKind kind, long count, bool withFma, bool withRoot = true,
                        RoundingMode mode = RoundingMode::TiesToEven) {
  const bool hardwareNaNs = kind == Single || kind == Double;
  RandomOperands operands(static_cast<std::uint64_t>(kind.named) + 7);
  for (long i = 0; i < count; ++i) {
    const ByteImage a = operands.Next(kind);
    const ByteImage b = operands.Next(kind, &a);
    const ByteImage c = operands.Next(kind, &a);
    const auto nan = [kind](const ByteImage& x) {
      const RealFields f = DecodeFields(kind, x);
      return f.exponentField == static_cast<std::uint32_t>(AllOnesExponent(kind)) &&
             f.fraction != 0;
    };
    const bool nanPair = nan(a) + nan(b) + nan(c) > 1;
    for (Operation op : {Operation::Add, Operation::Subtract, Operation::Multiply,
                         Operation::Divide, Operation::SquareRoot, Operation::FusedMultiplyAdd}) {
      if ((op == Operation::FusedMultiplyAdd && !withFma) ||
          (op == Operation::SquareRoot && !withRoot) ||
          (nanPair && (!hardwareNaNs || op == Operation::FusedMultiplyAdd))) {
        continue;
      }
      std::feclearexcept(FE_ALL_EXCEPT);
      std::fesetround(LibraryRounding(mode));
      const T value = Apply<T>(op, As<T>(a), As<T>(b), As<T>(c));
      const Outcome3 hardware{ImageOf(value, kind), LibraryFlags()};
      std::fesetround(FE_TONEAREST);
      HoldAgainst<T>(kind, op, a, b, c, hardware, mode);
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
}

TEST(ArithmeticHardware, SingleAndDoubleAsTheSseUnit) {
  const long count = DifferentialCount(200000);
  AgainstLibraryType<float>(Single, count, __builtin_cpu_supports("fma"));
  AgainstLibraryType<double>(Double, count, __builtin_cpu_supports("fma"));
}

// Extended's operations on the x87, its rounding control set to the mode.
void ExtendedAgainstTheX87(long count, RoundingMode mode) {
  RandomOperands operands(3);
  for (long i = 0; i < count; ++i) {
    const ByteImage a = operands.Next(Extended);
    const ByteImage b = operands.Next(Extended, &a);
    for (Operation op : {Operation::Add, Operation::Subtract, Operation::Multiply,
                         Operation::Divide, Operation::SquareRoot}) {
      X87Start(PrecisionControl64, mode);
      const long double value = Apply<long double>(op, As<long double>(a), As<long double>(b), 0);
      const ArithmeticFlags flags = X87Flags();
      HoldAgainst<long double>(Extended, op, a, b, b, {ImageOf(value, Extended), flags}, mode);
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
}

TEST(ArithmeticHardware, ExtendedAsTheX87) {
  ExtendedAgainstTheX87(DifferentialCount(200000), RoundingMode::TiesToEven);
}

// Toward zero, up and down: the SSE unit's and the x87's rounding set to each (the software
// quad and half of the compiler's library follow the SSE unit's), overflow, underflow, the
// sign of an exact zero sum and the flags included.
TEST(ArithmeticHardware, EveryDirectedModeAsTheHardware) {
  const long count = DifferentialCount(50000);
  const bool fma = __builtin_cpu_supports("fma");
  for (const RoundingMode mode : DirectedModes) {
    AgainstLibraryType<float>(Single, count, fma, true, mode);
    AgainstLibraryType<double>(Double, count, fma, true, mode);
    AgainstLibraryType<__float128>(Quad, count, false, false, mode);
#ifdef __FLT16_MANT_DIG__
    AgainstLibraryType<_Float16>(Half, count, false, true, mode);
#endif
    ExtendedAgainstTheX87(count, mode);
    if (HasFatalFailure()) return;
  }
}

// Each operand loaded into the x87 (widened exactly; a signalling NaN quieted), the operation
// rounded to extended, the result stored to the type: the steps of --x87, one after another.
OperationResult ThroughTheX87(RealKind kind, Operation op, const ByteImage& a, const ByteImage& b,
                              ArithmeticFlags& flags, RoundingMode mode = RoundingMode::TiesToEven,
                              int precision = 64) {
  const auto merge = [&flags](const ArithmeticFlags& f) {
    flags.invalid |= f.invalid, flags.divideByZero |= f.divideByZero, flags.overflow |= f.overflow;
    flags.underflow |= f.underflow, flags.inexact |= f.inexact;
  };
  Operand loaded[2];
  const ByteImage* given[] = {&a, &b};
  for (int i = 0; i < 2; ++i) {
    const Operand o{kind, *given[i]};
    const OperationResult load = Calculate(Extended, Operation::Convert, std::span(&o, 1));
    merge(load.flags);
    loaded[i] = {Extended, load.image};
  }
  const OperationResult wide =
      Calculate(Extended, op, std::span<const Operand>(loaded, OperandCount(op)), mode, precision);
  merge(wide.flags);
  const Operand held{Extended, wide.image};
  const OperationResult stored = Calculate(kind, Operation::Convert, std::span(&held, 1), mode);
  merge(stored.flags);
  return stored;
}

template <class T>
void X87StoredAgainstHardware(RealKind kind, long count,
                              unsigned short precisionControl = PrecisionControl64,
                              RoundingMode mode = RoundingMode::TiesToEven) {
  const int precision = precisionControl == PrecisionControl24   ? 24
                        : precisionControl == PrecisionControl53 ? 53
                                                                 : 64;
  RandomOperands operands(static_cast<std::uint64_t>(kind.named) + 11);
  for (long i = 0; i < count; ++i) {
    const ByteImage a = operands.Next(kind);
    const ByteImage b = operands.Next(kind, &a);
    for (Operation op : {Operation::Add, Operation::Subtract, Operation::Multiply,
                         Operation::Divide, Operation::SquareRoot}) {
      volatile T x = As<T>(a), y = As<T>(b);
      X87Start(precisionControl, mode);
      const long double wide = Apply<long double>(op, x, y, 0);
      volatile T stored = static_cast<T>(wide);
      const ArithmeticFlags hardwareFlags = X87Flags();
      ArithmeticFlags flags;
      const OperationResult r = ThroughTheX87(kind, op, a, b, flags, mode, precision);
      ASSERT_EQ(Show(kind, r.image), Show(kind, ImageOf(static_cast<T>(stored), kind)))
          << TypeName(kind) << " op " << static_cast<int>(op) << " precision " << precision
          << " mode " << static_cast<int>(mode) << " of " << Show(kind, a) << ", " << Show(kind, b);
      ASSERT_EQ(ShowFlags(flags), ShowFlags(hardwareFlags))
          << TypeName(kind) << " op " << static_cast<int>(op) << " precision " << precision
          << " mode " << static_cast<int>(mode) << " of " << Show(kind, a) << ", " << Show(kind, b);
    }
  }
}

TEST(ArithmeticHardware, SingleAndDoubleComputedOnTheX87AndStored) {
  const long count = DifferentialCount(100000);
  X87StoredAgainstHardware<float>(Single, count);
  if (HasFatalFailure()) return;
  X87StoredAgainstHardware<double>(Double, count);
}

// The x87's control word whole: its precision control at 24, 53 and 64 bits and its rounding
// control in each of its four modes, each operation rounded so and the result stored in the
// same mode (the double rounding included), flags and all.
TEST(ArithmeticHardware, EveryPrecisionAndRoundingControlOfTheX87) {
  const long count = DifferentialCount(20000);
  for (const unsigned short pc : {PrecisionControl24, PrecisionControl53, PrecisionControl64}) {
    for (const RoundingMode mode : {RoundingMode::TiesToEven, RoundingMode::TowardZero,
                                    RoundingMode::TowardPositive, RoundingMode::TowardNegative}) {
      X87StoredAgainstHardware<float>(Single, count, pc, mode);
      X87StoredAgainstHardware<double>(Double, count, pc, mode);
      if (HasFatalFailure()) return;
    }
  }
}

// With its precision set to the type's, the x87 rounds once, as the type does, but for
// results that are denormals of the type, which it rounds twice (its exponent is wider).
template <class T>
void X87AtThePrecisionOfTheType(RealKind kind, unsigned short precisionControl, long count) {
  RandomOperands operands(static_cast<std::uint64_t>(kind.named) + 13);
  long compared = 0;
  for (long i = 0; i < count; ++i) {
    const ByteImage a = operands.Next(kind);
    const ByteImage b = operands.Next(kind, &a);
    for (Operation op : Binary) {
      const Operand both[] = {{kind, a}, {kind, b}};
      const OperationResult direct = Calculate(kind, op, both);
      // The x87 picks between two NaNs by their significands, the SSE unit the first.
      if ((direct.rounding && direct.rounding->tiny) || direct.outcome == Outcome::NaNOperand) {
        continue;
      }
      volatile T x = As<T>(a), y = As<T>(b);
      X87Start(precisionControl);
      const long double wide = Apply<long double>(op, x, y, 0);
      volatile T stored = static_cast<T>(wide);
      X87Flags();
      ++compared;
      ASSERT_EQ(Show(kind, direct.image), Show(kind, ImageOf(static_cast<T>(stored), kind)))
          << TypeName(kind) << " op " << static_cast<int>(op) << " of " << Show(kind, a) << ", "
          << Show(kind, b);
    }
  }
  EXPECT_GT(compared, count);
}

TEST(ArithmeticHardware, TheX87AtTheTypesPrecisionRoundsAsTheTypeAboveTheDenormals) {
  const long count = DifferentialCount(100000);
  X87AtThePrecisionOfTheType<float>(Single, PrecisionControl24, count);
  if (HasFatalFailure()) return;
  X87AtThePrecisionOfTheType<double>(Double, PrecisionControl53, count);
}

TEST(ArithmeticHardware, QuadAsTheCompilersFloat128) {
  AgainstLibraryType<__float128>(Quad, DifferentialCount(100000), false, false);
}

#ifdef __FLT16_MANT_DIG__
TEST(ArithmeticHardware, HalfAsTheCompilersFloat16) {
  AgainstLibraryType<_Float16>(Half, DifferentialCount(200000), false);
}
#endif

#endif

}  // namespace
}  // namespace mantika::test
