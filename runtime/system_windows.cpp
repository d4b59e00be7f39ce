// The run-time on Windows: the C run-time's descriptors for the standard streams, with the
// system's own calls where the C run-time would change the bytes or lose why a call failed.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstdint>
#include <cwchar>

#include "system.h"

namespace runtime {

namespace {

std::wstring Wide(std::string_view text) {
  if (text.empty()) return {};
  const int n =
      MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
  return wide;
}

std::string Utf8(std::wstring_view text) {
  if (text.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr,
                                    0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), n,
                      nullptr, nullptr);
  return utf8;
}

// The errno a failed system call means, as the POSIX run-time gives it.
int ErrnoOf(DWORD error) {
  switch (error) {
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:  // a pipe whose reader has closed it
    case ERROR_PIPE_NOT_CONNECTED:
      return EPIPE;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return EACCES;
    case ERROR_INVALID_HANDLE:
      return EBADF;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return ENOMEM;
    case ERROR_BAD_EXE_FORMAT:
      return ENOEXEC;
    case ERROR_INVALID_FUNCTION:
    case ERROR_INVALID_PARAMETER:
      return EINVAL;
    default:
      return EIO;
  }
}

// The system's handle of a descriptor; INVALID_HANDLE_VALUE for one that is not open (the C
// run-time marks a standard stream the process was started without with -2).
HANDLE HandleOf(int fd) {
  const intptr_t handle = _get_osfhandle(fd);
  return handle == -2 || handle == 0 ? INVALID_HANDLE_VALUE : reinterpret_cast<HANDLE>(handle);
}

bool IsConsole(HANDLE handle) {
  DWORD mode;
  return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

// The bytes of a UTF-8 character cut at the end of a write to a console, kept until the rest
// of it comes (standard output and standard error each).
struct PendingCharacter {
  char bytes[4];
  int size = 0;
} pending[3];

// The length of the longest beginning of `data` that ends at a character's end.
std::size_t WholeCharacters(const char* data, std::size_t size) {
  std::size_t start = size;
  int back = 0;
  while (start > 0 && back < 4 && (static_cast<unsigned char>(data[start - 1]) & 0xC0) == 0x80) {
    --start;
    ++back;
  }
  if (start == 0) return size;
  const unsigned char lead = static_cast<unsigned char>(data[start - 1]);
  const int length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  return back + 1 >= length ? size : start - 1;
}

// Text for a console: UTF-8 shown as the characters it stands for, through the console's
// wide-character call, whatever code page the console has.
ssize_t WriteConsoleText(int fd, HANDLE console, const char* data, std::size_t size) {
  PendingCharacter& kept = pending[fd >= 0 && fd < 3 ? fd : 0];
  std::string text(kept.bytes, static_cast<std::size_t>(kept.size));
  text.append(data, size);
  const std::size_t whole = WholeCharacters(text.data(), text.size());
  kept.size = static_cast<int>(text.size() - whole);
  for (int i = 0; i < kept.size; ++i) kept.bytes[i] = text[whole + static_cast<std::size_t>(i)];
  const std::wstring wide = Wide(std::string_view(text.data(), whole));
  for (std::size_t done = 0; done < wide.size();) {
    DWORD written = 0;
    const DWORD part = static_cast<DWORD>(std::min<std::size_t>(wide.size() - done, 1 << 14));
    if (!WriteConsoleW(console, wide.data() + done, part, &written, nullptr) || written == 0) {
      errno = ErrnoOf(GetLastError());
      return -1;
    }
    done += written;
  }
  return static_cast<ssize_t>(size);
}

}  // namespace

void StartProcess() {
  for (int fd = 0; fd < 3; ++fd) _setmode(fd, _O_BINARY);
  UseFullExtendedPrecision();
}

void UseFullExtendedPrecision() {
  // Round to nearest, every exception masked, 64-bit significands: the x87's own default.
  const unsigned short control = 0x037F;
  asm volatile("fldcw %0" : : "m"(control));
}

ssize_t WriteOnce(int fd, const char* data, std::size_t size) {
  const HANDLE handle = HandleOf(fd);
  if (handle == INVALID_HANDLE_VALUE) {
    errno = EBADF;
    return -1;
  }
  if (IsConsole(handle)) return WriteConsoleText(fd, handle, data, size);
  DWORD written = 0;
  const DWORD part = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
  if (!WriteFile(handle, data, part, &written, nullptr)) {
    errno = ErrnoOf(GetLastError());
    return -1;
  }
  return static_cast<ssize_t>(written);
}

namespace {

// Typed text from a console as UTF-8, whatever the console's code page: at most `size`
// bytes (a UTF-16 unit is at most three). Ctrl+Z at the start of a line is the end of input,
// as Windows users type it.
ssize_t ReadConsoleText(HANDLE console, char* data, std::size_t size) {
  assert(size >= 3);
  std::wstring wide(size / 3, L'\0');
  DWORD read = 0;
  if (!ReadConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &read, nullptr)) {
    errno = ErrnoOf(GetLastError());
    return -1;
  }
  wide.resize(read);
  if (!wide.empty() && wide[0] == L'\x1a') return 0;
  const std::string text = Utf8(wide);
  std::copy(text.begin(), text.end(), data);
  return static_cast<ssize_t>(text.size());
}

}  // namespace

