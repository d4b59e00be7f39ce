// The small POSIX run-time under the console programs: writes that survive interruptions,
// the load-relative code address of a failure report, broken pipes as refused writes, and
// the closing wait for a line. Each program keeps its own report texts and output forms.
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace runtime {

// A write to a pipe whose reader has gone becomes a refused write (EPIPE), not the end of
// the program.
void IgnoreBrokenPipe();

// One write(2), repeated while a signal interrupts it before anything was written.
ssize_t WriteOnce(int fd, const char* data, std::size_t size);

// Every byte, in as many writes as the system needs. Gives 0, or the error code of the
// write that failed (EIO for one that took nothing).
int WriteAll(int fd, const char* data, std::size_t size);

// The code address relative to where the program was loaded, as a failure report shows it.
unsigned LoadRelativeAddress(const void* place);

// Which characters end the line the closing wait reads.
struct LineEnds {
  bool carriageReturn;  // a line feed already read right after it is taken too
  bool lineFeed;
};

// Reads standard input up to the end of the current line and discards it. The end of input,
// Ctrl+Z as the next character (which is left unread) and a writer that has gone end the
// wait too. Gives 0, or the system error code of a failed read.
int WaitForLine(LineEnds ends);

}  // namespace runtime
