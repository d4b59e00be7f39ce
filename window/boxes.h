// The three boxes through which a window program speaks to the user.
#pragma once

#include "errors.h"
#include "text.h"

namespace mantika {

// The answers of a confirmation dialog.
inline constexpr int IdYes = 6;
inline constexpr int IdCancel = 2;

class Boxes {
 public:
  virtual ~Boxes() = default;
  // No icon, the message, one OK button that is default and cancel.
  virtual void PlainMessageBox(const Text& message) = 0;
  // "Confirm", the question icon, "&Yes" and "Cancel": 6 for Yes, 2 for anything else.
  virtual int ConfirmationDialog(const Text& question) = 0;
  // The error icon, the error's message by the error box rule, one OK button.
  virtual void ErrorBox(const Text& message) = 0;
};

}  // namespace mantika
