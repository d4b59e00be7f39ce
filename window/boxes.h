// The three boxes through which a window program speaks to the user.
#pragma once

#include <QFont>
#include <QRect>
#include <QString>

#include "errors.h"
#include "text.h"

class QWidget;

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

// The boxes as modal Qt dialogs owned by a window.
class QtBoxes : public Boxes {
 public:
  explicit QtBoxes(QWidget* owner) : owner_(owner) {}
  void PlainMessageBox(const Text& message) override;
  int ConfirmationDialog(const Text& question) override;
  void ErrorBox(const Text& message) override;

 private:
  QString Shown(const Text& message) const;
  QWidget* owner_;
};

// The message as its box shows it: unchanged when it fits on the screen in wrapped lines,
// else elided in the middle so that the box does.
QString FitOnScreen(const QString& message, const QFont& font, QRect screen);

QString ToQString(const Text& text);
Text FromQString(const QString& text);

// The program title: from the running program's file name.
QString ProgramTitleText();

}  // namespace mantika
