// "Is this always true?": identities of real numbers that a type's arithmetic may break, each
// side computed in the type with every number read and every operation rounded in one mode,
// == comparing values (0 == -0; a NaN equals nothing). Whether one always holds is proved from
// the format and the mode where it can be; where it does not, a counter-example is searched
// for among the values that break identities (1, 0.1, the ends of the range, a half ulp) and,
// for the smallest formats, among all of their values.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "real_format.h"
#include "rounding.h"
#include "words.h"

namespace mantika {

enum class Identity {
  RoundTrip,      // x == T(W(x)), through another type W
  Commutative,    // x + y == y + x
  TenthTimes,     // x * 0.1 == x / 10
  TwiceIsSum,     // x * 2 == x + x
  HalfTimes,      // x * 0.5 == x / 2
  Associative,    // (x + y) + z == x + (y + z)
  AddSubtract,    // (x + y) - y == x
  Antisymmetric,  // x - y == -(y - x)
  PlusOneGrows,   // x + 1 > x
  Distributive,   // x * (y + z) == x * y + x * z
};
inline constexpr int IdentityCount = 10;

// "round_trip", "commutative", ... "distributive".
const char* IdentityCode(Identity identity);
// How many of x, y, z it is about: 1 to 3.
int IdentityVariables(Identity identity);
// The level of the tasks it is asked at.
int IdentityLevel(Identity identity);
// "x == single(double(x))", "x * 0.1 == x / 10": `other` is W, for RoundTrip alone.
std::string IdentityText(Identity identity, RealKind type, RealKind other);
// Whether it can be asked of the type: the whole numbers and halves it names (1, 2, 0.5, 10)
// are values of the type.
bool Statable(Identity identity, RealKind type);

// A side's value: the bytes, or none where the result is a NaN in a format without one.
struct SideValue {
  ByteImage image{};
  bool none = false;
};
struct IdentitySides {
  SideValue left, right;
  bool holds = false;  // for these values
};
// Both sides for finite values x, y, z of the type (as many as it has variables).
IdentitySides EvaluateIdentity(Identity identity, RealKind type, RealKind other, RoundingMode mode,
                               std::span<const ByteImage> values);

// Whether it holds for every finite x, y, z, as proved from the format and the mode (false
// where no proof applies, not only where it fails).
bool ProvedAlways(Identity identity, RealKind type, RealKind other, RoundingMode mode);

// How far a search for a counter-example goes: among the values that break identities, or
// through every finite value where the format's values are few (a handful of bits).
enum class Search { Candidates, Exhaustive };
// Values of x, y, z for which the sides differ; nothing where none was found.
std::optional<std::vector<ByteImage>> FindCounterExample(Identity identity, RealKind type,
                                                         RealKind other, RoundingMode mode,
                                                         Search search = Search::Exhaustive);

// Why it holds, or what breaks it: "0.1 is not a value of the type ...".
Words IdentityReason(Identity identity, bool holds);

}  // namespace mantika
