/*
 * Builds the fixed-size window, keeps its decimal mark current and shows the errors of its
 * handlers. The mark is read through separatorSource_ at construction, when that source is
 * replaced and when a locale change reaches the window or the application object. Messages go
 * through boxes_, which points either to the object passed in or to the QtBoxes the form owns.
 */
#include "form_base.h"

#include <QApplication>
#include <QEvent>
#include <QLocale>
#include <QScreen>
#include <cfenv>

#include "components.h"
#include "decimal_text.h"
#include "pictures.h"

namespace mantika {

// ownBoxes_ is declared before boxes_, so it is already built when boxes_ takes its pointer. An
// object passed in is not owned and must stay alive while the form uses it.
TFormBase::TFormBase(const QString& caption, QSize clientSize, Boxes* boxes)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint),
      ownBoxes_(boxes ? nullptr : std::make_unique<QtBoxes>(this)),
      boxes_(boxes ? boxes : ownBoxes_.get()),
      separatorSource_([] { return QLocale::system().decimalPoint(); }) {
  setWindowTitle(caption);
  setFixedSize(clientSize);
  setWindowIcon(QIcon(DecimalToHexPicture()));
  setFont(WindowFont());
  QPalette p = palette();
  p.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));  // clBtnFace
  setPalette(p);
  setAutoFillBackground(true);
  ReadDecimalMark();
  qApp->installEventFilter(this);
}

TFormBase::~TFormBase() { qApp->removeEventFilter(this); }

void TFormBase::SetDecimalSeparatorSource(std::function<QString()> source) {
  separatorSource_ = std::move(source);
  ReadDecimalMark();
}

void TFormBase::ReadDecimalMark() {
  decimalMark_ = DecimalMarkFromSeparator(FromQString(separatorSource_()));
}

void TFormBase::Dispatch(const std::function<void()>& handler) {
  try {
    handler();
    return;
  } catch (const Exception& e) {
    std::feclearexcept(FE_ALL_EXCEPT);  // no error state outlives the handler
    boxes_->ErrorBox(e.Message());
  } catch (const std::exception& e) {
    boxes_->ErrorBox(FromUtf8(e.what()));
  }
}

void TFormBase::PlainMessageBox(const Text& message) { boxes_->PlainMessageBox(message); }

int TFormBase::ConfirmationDialog(const Text& question) {
  return boxes_->ConfirmationDialog(question);
}

void TFormBase::showEvent(QShowEvent* event) {
  // Centred on the first show only; a window hidden and shown again keeps its place.
  if (!centred_) {
    centred_ = true;
    if (QScreen* screen = QApplication::primaryScreen()) {
      QRect frame = frameGeometry();
      frame.moveCenter(screen->availableGeometry().center());
      move(frame.topLeft());
    }
  }
  QWidget::showEvent(event);
}

void TFormBase::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) ReadDecimalMark();
  QWidget::changeEvent(event);
}

bool TFormBase::eventFilter(QObject* watched, QEvent* event) {
  // Installed on the application, the filter sees the events of other objects too, so the target
  // is checked.
  if (watched == qApp && event->type() == QEvent::LocaleChange) ReadDecimalMark();
  return QWidget::eventFilter(watched, event);
}

}  // namespace mantika
