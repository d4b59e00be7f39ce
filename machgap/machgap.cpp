// machgap: for N = 1, 2, 4, 8 and 16, the first power-of-two step whose sum with N rounds
// back to N, divided by N, in single, double and extended.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "console_programs.h"
#include "loops.h"
#include "number_forms.h"
#include "system.h"

namespace machgap {
namespace {

constexpr int DiskFull = 101;

// The run-time error report on standard output, and on standard error as well when standard
// output itself is what failed.
[[noreturn]] void RuntimeError(int number, const void* place, int line, bool outputFailed = false) {
  char report[256];
  const unsigned address = runtime::LoadRelativeAddress(place);
  const int length = std::snprintf(report, sizeof report,
                                   "Runtime error %d at $%08X\r\n"
                                   "  $%08X  main,  line %d of machgap\r\n"
                                   "\r\n",
                                   number, address, address, line);
  if (outputFailed)
    runtime::WriteAll(runtime::StandardError, report, static_cast<std::size_t>(length));
  // Nothing more can be done when the report cannot be written.
  runtime::WriteAll(runtime::StandardOutput, report, static_cast<std::size_t>(length));
  std::_Exit(number);
}

// The text written but not handed over yet. On a terminal each line is handed over at its
// line end; anywhere else the whole table goes out in one write before the wait.
std::string pending;
bool terminal = false;

// Every hand-over is checked: refused or taken only in part is run-time error 101.
void HandOver(const void* place, int line) {
  const ssize_t written =
      runtime::WriteOnce(runtime::StandardOutput, pending.data(), pending.size());
  if (written != static_cast<ssize_t>(pending.size())) RuntimeError(DiskFull, place, line, true);
  pending.clear();
}

__attribute__((noinline)) void Write(const std::string& text, int line) {
  pending += text;
  if (terminal && text == "\r\n") HandOver(__builtin_return_address(0), line);
}

__attribute__((noinline)) void EndTable(int line) {
  if (!pending.empty()) HandOver(__builtin_return_address(0), line);
}

// One line is read and thrown away; end of input or Ctrl+Z ends the wait as well. A failed
// read takes its run-time error number from the system.
__attribute__((noinline)) void ReadLine(int line) {
  if (const int error = runtime::WaitForLine({true, true})) {
    RuntimeError(error, __builtin_return_address(0), line);
  }
}

}  // namespace
}  // namespace machgap

using namespace machgap;

int main(int argc, char** argv) {
  runtime::AnswerStartupOptions(argc, argv, "machgap");
  terminal = runtime::IsTerminal(runtime::StandardOutput);
  Write("Machine epsilon: the first step 2^-k with N + step = N, divided by N", __LINE__);
  Write("\r\n", __LINE__);
  N = mantika::ExtendedFromInt(1);
  while (N <= Sixteen) {
    Write("\r\n", __LINE__);
    Write("n=", __LINE__);
    Write(FixedText(N, 2), __LINE__);
    Write("\r\n", __LINE__);

    Write("SINGLE", __LINE__);
    Write("\r\n", __LINE__);
    SingleLoop();
    Write(ExponentText(mantika::ExtendedFromFloat(S) / N), __LINE__);
    Write("\r\n", __LINE__);

    Write("DOUBLE", __LINE__);
    Write("\r\n", __LINE__);
    DoubleLoop();
    Write(ExponentText(mantika::ExtendedFromDouble(D) / N), __LINE__);
    Write("\r\n", __LINE__);

    Write("EXTENDED", __LINE__);
    Write("\r\n", __LINE__);
    ExtendedLoop();
    Write(ExponentText(E / N), __LINE__);
    Write("\r\n", __LINE__);

    N = N * ExtendedTwo;
  }

  EndTable(__LINE__);
  ReadLine(__LINE__);
  return 0;
}
