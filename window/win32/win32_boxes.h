// The boxes as the system's modal message boxes and a task dialog for the question, owned by
// a window.
#pragma once

#include <windows.h>

#include "boxes.h"

namespace mantika {

class Win32Boxes : public Boxes {
 public:
  explicit Win32Boxes(HWND owner) : owner_(owner) {}
  void PlainMessageBox(const Text& message) override;
  int ConfirmationDialog(const Text& question) override;
  void ErrorBox(const Text& message) override;

 private:
  HWND owner_;
};

// The message as its box shows it: unchanged when it fits on the screen in wrapped lines,
// else elided in the middle so that the box does; measured in the system's message font.
Text FitOnScreen(const Text& message, HWND owner);

}  // namespace mantika