ssize_t ReadOnce(int fd, char* data, std::size_t size) {
  const HANDLE handle = HandleOf(fd);
  if (handle == INVALID_HANDLE_VALUE) {
    errno = EBADF;
    return -1;
  }
  if (IsConsole(handle)) return ReadConsoleText(handle, data, size);
  DWORD read = 0;
  const DWORD part = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
  if (!ReadFile(handle, data, part, &read, nullptr)) {
    const DWORD error = GetLastError();
    // A writer that has gone is the end of input, not an error.
    if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) return 0;
    errno = ErrnoOf(error);
    return -1;
  }
  return static_cast<ssize_t>(read);
}

int OpenForReading(const std::string& path) {
  return _wopen(Wide(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

int CreateForWriting(const std::string& path) {
  return _wopen(Wide(path).c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY | _O_NOINHERIT,
                _S_IREAD | _S_IWRITE);
}

void CloseFile(int fd) { _close(fd); }

bool IsDirectory(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool IsTerminal(int fd) { return IsConsole(HandleOf(fd)); }

unsigned LoadRelativeAddress(const void* place) {
  HMODULE module = nullptr;
  auto address = reinterpret_cast<std::uintptr_t>(place);
  if (GetModuleHandleExW(
          GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
          static_cast<LPCWSTR>(place), &module)) {
    address -= reinterpret_cast<std::uintptr_t>(module);
  }
  return static_cast<unsigned>(address);
}

std::string ProgramPath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return {};
    if (n < path.size()) {
      path.resize(n);
      return Utf8(path);
    }
    path.resize(path.size() * 2);  // cut: a longer path
  }
}

std::vector<std::string> Arguments(int argc, char** argv) {
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return std::vector<std::string>(argv, argv + argc);
  std::vector<std::string> arguments;
  for (int i = 0; i < count; ++i) arguments.push_back(Utf8(wide[i]));
  LocalFree(wide);
  return arguments;
}

bool IsProgramFile(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

namespace {

// One argument as the C run-time of the started program splits its command line: in quotes
// when it has a blank or a quote or is empty, with its quotes and the backslashes before
// them escaped.
std::wstring Quoted(const std::wstring& argument) {
  if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    return argument;
  }
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes before a quote are doubled, and the quote escaped; elsewhere they stand.
    quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(2 * backslashes, L'\\');  // before the closing quote
  return quoted + L"\"";
}

}  // namespace

Ran RunInPlace(const std::string& path, const std::vector<std::string>& arguments) {
  std::wstring commandLine;
  for (const std::string& a : arguments) {
    if (!commandLine.empty()) commandLine += L' ';
    commandLine += Quoted(Wide(a));
  }
  // The program takes this one's standard streams, as it would by exec.
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  HANDLE* streams[] = {&startup.hStdInput, &startup.hStdOutput, &startup.hStdError};
  const DWORD ids[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
  for (int i = 0; i < 3; ++i) {
    *streams[i] = GetStdHandle(ids[i]);
    if (*streams[i] != nullptr && *streams[i] != INVALID_HANDLE_VALUE) {
      SetHandleInformation(*streams[i], HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    }
  }
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(Wide(path).c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                      nullptr, &startup, &process)) {
    return {0, ErrnoOf(GetLastError())};
  }
  CloseHandle(process.hThread);
  // Ctrl+C is the program's to answer; this one waits for it.
  SetConsoleCtrlHandler(nullptr, TRUE);
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hProcess);
  return {static_cast<int>(code), 0};
}

}  // namespace runtime
