// A decimal number converted to a type the way a student does it by hand: the integer part
// by halving, the fraction by doubling, normalised, the exponent biased, rounded with the
// guard and sticky bits, the fields assembled; beside it, how the windows' reading gets
// there. Everything from integer arithmetic on the exact typed number.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "decimal_text.h"
#include "real_fields.h"
#include "real_format.h"
#include "rounding.h"

namespace mantika {

inline constexpr std::size_t MaxIntegerSteps = 64;
inline constexpr std::size_t MaxFractionSteps = 128;

// One division of the integer part by 2.
struct HalvingStep {
  std::string quotient;  // decimal
  int remainder = 0;
};

// One doubling of the fraction part: its bit is the whole part of the doubled fraction.
struct DoublingStep {
  std::string fraction;  // plain decimal, "0.1"
  std::string doubled;   // plain decimal, "0.2" or "1.6"
  int bit = 0;
};

// Bits after the point from `start` (0 for the first) repeat every `length` bits.
struct FractionPeriod {
  std::int64_t start = 0;
  std::string length;  // decimal: 4 * 5^powerOfFive can be very long
  std::int64_t powerOfFive = 0;
};

// One step of the windows' reading, with the extended value after it.
struct ReadingRow {
  ReadingStep::Operation operation = ReadingStep::Sum;
  int power = 0;       // Multiply, Divide: 10^power
  std::string summed;  // Sum: the digits summed, at most 40 and "…" after them
  ByteImage result{};  // extended
};
// The row as the JSON writes it: "sum 1", "multiply 10^32", "divide 10^1", "zero", "negate".
std::string ReadingOperationCode(const ReadingRow& row);

// A number too far outside every type's range to be converted digit by digit: at least
// 10^FarAbovePower, or below 10^-FarBelowPower with more places than are converted by hand.
enum class BeyondRange { No, Above, Below };
inline constexpr int FarAbovePower = 40000;
inline constexpr int FarBelowPower = 5000;

struct Explanation {
  RealKind kind = Single;
  // The mode it is rounded in, correctly; none: to nearest, ties to even, beside the windows'
  // reading for their types.
  std::optional<RoundingMode> mode;
  bool sign = false;
  BeyondRange beyond = BeyondRange::No;
  std::string integerBits = "0";
  std::vector<HalvingStep> integerSteps;
  bool integerStepsCut = false;
  std::vector<DoublingStep> fractionSteps;
  bool fractionStepsCut = false;
  std::string fractionBits;
  std::optional<FractionPeriod> fractionPeriod;
  std::optional<std::int64_t> exponent;  // value = 1.f * 2^exponent; none for zero
  std::string significand;               // "1.1001…", from the leading 1 to the guard bit
  std::int64_t biasedExponent = 0;       // 0 for a denormal
  std::int64_t denormalShift = 0;
  std::string kept;  // the bits kept, before rounding
  int guard = 0;
  int sticky = 0;
  Rounding rounding = Rounding::Exact;
  bool carry = false;
  bool overflow = false;
  RealFields fields;
  RealFields truncated;  // the kept bits as fields, before rounding (a typed nonzero number)
  ByteImage image{};
  std::optional<std::vector<ReadingRow>> windowSteps;  // the windows' types only
  std::optional<ByteImage> windowImage;  // none when the value overflows the type, or no window
                                         // reads it
  std::optional<std::int64_t> stepsAway;
};

// The value of a pattern as its class's formula, "." as the point:
// "(-1)^0 × 1.1001… × 2^(123 - 127)", "(-1)^1 × 0.01… × 2^(1 - 127)", "(-1)^0 × 0",
// "(-1)^1 × ∞", "NaN", or for the patterns the x87 rejects "none".
std::string ValueFormula(RealKind kind, const RealFields& fields);

// Which halving and doubling steps keep their decimal numbers: all of them (the JSON's), or
// only those the numbered steps show (ShownHalvings from the first, ShownDoublings from
// FirstShownDoubling, and the last doubling), which for a number of thousands of digits
// saves building hundreds of long strings. Every doubling keeps its bit.
enum class StepNumbers { All, Shown };
inline constexpr std::size_t ShownHalvings = 16;
inline constexpr std::size_t ShownDoublings = 24;
// The first doubling shown: one before the first 1 bit, when more than four 0 bits come
// before it; 0 otherwise.
std::size_t FirstShownDoubling(const std::string& fractionBits);

// The explanation of a decimal text (UTF-8) for the kind; nothing when the windows reject
// the text (the text's form, for the types without a window) or it has more than 40,000
// places after the point and is not beyond the range. With a rounding mode, the text is read
// correctly rounded in it (any type, an exponent of any length) and no window's reading is
// shown beside it.
std::optional<Explanation> ExplainTyped(RealKind kind, std::string_view text, char32_t mark,
                                        StepNumbers numbers = StepNumbers::All,
                                        std::optional<RoundingMode> mode = std::nullopt);

}  // namespace mantika
