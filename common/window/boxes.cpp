#include "boxes.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

#include "program_title.h"

namespace mantika {

QString ToQString(const Text& text) { return QString::fromStdU32String(text); }
Text FromQString(const QString& text) { return text.toStdU32String(); }

QString ProgramTitleText() {
  return ToQString(ProgramTitle(FromQString(QCoreApplication::applicationFilePath())));
}

namespace {

// Owned by the window and modal for all of the program's windows; the text shown as typed.
void Prepare(QMessageBox& box) {
  box.setWindowModality(Qt::ApplicationModal);
  box.setTextFormat(Qt::PlainText);
}

}  // namespace

void QtBoxes::PlainMessageBox(const Text& message) {
  QMessageBox box(QMessageBox::NoIcon, ProgramTitleText(), ToQString(message),
                  QMessageBox::NoButton, owner_);
  Prepare(box);
  QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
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
  QPushButton* yes = box.addButton(QStringLiteral("&Yes"), QMessageBox::ActionRole);
  QPushButton* cancel = box.addButton(QStringLiteral("Cancel"), QMessageBox::ActionRole);
  box.setDefaultButton(yes);
  box.setEscapeButton(cancel);
  yes->setFocus();
  box.exec();
  return box.clickedButton() == yes ? IdYes : IdCancel;
}

void QtBoxes::ErrorBox(const Text& message) {
  QMessageBox box(QMessageBox::Critical, ProgramTitleText(), ToQString(ErrorBoxText(message)),
                  QMessageBox::NoButton, owner_);
  Prepare(box);
  QPushButton* ok = box.addButton(QMessageBox::Ok);
  box.setDefaultButton(ok);
  box.setEscapeButton(ok);
  box.exec();
}

}  // namespace mantika
