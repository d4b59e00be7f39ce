#include "console_io.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "system.h"

namespace console {

namespace {

constexpr int BufferSize = 128;
constexpr int NoStandardInput = 104;
constexpr int NoStandardOutput = 105;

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
} in;

// The pending error: a run-time error number, or a system error code that the message table
// does not know (it is always shown as "I/O error N").
int IoError = 0;
bool IoErrorIsSystemCode = false;

LineEnd lineEnd = LineEnd::CarriageReturn;
Report report = Report::ThroughStandardOutput;
bool reporting = false;
// The pending error came from standard output, so a report through it would be lost.
bool outputFailed = false;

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
#ifdef EDQUOT
    case EDQUOT:
#endif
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
  if (fstat(runtime::StandardOutput, &info) != 0) {
    if (IoError == 0) IoError = NoStandardOutput, outputFailed = true;
    return false;
  }
  out.open = true;
  out.characterDevice = S_ISCHR(info.st_mode);
  return true;
}

// Hands the buffer to standard output; on a refused write its bytes are dropped.
void HandOver() {
  const int error = runtime::WriteAll(runtime::StandardOutput, out.buffer, out.fill);
  if (error != 0) {
    if (IoError == 0) outputFailed = true;
    SetSystemError(error);
  }
  out.fill = 0;
}

void EndStatement() {
  if (out.open && out.characterDevice) HandOver();
}

// The program file's name (on Windows with its .exe, as Windows names a module).
std::string ModuleName() {
  const std::string path = runtime::ProgramPath();
  return path.substr(path.find_last_of("/\\") + 1);
}

// The failing place: the code address of the statement's check, relative to the program.
std::string PlaceText(const void* address) {
  char text[16];
  std::snprintf(text, sizeof text, "%08X", runtime::LoadRelativeAddress(address));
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
    const std::string report = ReportHead(place) + "\r\n" + message + "\r\n\r\n";
    runtime::WriteAll(runtime::StandardError, report.data(),
                      report.size());  // nothing more to do if lost
  } else {
    const std::string text = ReportHead(place) + "\n" + message;
    if (outputFailed) {
      // Standard output is what failed: the report goes where it can be read as well.
      const std::string copy = text + "\r\n";
      runtime::WriteAll(runtime::StandardError, copy.data(), copy.size());
    }
    WriteText(text);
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
  runtime::StartProcess();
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

void WriteReal(mantika::ExtendedReal value) { WriteText(RealText(value)); }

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

bool OpenInput() {
  if (!in.tried) {
    in.tried = true;
    struct stat info;
    if (fstat(runtime::StandardInput, &info) != 0) {
      if (IoError == 0) IoError = NoStandardInput;
      return false;
    }
    in.open = true;
    // A terminal delivers the Enter key as a line feed.
    in.terminal = runtime::IsTerminal(runtime::StandardInput);
  }
  return in.open;
}

}  // namespace

void WaitForLine() {
  if (!OpenInput()) return;
  const bool carriageReturn = lineEnd == LineEnd::CarriageReturn;
  const int error = runtime::WaitForLine({carriageReturn, !carriageReturn || in.terminal});
  if (error != 0) SetSystemError(error);
}

int EndProgram() {
  if (out.open) HandOver();
  // The last hand-over fails like any other: the failure report and exit code 1, never a
  // success with the output lost.
  CheckIo();
  return 0;
}

}  // namespace console
