// Runs a program of this build as a real process on real pipes, files, closed streams, a
// full disk and a terminal: with POSIX calls, or with Windows' own (under wine as well).
#pragma once

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "process_types.h"
#ifdef _WIN32
#include "process_windows.h"
#else
#include "process_posix.h"
#endif

namespace mantika::test {

// The environment the programs started next inherit.
inline void SetEnvironment(const char* name, const char* value) {
#ifdef _WIN32
  _putenv_s(name, value);
#else
  setenv(name, value, 1);
#endif
}

inline void UnsetEnvironment(const char* name) {
#ifdef _WIN32
  _putenv_s(name, "");
#else
  unsetenv(name);
#endif
}

inline void Pause(int milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace mantika::test
