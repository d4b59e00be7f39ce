/*
 * Tests machgap at two levels. The formatting and halving functions are called in-process with
 * known values, then the built program is run as a child process with ordinary, huge, empty and
 * failing standard streams. The process tests judge it by its exit code and by the exact bytes it
 * wrote.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "extended_support.h"
#include "loops.h"
#include "number_forms.h"
#include "process_support.h"

namespace mantika::test {
namespace {

using namespace machgap;

const std::string Program = MANTIKA_MACHGAP;

// A blank or minus, then 17 significant digits and a four-digit exponent. 2^-64 is
// 5.42101086242752217E-20, so its 17th digit, a 1, is followed by a 7 and becomes 2.
TEST(Machgap, ExponentForm) {
  const std::pair<long double, const char*> cases[] = {
      {std::ldexp(1.0L, -24), " 5.9604644775390625E-0008"},  // exactly 17 digits
      {std::ldexp(1.0L, -53), " 1.1102230246251565E-0016"},  // cut after the 17th digit
      {std::ldexp(1.0L, -64), " 5.4210108624275222E-0020"},  // the 17th digit raised
      {-std::ldexp(1.0L, -64), "-5.4210108624275222E-0020"},
      {1.0L, " 1.0000000000000000E+0000"},
      {12345.0L, " 1.2345000000000000E+0004"},
      {0.0L, " 0.0000000000000000E+0000"},
      {std::ldexp(1.0L, 16383), " 5.9486574767861588E+4931"},
      {0.99999999999999999999L, " 1.0000000000000000E+0000"},  // rounding carries a digit
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(ExponentText(X(value)), text);
}

// The width is a minimum: 1 is padded on the left, while 1024 is written whole.
TEST(Machgap, FixedFormOfWidthTwo) {
  EXPECT_EQ(FixedText(X(1), 2), " 1");
  EXPECT_EQ(FixedText(X(16), 2), "16");
  EXPECT_EQ(FixedText(X(2.5L), 2), " 3");  // halves upward
  EXPECT_EQ(FixedText(X(1024), 2), "1024");
}

TEST(Machgap, HalvingsPerBlock) {
  // N = 2^k: p - k halvings for a type of p significant bits, leaving 2^(k-p).
  for (int k = 0; k <= 4; ++k) {
    // For k = 4 the three loops must count 20, 49 and 60 halvings.
    N = X(std::ldexp(1.0L, k));
    EXPECT_EQ(SingleLoop(), 24 - k) << k;
    EXPECT_EQ(S, std::ldexp(1.0f, k - 24));
    EXPECT_EQ(DoubleLoop(), 53 - k) << k;
    EXPECT_EQ(D, std::ldexp(1.0, k - 53));
    EXPECT_EQ(ExtendedLoop(), 64 - k) << k;
    EXPECT_EQ(Hw(E), std::ldexp(1.0L, k - 64));
  }
}

// A block has eight line ends, counting the empty line before it, and its three numbers are 2^-24,
// 2^-53 and 2^-64 whatever n is.
std::string ExpectedTable() {
  std::string table;
  for (const char* n : {"n= 1", "n= 2", "n= 4", "n= 8", "n=16"}) {
    table += std::string("\r\n") + n +
             "\r\nSINGLE\r\n 5.9604644775390625E-0008\r\n"
             "DOUBLE\r\n 1.1102230246251565E-0016\r\n"
             "EXTENDED\r\n 5.4210108624275222E-0020\r\n";
  }
  return table;
}

TEST(Machgap, WholeOutputToAPipeAndAFile) {
  for (Output output : {Output::Pipe, Output::File}) {
    const Outcome o = RunProcess(Program, "\r\n", output);
    EXPECT_EQ(o.exitCode, 0);
    // The first line may hold any text as long as it is not empty; the rest must match exactly.
    const std::size_t headerEnd = o.out.find("\r\n");
    ASSERT_NE(headerEnd, std::string::npos);
    EXPECT_GT(headerEnd, 0u);
    EXPECT_EQ(o.out.substr(headerEnd + 2), ExpectedTable());
    std::size_t lines = 0;
    for (std::size_t at = 0; (at = o.out.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
    // One header line and five blocks of eight lines.
    EXPECT_EQ(lines, 41u);
  }
}

TEST(Machgap, OnATerminalTheWholeTableIsShownBeforeTheWait) {
#ifdef _WIN32
  GTEST_SKIP() << WithoutTerminal;
#else
  OnTerminal terminal = StartOnTerminal(Program);
  ASSERT_GE(terminal.pid, 0);
  const std::string last =
      "n=16\nSINGLE\n 5.9604644775390625E-0008\nDOUBLE\n 1.1102230246251565E-0016\n"
      "EXTENDED\n 5.4210108624275222E-0020\n";
  // Enter is sent after the last block has been seen, so output held back until exit would fail
  // here.
  EXPECT_NE(ReadTerminalUntil(terminal, last).find(last), std::string::npos);
  EXPECT_EQ(PressEnterAndWait(terminal), 0);
#endif
}

TEST(Machgap, HostileStandardInput) {
  // Neither input has a line end, so the wait has to cope with one enormous line.
  for (const std::string& input : {std::string(20 << 20, 'x'), std::string(1 << 20, '\x1a')}) {
    const Outcome o = RunProcess(Program, input);
    EXPECT_EQ(o.exitCode, 0);
    EXPECT_EQ(std::count(o.out.begin(), o.out.end(), '\n'), 41);
  }
  const Outcome dir = RunProcess(Program, "", Output::Pipe, Input::Directory);
  EXPECT_EQ(dir.exitCode, DirectoryReadError);
  EXPECT_NE(dir.out.find("Runtime error " + std::to_string(DirectoryReadError) + " at $"),
            std::string::npos);
}

TEST(Machgap, EmptyInputEndsNormally) {
  const Outcome o = RunProcess(Program, "");
  EXPECT_EQ(o.exitCode, 0);
}

TEST(Machgap, FailedWritesAreRuntimeError101) {
  for (Output output : {Output::DevFull, Output::ReaderGone, Output::Closed}) {
    const Outcome o = RunProcess(Program, "\r\n", output);
    // With the reader gone the program must end by itself with 101, not be killed by a signal.
    EXPECT_EQ(o.signal, 0);
    EXPECT_EQ(o.exitCode, 101);
    // Standard output failed, so the report is on standard error as well.
    EXPECT_EQ(o.err.rfind("Runtime error 101 at $", 0), 0u) << o.err;
  }
}

TEST(Machgap, AFailedReadIsReportedWithTheSystemErrorNumber) {
  const Outcome o = RunProcess(Program, "", Output::Pipe, Input::Closed);
  EXPECT_EQ(o.exitCode, 9);  // EBADF
  const std::size_t at = o.out.find("Runtime error 9 at $");
  ASSERT_NE(at, std::string::npos);
  const std::string report = o.out.substr(at);
  // The head of the report is 20 characters long, so offset 28 leaves exactly eight characters
  // after the dollar sign.
  EXPECT_EQ(report.substr(28, 5), "\r\n  $");
  EXPECT_EQ(report.substr(report.size() - 4), "\r\n\r\n");
}

}  // namespace
}  // namespace mantika::test
