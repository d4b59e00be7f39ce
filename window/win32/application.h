// Starting a window program: the one form and the message loop.
#pragma once

#include <functional>

#include "window_frame.h"

namespace mantika {

// Returns the program's exit code. --version and --help (the one paragraph given) are
// answered on standard output without a window.
int RunWindowProgram(int argc, char** argv, const char* help,
                     const std::function<TWindow*()>& createForm);

}  // namespace mantika
