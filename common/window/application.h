// Starting a window program: the application object, the one form, the message loop.
#pragma once

#include <QWidget>
#include <functional>

namespace mantika {

// Returns the program's exit code. Without any display it says so in one line and gives 1.
int RunWindowProgram(int argc, char** argv, const std::function<QWidget*()>& createForm);

}  // namespace mantika
