// A student's answer to a task, right or wrong; when wrong, the first step that went wrong
// and the mistake that explains it, where one of the mistakes students make does: the
// wrong answer is made again from the right one by that mistake and compared.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exercise.h"
#include "explained_steps.h"
#include "problem.h"
#include "real_class.h"

namespace mantika {

enum class Mistake {
  None,
  ByteOrder,           // the bytes in memory order, least significant first
  Sign,                // the sign bit (or the sign of a decimal) wrong
  Truncated,           // cut off where the guard and sticky bits round up
  RoundedUp,           // rounded up where the cut-off bits are below half
  TieAwayFromEven,     // a tie rounded to the odd neighbour
  OperandsNotRounded,  // the exact decimal result rounded once, as if 0.1 were stored exactly
  DenormalHiddenBit,   // a denormal given a normal exponent or a hidden 1
  HiddenBitStored,     // the leading 1 stored in the fraction (for extended: the integer bit 0)
  BiasNotAdded,        // the exponent stored without its bias
  BiasAddedTwice,      // the bias added twice
  BiasPowerOfTwo,      // the bias taken as 2^(k-1) (128 for single), not 2^(k-1) - 1
  ExponentOffByOne,    // normalised at the wrong place
  FractionShifted,     // the fraction's bits moved left or right
  BiasNotSubtracted,   // reading bytes: the exponent field taken for the exponent
  HiddenBitForgotten,  // reading bytes: a normal value's leading 1 left out
  NotShortest,         // reads back, but a shorter text does too
  WrongDirection,      // the neighbour on the other side
  FieldCarry,          // a neighbour: the carry or borrow between fraction and exponent missed
  ClassExponent,       // a class the exponent field rules out
  ClassIntegerBit,     // a class extended's integer bit rules out
  ClassFraction,       // a class the fraction (zero or not, the quiet bit) rules out
  NearestNotMode,      // rounded to nearest where the task rounds in another mode
  ModeDirection,       // in a task's mode, the other neighbour of the exact value
  // Questions about a format, and a row of its table:
  TopExponentRule,         // the top exponent read by another policy's rule (ieee's for fn ...)
  NormalDenormalSwapped,   // the smallest normal given for the smallest denormal, or back
  DenormalExponent,        // a denormal's exponent taken as -bias, not 1 - bias
  NanSigns,                // NaNs counted of one sign only
  InfinitiesCounted,       // the two infinities counted among the NaNs
  FractionBitsMiscounted,  // the gap after 1 from the precision, not the fraction bits
  UnitRoundoff,            // the machine epsilon given as the unit roundoff, half of it
  // Whether an identity always holds:
  NotAlways,           // "yes" where values break it
  AlwaysHolds,         // "no" where it holds for every value
  NoCounterExample,    // "no", rightly, but without the values that break it
  NotACounterExample,  // "no" with values for which it holds
  Other,               // none of these: the first field that differs is named
};

// Where an answer first differs from the right one.
// (FieldCell to ValueCell: a table row's cells e, E, M, V; Value: a format's value or count.)
enum class AnswerField {
  Sign,
  Exponent,
  IntegerBit,
  Fraction,
  Digits,
  Point,
  Class,
  FieldCell,
  ExponentCell,
  SignificandCell,
  ValueCell,
  Value
};

struct AnswerCheck {
  enum Verdict { Right, Wrong, Unreadable };
  Verdict verdict = Right;
  Mistake mistake = Mistake::None;
  AnswerField field = AnswerField::Sign;
  // The bytes the answer gives (a decimal answer read into the type), when it gives any.
  std::optional<ByteImage> answerImage;
  std::vector<BitRange> bits;        // the bits that differ, or the field a class mistake misreads
  StepTopic step = StepTopic::Sign;  // the step of the solution where it went wrong
  int shift = 0;                     // FractionShifted: bits to the left (>0) or right (<0)
  int guard = 0, sticky = 0;         // the rounding mistakes: the cut-off bits
  // A task's mode: how it rounded the right result, and that result's sign.
  std::optional<RoundingMode> mode;
  Rounding rounding = Rounding::Exact;
  bool negative = false;
  std::size_t digit = 0;  // Other with Digits: the first wrong significant digit, from 1
  std::size_t digitsGiven = 0, digitsNeeded = 0;  // NotShortest
  std::optional<RealClass> givenClass;            // a class answer as read
  // An identity's sides at the answer's values, or at the values that break it.
  std::vector<ByteImage> values;
  std::optional<IdentitySides> sides;
  Problem problem;  // Unreadable: why
};

// The answer (UTF-8): bytes most significant first or bits (blanks and a 0x allowed), a
// decimal text with the mark (or, where it does not read so, with "." or ","), a class's
// name (English or Russian), for a question about the format an exact value (ReadExactAnswer:
// "2^-9", "7 × 2^6"), for a table row four such values e; E; M; V (split at ";", or where
// there is none at blanks; each may be written "M = 1.25"); for an identity yes or no (or да,
// нет), the values that break it after "no" ("no: x = 0.1; y = 3", "no 0.1 3", in any order when
// named), each read into the type in the task's mode as a number would be.
AnswerCheck CheckAnswer(const Task& task, std::string_view answer, char32_t mark);

// "right", "wrong", "unreadable".
const char* VerdictCode(AnswerCheck::Verdict verdict);

}  // namespace mantika
