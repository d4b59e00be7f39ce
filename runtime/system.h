// What the console programs and mantika need of the operating system, the same on POSIX and
// on Windows: the start of a process, reads and writes on descriptors that survive
// interruptions and say why they failed, the closing wait for a line, the program's own path
// and arguments, and starting another program in its place. Each program keeps its own
// report texts and output forms.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace runtime {

// The standard streams' descriptors.
inline constexpr int StandardInput = 0;
inline constexpr int StandardOutput = 1;
inline constexpr int StandardError = 2;

// Where an installed mantika finds the console programs, relative to its own directory, and
// what a program file's name ends with; the keys that end typed input.
#ifdef _WIN32
inline constexpr std::string_view CompanionDirectory = "";
inline constexpr std::string_view ExecutableSuffix = ".exe";
inline constexpr const char* EndOfInputKeys = "Ctrl+Z at the start of a line, then Enter,";
#else
inline constexpr std::string_view CompanionDirectory = "../libexec/mantika/";
inline constexpr std::string_view ExecutableSuffix = "";
inline constexpr const char* EndOfInputKeys = "Ctrl+D at the start of a line";
#endif

// Called first by every program. A write to a pipe whose reader has gone becomes a refused
// write (EPIPE), not the end of the program; on Windows the standard streams carry bytes
// unchanged (no CR LF, no Ctrl+Z) and the x87 computes with 64-bit significands.
// Safe to call again.
void StartProcess();

// The x87's precision control at 64 bits for the calling thread: Windows starts a thread at
// 53 bits, where extended arithmetic rounds like double. Nothing where there is no x87.
void UseFullExtendedPrecision();

// One write, repeated while a signal interrupts it before anything was written. Gives the
// bytes taken, or -1 with errno (EPIPE when the reader has gone, on every system). On a
// Windows console the UTF-8 text is shown as text, whatever the console's code page.
ssize_t WriteOnce(int fd, const char* data, std::size_t size);

// Every byte, in as many writes as the system needs. Gives 0, or the error code of the
// write that failed (EIO for one that took nothing).
int WriteAll(int fd, const char* data, std::size_t size);

// One read, repeated while a signal interrupts it. Gives the bytes read, 0 at the end of
// input (a writer that has gone is the end too), or -1 with errno. On a Windows console the
// typed text arrives as UTF-8, and Ctrl+Z at the start of a line ends the input.
ssize_t ReadOnce(int fd, char* data, std::size_t size);

// A file opened for reading (its path in UTF-8): its descriptor, or -1 with errno. Closed
// with CloseFile.
int OpenForReading(const std::string& path);
// A file created (or emptied) for writing: its descriptor, or -1 with errno.
int CreateForWriting(const std::string& path);
void CloseFile(int fd);
// Whether the path names a folder.
bool IsDirectory(const std::string& path);

// Whether the descriptor is a terminal or a console (on Windows the NUL device is not).
bool IsTerminal(int fd);

// The code address relative to where the program was loaded, as a failure report shows it.
unsigned LoadRelativeAddress(const void* place);

// The running program's file, as UTF-8; empty when the system does not say.
std::string ProgramPath();

// The program's arguments as UTF-8, whatever code page the system would give them in.
std::vector<std::string> Arguments(int argc, char** argv);

// Whether a file is there that can be run as a program.
bool IsProgramFile(const std::string& path);

// Runs a program in this one's place, with its standard streams, `arguments` beginning with
// its name. On POSIX it replaces this process and returns only when it could not start; on
// Windows it runs while this process waits, which then ends with the program's exit code.
// Gives the exit code, or the errno why the program did not start.
struct Ran {
  int exitCode = 0;
  int error = 0;  // not 0: the program did not start
};
Ran RunInPlace(const std::string& path, const std::vector<std::string>& arguments);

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
