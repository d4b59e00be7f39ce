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

}  // namespace mantika
