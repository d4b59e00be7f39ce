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

}  // namespace
}  // namespace mantika::test
