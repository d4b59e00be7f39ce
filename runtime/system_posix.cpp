// The run-time on POSIX systems.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "system.h"

namespace runtime {

void StartProcess() {
  // An ignored signal stays ignored across execv, so a program started by RunInPlace begins with
  // this setting too.
  signal(SIGPIPE, SIG_IGN);
  UseFullExtendedPrecision();
}

void UseFullExtendedPrecision() {
#if defined(__x86_64__) || defined(__i386__)
  // Round to nearest, every exception masked, 64-bit significands: the x87's own default.
  const unsigned short control = 0x037F;
  asm volatile("fldcw %0" : : "m"(control));
#endif
}

ssize_t WriteOnce(int fd, const char* data, std::size_t size) {
  ssize_t n;
  do {
    // May take fewer bytes than asked; WriteAll sends the rest.
    n = write(fd, data, size);
  } while (n < 0 && errno == EINTR);
  return n;
}

ssize_t ReadOnce(int fd, char* data, std::size_t size) {
  ssize_t n;
  do {
    n = read(fd, data, size);
  } while (n < 0 && errno == EINTR);
  // A writer that has gone is the end of input, not an error.
  if (n < 0 && errno == EPIPE) return 0;
  return n;
}

int OpenForReading(const std::string& path) {
  int fd;
  do {
    // O_CLOEXEC closes the descriptor when RunInPlace succeeds, so the new program does not
    // inherit it.
    fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

int CreateForWriting(const std::string& path) {
  int fd;
  do {
    // The process's umask takes its bits away from 0666 when the file is created; an existing file
    // keeps its permissions.
    fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

void CloseFile(int fd) { close(fd); }

bool IsDirectory(const std::string& path) {
  struct stat st;
  // stat follows symbolic links, so a link to a folder counts as one; a path that can't be
  // examined gives false.
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsTerminal(int fd) { return isatty(fd) != 0; }

unsigned LoadRelativeAddress(const void* place) {
  Dl_info info{};
  auto address = reinterpret_cast<std::uintptr_t>(place);
  // Code loaded at 0x555555554000 with `place` at 0x555555555139 gives 0x1139. If the module isn't
  // found, the absolute address stays and is cut to the width of unsigned.
  if (dladdr(place, &info) != 0 && info.dli_fbase != nullptr) {
    address -= reinterpret_cast<std::uintptr_t>(info.dli_fbase);
  }
  return static_cast<unsigned>(address);
}

std::string ProgramPath() {
  char path[4096];
  // readlink writes no terminating zero, so the string is built from the returned length.
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string();
}

std::vector<std::string> Arguments(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

bool IsProgramFile(const std::string& path) { return access(path.c_str(), X_OK) == 0; }

Ran RunInPlace(const std::string& path, const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  // execv takes pointers to non-const char but doesn't change the strings; they stay owned by
  // `arguments`.
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  // execv finds the end of the list by this null pointer.
  argv.push_back(nullptr);
  execv(path.c_str(), argv.data());
  // Reached only when execv failed, as success never returns here; the 0 is then no real exit
  // code.
  return {0, errno};
}

}  // namespace runtime
