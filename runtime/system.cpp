// The parts of the run-time that are the same on every system, on its reads and writes.
#include "system.h"

#include <cerrno>
#include <cstdint>

namespace runtime {

int WriteAll(int fd, const char* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = WriteOnce(fd, data + done, size - done);
    if (n <= 0) return n < 0 ? errno : EIO;
    done += static_cast<std::size_t>(n);
  }
  return 0;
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
    const ssize_t n = ReadOnce(StandardInput, in.buffer, BufferSize);
    in.position = 0;
    in.fill = n > 0 ? static_cast<int>(n) : 0;
    if (n <= 0) {
      in.ended = true;
      if (n < 0) in.error = errno;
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
