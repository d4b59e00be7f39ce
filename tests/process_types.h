// What a test asks of a process it starts, and what it gets back, on every system.
#pragma once

#include <string>
#include <vector>

namespace mantika::test {

// What a program file's name ends with, and so the module name a failure report shows.
#ifdef _WIN32
inline const std::string ProgramSuffix = ".exe";
#else
inline const std::string ProgramSuffix = "";
#endif

// The error number of a read from a directory: EISDIR, or on Windows EINVAL (the system's
// "invalid function").
#ifdef _WIN32
constexpr int DirectoryReadError = 22;
#else
constexpr int DirectoryReadError = 21;
#endif

enum class Input { Pipe, Closed, Directory };
// DevFull: a file that refuses every write as a full disk does.
enum class Output { Pipe, File, Closed, DevFull, ReaderGone };

struct Outcome {
  std::string out;  // standard output (Pipe and File only)
  std::string err;
  int exitCode = -1;
  int signal = 0;  // POSIX only: the signal that ended it
};

// The lines of an output, each without its line feed (a last line without one is left out).
inline std::vector<std::string> Lines(const std::string& out) {
  std::vector<std::string> lines;
  for (std::size_t at = 0, end; (end = out.find('\n', at)) != std::string::npos; at = end + 1) {
    lines.push_back(out.substr(at, end - at));
  }
  return lines;
}

}  // namespace mantika::test
