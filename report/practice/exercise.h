// Tasks a teacher would set, made from a seed: convert a decimal number to bytes, read
// bytes as a decimal, classify a pattern, find a neighbour or the ulp, round one operation.
// Every task comes again from its id alone, and its answer from the same code that inspect,
// explain and calc use.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "identities.h"
#include "real_class.h"
#include "real_format.h"
#include "rounding.h"
#include "typed_number.h"
#include "words.h"

namespace mantika {

// The first five ask about a value and make the mixture; the others are asked for by name:
// a question about the format itself, a row of its table of values, a pattern of another
// type converted to it, whether an identity always holds in the type.
enum class TaskKind {
  ToBytes,
  ToDecimal,
  Classify,
  Neighbour,
  Operation,
  Format,
  TableRow,
  Convert,
  Identity
};
inline constexpr int TaskKindCount = 9;
inline constexpr int MixedKindCount = 5;

// "to-bytes", "to-decimal", "classify", "neighbour", "operation", "format", "table-row",
// "convert", "identity": --kind's words.
const char* TaskKindName(TaskKind kind);
std::optional<TaskKind> TaskKindNamed(std::string_view name);

inline constexpr int MaxLevel = 3;
inline constexpr std::uint32_t MaxSeed = 999999999;
inline constexpr int MaxCount = 100;

// A set of tasks: one type, one kind or a mixture of all, a level, a seed, and the rounding
// mode its conversions and operations round in (none: to nearest, ties to even). The mode
// changes no task drawn, only how its answer rounds.
struct TaskSet {
  RealKind type = Single;
  std::optional<TaskKind> kind;  // none: each task's kind drawn from the seed
  int level = 1;                 // 1 to MaxLevel
  std::uint32_t seed = 0;
  std::optional<RoundingMode> mode = std::nullopt;
  // A student's variant of the set (StudentVariant), 0 for the set itself: the same kinds in
  // the same order at the same level, other numbers.
  std::uint32_t variant = 0;
};

// The variant of a set for a student, from the seed and the name (UTF-8; outer blanks left
// out and inner runs of blanks made one): never 0, below 2^30.
std::uint32_t StudentVariant(std::uint32_t seed, std::string_view name);
// The name as it makes its variant: outer blanks trimmed, inner runs of blanks one space.
std::string StudentName(std::string_view name);

// A task: its set and its number in the set, from 1.
struct TaskId {
  TaskSet set;
  int index = 1;
};

// Whether tasks are set in a type: a format with a sign and normal numbers (not e8m0, the
// scale, nor e1mY-ieee, whose one exponent above zero holds the specials).
bool Practicable(RealKind kind);

// "s2-7" for single, any kind, level 2, seed 7; "sb2-7" with the kind to-bytes; "sb2z-7"
// rounding toward zero; "s2-7.k3f9q2" a student's variant of s2-7 (six of the digits and
// letters 0-9 a-z but i, l, o and u after a point). The type is s, d, x, h, b, q, e5 or e4, or any
// other format's name with "." for "-" and closed by "_" ("tf32_b2-7", "e4m3.ieee_2-7",
// "e5m6.finite.b10_1-3"); the kind b, d, c, n, o, f, r, v or i; the mode after the level e, a, z, u
// or d (ties to even, ties away, toward zero, up, down).
std::string TaskSetText(const TaskSet& set);
// "s2-7-3": the third task of that set.
std::string TaskIdText(const TaskId& id);
// Nothing for a text that is no task's id (blanks around it allowed; letters in any case).
std::optional<TaskId> ReadTaskId(std::string_view text);
std::optional<TaskSet> ReadTaskSet(std::string_view text);
// A set named by its id ("s2-7") with no type, or with a type by "KIND LEVEL SEED" (KIND a
// kind's name or "mixed").
std::optional<TaskSet> TaskSetNamed(std::string_view type, std::string_view input);

// What a task asks for.
enum class Asks {
  Bytes,     // the bytes, most significant first (or the bits)
  Exact,     // the exact decimal value
  Shortest,  // the shortest decimal text that reads back to the bytes
  Class,     // the class of the pattern
  Next,      // the bytes of the next value up (toward +infinity)
  Previous,  // the bytes of the next value down (toward -infinity)
  Ulp,       // the exact value of the last significand bit
  // Of the format itself:
  Bias,              // its bias
  Largest,           // its largest finite value
  SmallestNormal,    // its smallest positive normal value
  SmallestDenormal,  // its smallest positive denormal value
  LargestDenormal,   // its largest denormal value
  NanCount,          // how many patterns are NaNs
  UlpOfOne,          // the gap between 1 and the next value
  OneToTwo,          // how many values lie in [1, 2)
  Row,               // a row of its table: e, E, M and V of a pattern
  Always,            // whether an identity always holds: yes, or no and a counter-example
};
// "bytes", "exact", "shortest", "class", "next", "previous", "ulp", "bias", "largest",
// "smallest_normal", "smallest_denormal", "largest_denormal", "nan_count", "ulp_of_one",
// "one_to_two", "row", "always".
const char* AsksCode(Asks asks);

struct Task {
  TaskId id;
  TaskKind kind = TaskKind::ToBytes;
  Asks asks = Asks::Bytes;
  // What is given: a decimal number (ToBytes), a pattern (ToDecimal, Classify, Neighbour,
  // TableRow), an expression of one operation (Operation) or of a cast (Convert, the source
  // pattern `pattern` of type `source`: "half(0x3C00)"), or nothing (Format); an identity
  // (Identity: its text in `expression`, through the type `source` for a round trip); "." is
  // the point in the texts.
  std::string decimal;
  ByteImage pattern{};
  std::string expression;
  RealKind source{};
  mantika::Identity identity = mantika::Identity::RoundTrip;
  // The answer: the bytes (Bytes, Next, Previous), a decimal number (Exact, Shortest, Ulp),
  // the class, or m × 2^e (the format's values and counts: e = 0 for a count).
  ByteImage image{};
  TypedNumber number{};
  RealClass valueClass = RealClass::Zero;
  U128 significand = 0;
  std::int64_t exponent = 0;
  // An identity that does not always hold: the values of x, y, z that break it.
  std::vector<ByteImage> example;
};

// A table row's cells: the exponent field e, the exponent E, the significand M and the value
// V = M × 2^E (M and V as m × 2^exponent).
struct RowCells {
  std::int64_t field = 0, exponent = 0;
  bool negative = false;
  U128 significand = 0;    // M = significand × 2^-fraction bits
  std::int64_t place = 0;  // V = ±significand × 2^place
};
RowCells RowOf(const Task& task);

// The pattern a question about the format's values is about: the landmark "largest",
// "smallest_normal", "smallest_denormal" or "largest_denormal"; nothing for the others.
std::optional<ByteImage> FactPattern(const Task& task);

// The first `count` tasks of a set, no two alike where the set's kind and level allow.
std::vector<Task> MakeTasks(const TaskSet& set, int count);
// The task of an id (its set's tasks up to it made too): its set's kind, or the kind drawn
// for it.
Task MakeTask(const TaskId& id);

// Whether the task gives a pattern of its own type: to read, classify, find a neighbour of,
// or fill its table row.
bool GivesPattern(const Task& task);

// The answer as the worksheet's key writes it: bytes as the hex box writes them, a decimal
// text with the mark, a class's code, "yes" or "no: x = 3; y = 0.5" for an identity.
std::string AnswerText(const Task& task, char32_t mark);
// Values of x, y, z of the task's type: "x = 0.1; y = 2^-24", each the shortest text that
// reads back in the task's mode, or else its exact value.
std::string ValuesText(const Task& task, const std::vector<ByteImage>& values, char32_t mark);
// A side of an identity: "3E 99 99 9A = 13421773 × 2^-25", "7F 80 00 00 = +∞", "NaN".
std::string SideValueText(RealKind kind, const SideValue& value, char32_t mark);
// A finite value exactly, as ExactValueText writes it.
std::string ValueExactText(RealKind kind, const ByteImage& image, char32_t mark);
// ±m × 2^e exactly: its decimal where it has at most 20 significant digits, else m × 2^e
// with m odd ("2^-149", "16777215 × 2^104").
std::string ExactValueText(bool negative, U128 m, std::int64_t e, char32_t mark);

}  // namespace mantika
