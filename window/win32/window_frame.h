// A form's window on the Windows API: fixed in size (the form's client area scaled to the
// screen's dpi), with the program's icon, centred on the work area when first shown, the
// keyboard as in a dialog; F1 and a change of the regional settings reach the form.
#pragma once

#include <initializer_list>
#include <memory>

#include "boxes.h"
#include "components.h"
#include "layout.h"
#include "text.h"

namespace mantika {

// The title every box of the program carries, from the running program's file name.
Text RunningProgramTitle();

class TWindow : public TWidget {
 public:
  TWindow(const Text& caption, ClientSize clientSize);
  ~TWindow() override;

  // Tab moves through these in this order.
  void SetTabOrder(std::initializer_list<TWidget*> order);
  // Shows the window, centred, its first focus where the form put it.
  void Show();

  HWND Tooltips() const override { return tooltips_; }
  int NextId() override { return ++lastId_; }

  // What the message loop does before the dialog keys: F1 anywhere in a form, Enter in an
  // edit box. True when the message was taken.
  static bool TakeKey(const MSG& message);

 protected:
  // F1 was pressed.
  virtual void HelpKey() = 0;
  // The regional settings changed.
  virtual void SettingsChanged() = 0;
  // The decimal separator of the user's regional settings.
  static Text SystemDecimalSeparator();
  // The message boxes of the system, owned by this window.
  std::unique_ptr<Boxes> SystemBoxes();

 private:
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  HWND tooltips_ = nullptr;
  HWND lastFocus_ = nullptr;
  int lastId_ = 0;
};

}  // namespace mantika
