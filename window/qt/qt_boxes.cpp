#include "qt_boxes.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <climits>

#include "fit_on_screen.h"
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

namespace {

class QtMeasure : public TextMeasure {
 public:
  explicit QtMeasure(const QFont& font) : metrics_(font) {}
  long long Width(const Text& text) const override {
    return metrics_.horizontalAdvance(ToQString(text));
  }
  Text Elided(const Text& text, long long width) const override {
    const int within = static_cast<int>(std::min<long long>(width, INT_MAX));
    return FromQString(metrics_.elidedText(ToQString(text), Qt::ElideMiddle, within));
  }
  int LineSpacing() const override { return metrics_.lineSpacing(); }
  int AverageWidth() const override { return metrics_.averageCharWidth(); }

 private:
  QFontMetrics metrics_;
};

}  // namespace

QString FitOnScreen(const QString& message, const QFont& font, QRect screen) {
  return ToQString(
      FitOnScreen(FromQString(message), QtMeasure(font), screen.width(), screen.height()));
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
