// A form's window on Qt: fixed in size, with the program's icon and font, centred on the
// screen when first shown; F1 and a change of the locale's settings reach the form.
#pragma once

#include <QWidget>
#include <initializer_list>
#include <memory>

#include "boxes.h"
#include "layout.h"
#include "text.h"

namespace mantika {

// The title every box of the program carries, from the running program's file name.
Text RunningProgramTitle();

class TWindow : public QWidget {
 public:
  TWindow(const Text& caption, ClientSize clientSize);
  ~TWindow() override;

  // Tab moves through these in this order.
  void SetTabOrder(std::initializer_list<QWidget*> order);

 protected:
  // F1 was pressed.
  virtual void HelpKey() = 0;
  // The locale's settings changed.
  virtual void SettingsChanged() = 0;
  // The decimal separator of the locale's settings.
  static Text SystemDecimalSeparator();
  // The message boxes of the system, owned by this window.
  std::unique_ptr<Boxes> SystemBoxes();

  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool centred_ = false;
};

}  // namespace mantika
