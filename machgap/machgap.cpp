// machgap: for N = 1, 2, 4, 8 and 16, the first power-of-two step whose sum with N rounds
// back to N, divided by N, in single, double and extended.
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string>

#include "loops.h"
#include "number_forms.h"

namespace {

constexpr int DiskFull = 101;

// The code address of a place in this program, relative to where the program was loaded.
unsigned Address(const void* place) {
  Dl_info info{};
  auto address = reinterpret_cast<std::uintptr_t>(place);
  if (dladdr(place, &info) != 0 && info.dli_fbase != nullptr) {
    address -= reinterpret_cast<std::uintptr_t>(info.dli_fbase);
  }
  return static_cast<unsigned>(address);
}

// The run-time error report on standard output; when standard output itself has failed it
// is lost and only the exit code remains.
[[noreturn]] void RuntimeError(int number, const void* place, int line) {
  char report[256];
  const unsigned address = Address(place);
  const int length = std::snprintf(report, sizeof report,
                                   "Runtime error %d at $%08X\r\n"
                                   "  $%08X  main,  line %d of machgap\r\n"
                                   "\r\n",
                                   number, address, address, line);
  // Nothing more can be done when the report cannot be written.
  [[maybe_unused]] const ssize_t written =
      write(STDOUT_FILENO, report, static_cast<std::size_t>(length));
  _exit(number);
}

// Every write is checked: refused or taken only in part is run-time error 101.
__attribute__((noinline)) void Write(const std::string& text, int line) {
  ssize_t written;
  do {
    written = write(STDOUT_FILENO, text.data(), text.size());
  } while (written < 0 && errno == EINTR);
  if (written != static_cast<ssize_t>(text.size())) {
    RuntimeError(DiskFull, __builtin_return_address(0), line);
  }
}

}  // namespace

int main() {
  // A write to a pipe whose reader has gone is a refused write, not the end of the program.
  signal(SIGPIPE, SIG_IGN);
  Write("Machine epsilon: the first step 2^-k with N + step = N, divided by N", __LINE__);
  Write("\r\n", __LINE__);
  N = 1;
  while (N <= Sixteen) {
    Write("\r\n", __LINE__);
    Write("n=", __LINE__);
    Write(FixedText(N, 2), __LINE__);
    Write("\r\n", __LINE__);

    Write("SINGLE", __LINE__);
    Write("\r\n", __LINE__);
    SingleLoop();
    Write(ExponentText(static_cast<long double>(S) / N), __LINE__);
    Write("\r\n", __LINE__);

    Write("DOUBLE", __LINE__);
    Write("\r\n", __LINE__);
    DoubleLoop();
    Write(ExponentText(static_cast<long double>(D) / N), __LINE__);
    Write("\r\n", __LINE__);

    Write("EXTENDED", __LINE__);
    Write("\r\n", __LINE__);
    ExtendedLoop();
    Write(ExponentText(E / N), __LINE__);
    Write("\r\n", __LINE__);

    N = N * ExtendedTwo;
  }

  // One line is read and thrown away; end of input or Ctrl+Z ends the wait as well.
  for (;;) {
    char ch;
    const ssize_t n = read(STDIN_FILENO, &ch, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EPIPE) RuntimeError(errno, __builtin_return_address(0), __LINE__);
    if (n <= 0 || ch == 26 || ch == '\n' || ch == '\r') break;
  }
  return 0;
}
