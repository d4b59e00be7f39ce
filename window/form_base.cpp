/*
 * Gives the windows their fixed frame, keeps the decimal mark current and carries hex text back to
 * decimal. The mark is read through a replaceable source at construction, when that source is
 * replaced and on a locale change; the help and the hex reading use the stored copy. Messages,
 * questions and errors go through one Boxes pointer, either the caller's or an owned default. The
 * hex conversion throws rather than showing its errors; Dispatch is what turns an exception into
 * an error box.
 */
#include "form_base.h"

#include <QApplication>
#include <QEvent>
#include <QLocale>
#include <QScreen>
#include <QShortcut>

#include "conversions.h"
#include "decimal_text.h"
#include "help_text.h"
#include "hex_box_reading.h"
#include "hex_codec.h"
#include "module_values.h"
#include "pictures.h"

namespace mantika {

// A boxes object passed in stays the caller's and must outlive the form. ownBoxes_ is declared
// before boxes_, so it is built first and its pointer is ready to take.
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
  // Lets the form see events sent to the application object, which its own changeEvent does not
  // get.
  qApp->installEventFilter(this);
  // F1: a short help and the version; nothing else in the window changes.
  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
  help->setContext(Qt::WindowShortcut);
  // decimalMark_ is read at each press, so the help names the mark then in force.
  connect(help, &QShortcut::activated, this, [this] {
    boxes_->PlainMessageBox(WindowHelpText(FromQString(ProgramTitleText()), decimalMark_));
  });
}

TFormBase::~TFormBase() { qApp->removeEventFilter(this); }

// The source is called at once, so it must hold a function.
void TFormBase::SetDecimalSeparatorSource(std::function<QString()> source) {
  separatorSource_ = std::move(source);
  ReadDecimalMark();
}

void TFormBase::ReadDecimalMark() {
  decimalMark_ = DecimalMarkFromSeparator(FromQString(separatorSource_()));
}

// What the handler did before it threw stays done; nothing is rolled back.
void TFormBase::Dispatch(const std::function<void()>& handler) {
  try {
    handler();
    return;
  } catch (const Exception& e) {
    boxes_->ErrorBox(e.Message());
  } catch (const std::exception& e) {
    boxes_->ErrorBox(FromUtf8(e.what()));
  }
}

std::optional<ByteImage> TFormBase::HexBoxToDecimalBox(RealKind kind, TEdit& hexBox,
                                                       TEdit& decimalBox) {
  // The first pass gives no answer. If a question comes back, the second pass reads the same box
  // text again with the user's Yes or No.
  HexBoxReading reading = ReadHexBox(kind, hexBox.GetText(), DecimalMark(), std::nullopt);
  if (reading.question) {
    const bool yes = boxes_->ConfirmationDialog(*reading.question) == IdYes;
    reading = ReadHexBox(kind, hexBox.GetText(), DecimalMark(), yes);
  }
  if (reading.refused) {
    // HexError is set on a refusal too, although no value byte has been written.
    HexError = true;
    decimalBox.SetText(TerminatedByUser);
    return std::nullopt;
  }
  if (reading.fittedHexText) hexBox.SetText(*reading.fittedHexText);
  HexError = !reading.messages.empty();
  for (const Text& message : reading.messages) boxes_->PlainMessageBox(message);
  // From the most significant byte down, all of them before the value is read back.
  for (int i = ByteSize(kind) - 1; i >= 0; --i) WriteValueByte(kind, i, reading.image[i]);
  if (!reading.decimalText) throw EInvalidOp();
  // After a bad character the box gets the value first and the error mark right after, so its
  // change event can fire twice.
  decimalBox.SetText(*reading.decimalText);
  if (HexError) decimalBox.SetText(ErrorMark);
  return reading.image;
}

void TFormBase::NameConverterControls(TEdit* decimalBox, TEdit* hexBox, TSpeedButton* toHex,
                                      TSpeedButton* toDecimal, TRadioGroup* types) {
  // Going through click() means that Enter does nothing while the button is disabled.
  connect(decimalBox, &QLineEdit::returnPressed, toHex, &QToolButton::click);
  connect(hexBox, &QLineEdit::returnPressed, toDecimal, &QToolButton::click);
  decimalBox->setAccessibleName(QStringLiteral("десятичное число"));
  hexBox->setAccessibleName(QStringLiteral("внутреннее представление числа"));
  toHex->setAccessibleName(QStringLiteral("получить внутреннее представление"));
  toDecimal->setAccessibleName(QStringLiteral("преобразовать в десятичное число"));
  types->setAccessibleName(QStringLiteral("тип числа"));
  // The hints, where the window has them, say more.
  for (QWidget* w : std::initializer_list<QWidget*>{decimalBox, hexBox, toHex, toDecimal, types}) {
    // Tooltips are read once, here, so they must be set before this call. One equal to the name is
    // left out, or it would be read twice.
    if (!w->toolTip().isEmpty() && w->toolTip() != w->accessibleName()) {
      w->setAccessibleDescription(w->toolTip());
    }
  }
}

void TFormBase::showEvent(QShowEvent* event) {
  // Only the first show centres the window; one the user has moved stays put when hidden and shown
  // again.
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
  if (watched == qApp && event->type() == QEvent::LocaleChange) ReadDecimalMark();
  // The base class's answer lets the event go on to its receiver.
  return QWidget::eventFilter(watched, event);
}

}  // namespace mantika
