// Real processes on POSIX: pipes, files, closed descriptors, /dev/full and pseudo-terminals.
// Included by process_support.h.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "process_types.h"

namespace mantika::test {

inline std::string ReadAll(int fd) {
  std::string data;
  char buffer[4096];
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) > 0) data.append(buffer, n);
  return data;
}

// The command that runs a program of this build: under the emulator of a cross build.
inline std::vector<std::string> Command(const std::string& program,
                                        const std::vector<std::string>& args = {}) {
  std::vector<std::string> command;
  std::string word;
  for (const char c : std::string(MANTIKA_TEST_EMULATOR) + " ") {
    if (c != ' ') {
      word += c;
    } else if (!word.empty()) {
      command.push_back(word);
      word.clear();
    }
  }
  command.push_back(program);
  command.insert(command.end(), args.begin(), args.end());
  return command;
}

// Replaces this process with the command; execvp, so that the emulator is found on PATH.
[[noreturn]] inline void Exec(const std::vector<std::string>& command) {
  std::vector<char*> argv;
  for (const auto& a : command) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execvp(argv[0], argv.data());
  _exit(127);
}

inline Outcome RunProcess(const std::string& program, const std::string& input,
                          Output output = Output::Pipe, Input in = Input::Pipe,
                          const std::vector<std::string>& args = {}) {
  int inPipe[2], outPipe[2], errPipe[2];
  if (pipe(inPipe) != 0 || pipe(outPipe) != 0 || pipe(errPipe) != 0) std::abort();
  char fileName[] = "/tmp/mantika-outXXXXXX";
  const int file = output == Output::File ? mkstemp(fileName) : -1;
  const pid_t pid = fork();
  if (pid == 0) {
    signal(SIGPIPE, SIG_DFL);
    if (in == Input::Closed) {
      close(STDIN_FILENO);
    } else if (in == Input::Directory) {
      dup2(open("/", O_RDONLY | O_DIRECTORY), STDIN_FILENO);
    } else {
      dup2(inPipe[0], STDIN_FILENO);
    }
    switch (output) {
      case Output::Pipe:
      case Output::ReaderGone:
        dup2(outPipe[1], STDOUT_FILENO);
        break;
      case Output::File:
        dup2(file, STDOUT_FILENO);
        break;
      case Output::Closed:
        close(STDOUT_FILENO);
        break;
      case Output::DevFull:
        dup2(open("/dev/full", O_WRONLY), STDOUT_FILENO);
        break;
    }
    dup2(errPipe[1], STDERR_FILENO);
    for (int fd = 3; fd < 64; ++fd) close(fd);
    Exec(Command(program, args));
  }
  close(inPipe[0]);
  close(outPipe[1]);
  close(errPipe[1]);
  if (output == Output::ReaderGone) close(outPipe[0]);
  // The input goes in from its own thread, so that a program may write while it reads.
  signal(SIGPIPE, SIG_IGN);
  std::thread writer([&input, fd = inPipe[1]] {
    for (std::size_t done = 0; done < input.size();) {
      const ssize_t n = write(fd, input.data() + done, input.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    close(fd);
  });
  Outcome outcome;
  if (output != Output::ReaderGone) outcome.out = ReadAll(outPipe[0]);
  outcome.err = ReadAll(errPipe[0]);
  if (output != Output::ReaderGone) close(outPipe[0]);
  close(errPipe[0]);
  writer.join();
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
  if (file >= 0) {
    lseek(file, 0, SEEK_SET);
    outcome.out = ReadAll(file);
    close(file);
    unlink(fileName);
  }
  return outcome;
}

// A running program whose standard input stays open until closed; its output goes to a pipe
// that nobody reads (the programs here write less than a pipe holds).
class Child {
 public:
  explicit Child(const std::string& program) {
    int inPipe[2];
    if (pipe(inPipe) != 0 || pipe(out_) != 0) std::abort();
    pid_ = fork();
    if (pid_ == 0) {
      dup2(inPipe[0], STDIN_FILENO);
      dup2(out_[1], STDOUT_FILENO);
      for (int fd = 3; fd < 64; ++fd) close(fd);
      Exec(Command(program));
    }
    close(inPipe[0]);
    close(out_[1]);
    input_ = inPipe[1];
  }
  ~Child() {
    CloseInput();
    if (pid_ > 0 && Running()) kill(pid_, SIGKILL);
    Wait();
    close(out_[0]);
  }
  void Feed(const std::string& text) {
    if (write(input_, text.data(), text.size()) < 0) std::abort();
  }
  void CloseInput() {
    if (input_ >= 0) close(input_);
    input_ = -1;
  }
  bool Running() {
    if (status_ >= 0) return false;
    int status;
    if (waitpid(pid_, &status, WNOHANG) == 0) return true;
    status_ = status;
    return false;
  }
  // Waits for the end; gives the exit code.
  int Wait() {
    if (status_ < 0) waitpid(pid_, &status_, 0);
    return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
  }

 private:
  pid_t pid_ = -1;
  int input_ = -1;
  int out_[2];
  int status_ = -1;
};

// A program started on a new terminal, as a user at a console starts it.
struct OnTerminal {
  pid_t pid = -1;
  int master = -1;
};

inline OnTerminal StartOnTerminal(const std::string& program,
                                  const std::vector<std::string>& args = {}) {
  OnTerminal t;
  t.pid = forkpty(&t.master, nullptr, nullptr, nullptr);
  if (t.pid == 0) Exec(Command(program, args));
  return t;
}

// Reads what the terminal shows until `wanted` appears or two seconds pass. Carriage
// returns are left out: the terminal adds its own to every line feed.
inline std::string ReadTerminalUntil(const OnTerminal& t, const std::string& wanted) {
  std::string seen;
  char buffer[256];
  pollfd p{t.master, POLLIN, 0};
  while (seen.find(wanted) == std::string::npos && poll(&p, 1, 2000) > 0) {
    const ssize_t n = read(t.master, buffer, sizeof buffer);
    if (n <= 0) break;
    for (ssize_t i = 0; i < n; ++i) {
      if (buffer[i] != '\r') seen += buffer[i];
    }
  }
  return seen;
}

// The Enter key (the terminal turns its carriage return into a line feed); gives the exit
// code, or -1 when the program has not ended two seconds later.
inline int PressEnterAndWait(OnTerminal& t) {
  int status = 0;
  if (write(t.master, "\r", 1) == 1) {
    for (int i = 0; i < 200 && waitpid(t.pid, &status, WNOHANG) == 0; ++i) usleep(10 * 1000);
  }
  if (waitpid(t.pid, &status, WNOHANG) == 0) {
    kill(t.pid, SIGKILL);
    waitpid(t.pid, &status, 0);
    status = -1;
  }
  close(t.master);
  return status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace mantika::test
