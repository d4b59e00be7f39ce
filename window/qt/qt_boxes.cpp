#include "qt_boxes.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "program_title.h"
#include "qt_text.h"
#include "window_frame.h"

namespace mantika {

QString ProgramTitleText() { return ToQString(RunningProgramTitle()); }

Text RunningProgramTitle() {
  return ProgramTitle(FromQString(QCoreApplication::applicationFilePath()));
}

namespace {

// Owned by the window and modal for all of the program's windows; the text shown as typed.
void Prepare(QMessageBox& box) {
  box.setWindowModality(Qt::ApplicationModal);
  box.setTextFormat(Qt::PlainText);
}

// Qt's own words for its standard buttons, in the language of the locale where Qt's
// translations are loaded, and as given elsewhere.
QString StandardButtonText(const char* english) {
  return QCoreApplication::translate("QPlatformTheme", english);
}

}  // namespace

QString FitOnScreen(const QString& message, const QFont& font, QRect screen) {
  // The box may take half the screen's width and half its height in wrapped lines.
  const QFontMetrics metrics(font);
  const int lineWidth = screen.width() / 2;
  const int lines = std::max(1, screen.height() / 2 / std::max(1, metrics.lineSpacing()));
  const qint64 budget = static_cast<qint64>(lineWidth) * lines;
  // No character is narrower than a fifth of the average: more than that many at either end
  // cannot be shown, and a megabyte is not measured whole.
  const qint64 most = 5 * budget / std::max(1, metrics.averageCharWidth());
  QString text = message.size() > 2 * most ? message.left(most) + message.right(most) : message;
  // A run without a blank is never wrapped: one wider than the box's text would run off its
  // edge, its end and the closing quote unseen, so it is elided within that width (the box
  // keeps its text within half the screen and 500 pixels, and within the screen less 480).
  const int runWidth = std::min({lineWidth, 500, std::max(200, screen.width() - 480)}) -
                       2 * metrics.averageCharWidth();
  QStringList runs = text.split(QLatin1Char(' '));
  for (QString& run : runs) {
    if (metrics.horizontalAdvance(run) > runWidth) {
      run = metrics.elidedText(run, Qt::ElideMiddle, runWidth);
    }
  }
  text = runs.join(QLatin1Char(' '));
  if (metrics.horizontalAdvance(text) <= budget) return text;
  return metrics.elidedText(text, Qt::ElideMiddle, static_cast<int>(budget));
}

QString QtBoxes::Shown(const Text& message) const {
  const QScreen* screen =
      owner_ && owner_->screen() ? owner_->screen() : QApplication::primaryScreen();
  return FitOnScreen(ToQString(message), QApplication::font("QMessageBox"),
                     screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768));
}

void QtBoxes::PlainMessageBox(const Text& message) {
  QMessageBox box(QMessageBox::NoIcon, ProgramTitleText(), Shown(message), QMessageBox::NoButton,
                  owner_);
  Prepare(box);
  QPushButton* ok = box.addButton(StandardButtonText("OK"), QMessageBox::AcceptRole);
  box.setDefaultButton(ok);
  box.setEscapeButton(ok);
  box.exec();
}

int QtBoxes::ConfirmationDialog(const Text& question) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), ToQString(question),
                  QMessageBox::NoButton, owner_);
  Prepare(box);
  // One role for both keeps them in the order added, Yes on the left, whatever the desktop's
  // button order; default and escape button are set explicitly.
  QPushButton* yes = box.addButton(StandardButtonText("&Yes"), QMessageBox::ActionRole);
  QPushButton* cancel = box.addButton(StandardButtonText("Cancel"), QMessageBox::ActionRole);
  box.setDefaultButton(yes);
  box.setEscapeButton(cancel);
  yes->setFocus();
  box.exec();
  return box.clickedButton() == yes ? IdYes : IdCancel;
}

void QtBoxes::ErrorBox(const Text& message) {
  QMessageBox box(QMessageBox::Critical, ProgramTitleText(), Shown(ErrorBoxText(message)),
                  QMessageBox::NoButton, owner_);
  Prepare(box);
  QPushButton* ok = box.addButton(QMessageBox::Ok);
  box.setDefaultButton(ok);
  box.setEscapeButton(ok);
  box.exec();
}

}  // namespace mantika
