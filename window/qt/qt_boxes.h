// The boxes as modal Qt dialogs owned by a window.
#pragma once

#include <QFont>
#include <QRect>
#include <QString>

#include "boxes.h"

class QWidget;

namespace mantika {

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

// The program title: from the running program's file name.
QString ProgramTitleText();

}  // namespace mantika
