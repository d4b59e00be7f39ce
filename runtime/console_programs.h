// The seven console programs and what each shows: their --help, and the list that
// `mantika demo` gives.
#pragma once

#include <string_view>

namespace runtime {

struct ConsoleProgram {
  const char* name;
  const char* summary;  // one sentence
};

inline constexpr ConsoleProgram ConsolePrograms[] = {
    {"limits_s",
     "the smallest and largest denormalized and the smallest normalized single, built byte by "
     "byte, compared, and their difference"},
    {"limits_d",
     "the smallest and largest denormalized and the smallest normalized double, built byte by "
     "byte, compared, and their difference"},
    {"limits_e",
     "the smallest and largest denormalized and the smallest normalized extended, built byte by "
     "byte, compared, and their difference"},
    {"mantissa", "the number of the lowest set bit of 0.75 as single and double, 0.5 as extended"},
    {"intbytes", "the largest 32-bit signed integer and its four bytes in memory order"},
    {"truthval", "the stored numbers of true in a one-byte and a four-byte boolean"},
    {"machgap",
     "for N = 1, 2, 4, 8, 16 the first power-of-two step whose sum with N rounds back to N, "
     "divided by N, in single, double and extended: the machine epsilon"},
};

// Called first by every console program: starts the process (StartProcess), then answers
// what every console program answers before it runs: --version and --help on standard
// output with exit code 0 (1 and a message on standard error when that write fails); any
// other argument is refused on standard error with exit code 2.
// Returns only when there are no arguments. `name` is one of ConsolePrograms.
void AnswerStartupOptions(int argc, char** argv, std::string_view name);

}  // namespace runtime
