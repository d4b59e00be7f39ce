#include "console_io.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace console {

namespace {

constexpr int BufferSize = 128;
constexpr int NoStandardInput = 104;
constexpr int NoStandardOutput = 105;
constexpr char CtrlZ = 26;

struct ConsoleOut {
  bool open = false;
  bool characterDevice = false;
  char buffer[BufferSize];
  int fill = 0;
} out;

struct ConsoleIn {
  bool open = false;
  bool tried = false;
  bool terminal = false;
  char buffer[BufferSize];
  int position = 0;
  int fill = 0;
  bool ended = false;
} in;

// The pending error: a run-time error number, or a system error code that the message table
// does not know (it is always shown as "I/O error N").
int IoError = 0;
bool IoErrorIsSystemCode = false;

LineEnd lineEnd = LineEnd::CarriageReturn;
Report report = Report::ThroughStandardOutput;
bool reporting = false;

void SetSystemError(int code) {
  if (IoError != 0) return;
  // Codes that mean what a run-time error number means take that number.
  switch (code) {
    case ENOENT:
      IoError = 2;
      return;
    case EMFILE:
    case ENFILE:
      IoError = 4;
      return;
    case EACCES:
    case EPERM:
      IoError = 5;
      return;
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
      IoError = 101;
      return;
    default:
      IoError = code;
      IoErrorIsSystemCode = true;
  }
}

bool OpenOutput() {
  if (out.open) return true;
  struct stat info;
  if (fstat(STDOUT_FILENO, &info) != 0) {
    if (IoError == 0) IoError = NoStandardOutput;
    return false;
  }
  out.open = true;
  out.characterDevice = S_ISCHR(info.st_mode);
  return true;
}

// Hands the buffer to standard output; on a refused write its bytes are dropped.
void HandOver() {
  std::size_t done = 0;
  while (done < static_cast<std::size_t>(out.fill)) {
    const ssize_t n = write(STDOUT_FILENO, out.buffer + done, out.fill - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      SetSystemError(n < 0 ? errno : EIO);
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  out.fill = 0;
}

void EndStatement() {
  if (out.open && out.characterDevice) HandOver();
}

std::string ModuleName() {
  char path[4096];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return program_invocation_short_name;
  path[n] = '\0';
  const char* slash = std::strrchr(path, '/');
  return slash ? slash + 1 : path;
}

// The failing place: the code address of the statement's check, relative to the program.
std::string PlaceText(const void* address) {
  Dl_info info{};
  std::uintptr_t place = reinterpret_cast<std::uintptr_t>(address);
  if (dladdr(address, &info) != 0 && info.dli_fbase != nullptr) {
    place -= reinterpret_cast<std::uintptr_t>(info.dli_fbase);
  }
  char text[16];
  std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(place));
  return text;
}

std::string Message(int number, bool systemCode) {
  if (!systemCode) {
    switch (number) {
      case 2:
        return "File not found";
      case 3:
        return "Invalid filename";
      case 4:
        return "Too many open files";
      case 5:
        return "File access denied";
      case 100:
        return "Read beyond end of file";
      case 101:
        return "Disk full";
      case 106:
        return "Invalid numeric input";
    }
  }
  return "I/O error " + std::to_string(number);
}

void WriteAllToStandardError(const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(STDERR_FILENO, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

std::string ReportHead(const void* place) {
  return "Exception EInOutError in module " + ModuleName() + " at " + PlaceText(place) + ".";
}

// Takes the pending error, clearing it, as the text of its message.
std::string TakeMessage() {
  std::string message = Message(IoError, IoErrorIsSystemCode);
  IoError = 0;
  IoErrorIsSystemCode = false;
  if (message.back() != '.') message += '.';
  return message;
}

[[noreturn]] void Fail(const void* place) {
  reporting = true;
  std::string message = TakeMessage();
  if (report == Report::OnStandardError) {
    // Pending output is handed over first and checked like any statement: when that fails,
    // its error is the one reported.
    if (OpenOutput()) HandOver();
    if (IoError != 0) message = TakeMessage();
    WriteAllToStandardError(ReportHead(place) + "\r\n" + message + "\r\n\r\n");
  } else {
    WriteText(ReportHead(place) + "\n" + message);
    WriteLineEnd();
    CheckIo();
  }
  EndProgram();
  std::_Exit(1);
}

}  // namespace

void Start(LineEnd end, Report where) {
  lineEnd = end;
  report = where;
  // A write to a pipe whose reader has gone is a refused write, not the end of the program.
  signal(SIGPIPE, SIG_IGN);
}

void WriteText(std::string_view text) {
  if (!OpenOutput()) return;
  while (!text.empty()) {
    const std::size_t room = BufferSize - out.fill;
    const std::size_t part = text.size() < room ? text.size() : room;
    std::memcpy(out.buffer + out.fill, text.data(), part);
    out.fill += static_cast<int>(part);
    text.remove_prefix(part);
    if (out.fill == BufferSize) HandOver();
  }
}

void WriteInteger(std::int32_t value, int width) { WriteText(IntegerText(value, width)); }

void WriteReal(long double value) { WriteText(RealText(value)); }

void WriteBoolean(bool value) { WriteText(BooleanText(value)); }

void WriteLineEnd() {
  WriteText("\r\n");
  EndStatement();
}

void EndWrite() { EndStatement(); }

__attribute__((noinline)) void CheckIo() {
  if (IoError == 0) return;
  if (reporting) {
    // The report itself failed: nothing more can be said.
    out.fill = 0;
    std::_Exit(1);
  }
  Fail(__builtin_return_address(0));
}

namespace {

// The next input character without taking it; false at end of input.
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
      if (n < 0 && errno != EPIPE) SetSystemError(errno);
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

bool OpenInput() {
  if (!in.tried) {
    in.tried = true;
    struct stat info;
    if (fstat(STDIN_FILENO, &info) != 0) {
      if (IoError == 0) IoError = NoStandardInput;
      in.ended = true;
      return false;
    }
    in.open = true;
    in.terminal = isatty(STDIN_FILENO) != 0;
  }
  return in.open;
}

}  // namespace

void WaitForLine() {
  if (!OpenInput()) return;
  char ch;
  while (Peek(ch, true)) {
    ++in.position;
    if (ch == '\n' && (lineEnd == LineEnd::LineFeed || in.terminal)) return;
    if (ch == '\r' && lineEnd == LineEnd::CarriageReturn) {
      // A line feed already read with it goes too; none is waited for.
      if (Peek(ch, false) && ch == '\n') ++in.position;
      return;
    }
  }
}

int EndProgram() {
  if (out.open) HandOver();
  return 0;
}

}  // namespace console
