#include <gtest/gtest.h>

#include <cstdlib>

#include "process_support.h"

namespace mantika::test {
namespace {

// Without any display the window programs say so in one line and end with a non-zero code.
TEST(WindowPrograms, WithoutADisplay) {
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("QT_QPA_PLATFORM");
  for (const char* program : {MANTIKA_MINI, MANTIKA_MICRO}) {
    const Outcome o = RunProcess(program, "");
    EXPECT_EQ(o.signal, 0) << program;
    EXPECT_EQ(o.exitCode, 1) << program;
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
    EXPECT_NE(o.err.find("no display"), std::string::npos) << o.err;
  }
}

// A display that cannot be reached is no crash either.
TEST(WindowPrograms, WithAnUnreachableDisplay) {
  setenv("DISPLAY", ":97", 1);
  unsetenv("QT_QPA_PLATFORM");
  const Outcome o = RunProcess(MANTIKA_MINI, "");
  EXPECT_EQ(o.signal, 0);
  EXPECT_EQ(o.exitCode, 1);
  EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
  unsetenv("DISPLAY");
}

// A display that goes away while the window is open ends the program with exit code 1 and a
// message, not a signal.
TEST(WindowPrograms, WhenTheDisplayGoesAway) {
  if (std::system("command -v Xvfb > /dev/null 2>&1") != 0) {
    GTEST_SKIP() << "Xvfb is not installed: the display cannot be taken away";
  }
  const std::string display = ":" + std::to_string(80 + getpid() % 100);
  const pid_t server = fork();
  if (server == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", "640x480x24",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  const std::string socket = "/tmp/.X11-unix/X" + display.substr(1);
  for (int i = 0; i < 100 && access(socket.c_str(), F_OK) != 0; ++i) usleep(50 * 1000);
  ASSERT_EQ(access(socket.c_str(), F_OK), 0) << "Xvfb did not start";

  setenv("DISPLAY", display.c_str(), 1);
  unsetenv("QT_QPA_PLATFORM");
  int errPipe[2];
  ASSERT_EQ(pipe(errPipe), 0);
  const pid_t program = fork();
  if (program == 0) {
    dup2(errPipe[1], STDERR_FILENO);
    Exec(Command(MANTIKA_MINI));
  }
  close(errPipe[1]);
  usleep(1500 * 1000);  // the window is open
  kill(server, SIGTERM);
  waitpid(server, nullptr, 0);
  int status = 0;
  for (int i = 0; i < 500 && waitpid(program, &status, WNOHANG) == 0; ++i) usleep(10 * 1000);
  if (waitpid(program, &status, WNOHANG) == 0) {
    kill(program, SIGKILL);
    waitpid(program, &status, 0);
    FAIL() << "the program did not end when its display went away";
  }
  const std::string err = ReadAll(errPipe[0]);
  close(errPipe[0]);
  unsetenv("DISPLAY");
  EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_FALSE(err.empty());
  EXPECT_EQ(err.find("cannot open a window"), std::string::npos)
      << "the window was not open yet when the display went away: " << err;
}

}  // namespace
}  // namespace mantika::test
