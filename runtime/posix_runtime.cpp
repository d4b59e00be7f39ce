#include "posix_runtime.h"

#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace runtime {

void IgnoreBrokenPipe() { signal(SIGPIPE, SIG_IGN); }

ssize_t WriteOnce(int fd, const char* data, std::size_t size) {
  ssize_t n;
  do {
    n = write(fd, data, size);
  } while (n < 0 && errno == EINTR);
  return n;
}

int WriteAll(int fd, const char* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = WriteOnce(fd, data + done, size - done);
    if (n <= 0) return n < 0 ? errno : EIO;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

unsigned LoadRelativeAddress(const void* place) {
  Dl_info info{};
  auto address = reinterpret_cast<std::uintptr_t>(place);
  if (dladdr(place, &info) != 0 && info.dli_fbase != nullptr) {
    address -= reinterpret_cast<std::uintptr_t>(info.dli_fbase);
  }
  return static_cast<unsigned>(address);
}

namespace {

// The closing wait discards what it reads, and the program ends after it: large blocks read
// a huge input without a line end quickly.
constexpr int BufferSize = 1 << 16;
constexpr char CtrlZ = 26;

// Standard input, read in blocks.
struct Input {
  char buffer[BufferSize];
  int position = 0;
  int fill = 0;
  bool ended = false;
  int error = 0;
} in;

// The next input character without taking it; false at the end of input.
bool Peek(char& ch, bool mayRead) {
  if (in.position == in.fill) {
    if (in.ended || !mayRead) return false;
    ssize_t n;
    do {
      n = read(STDIN_FILENO, in.buffer, BufferSize);
    } while (n < 0 && errno == EINTR);
    in.position = 0;
    in.fill = n > 0 ? static_cast<int>(n) : 0;
    if (n <= 0) {
      in.ended = true;
      // A writer that has gone is the end of input, not an error.
      if (n < 0 && errno != EPIPE) in.error = errno;
      return false;
    }
  }
  ch = in.buffer[in.position];
  if (ch == CtrlZ) {
    in.ended = true;  // the end of input; the character is not taken
    return false;
  }
  return true;
}

}  // namespace

int WaitForLine(LineEnds ends) {
  in.error = 0;
  char ch;
  while (Peek(ch, true)) {
    ++in.position;
    if (ch == '\n' && ends.lineFeed) break;
    if (ch == '\r' && ends.carriageReturn) {
      // A line feed already read with it goes too; none is waited for.
      if (Peek(ch, false) && ch == '\n') ++in.position;
      break;
    }
  }
  return in.error;
}

}  // namespace runtime
