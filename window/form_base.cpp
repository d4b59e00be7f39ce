/*
 * Carries a converter window's actions between its controls, the module variables and the user's
 * dialogs. The decimal mark is read at construction and again whenever its source or the settings
 * change, and both the help text and the hex reading use the stored copy. Handlers run through
 * Dispatch, so a conversion can simply throw and the message appears in an error box.
 */
#include "form_base.h"

#include "conversions.h"
#include "decimal_text.h"
#include "help_text.h"
#include "hex_box_reading.h"
#include "hex_codec.h"
#include "module_values.h"

namespace mantika {

// A passed-in Boxes is not owned and must outlive the window. ownBoxes_ is declared before boxes_,
// so it is already built when its pointer is taken here.
TFormBase::TFormBase(const Text& caption, ClientSize clientSize, Boxes* boxes)
    : TWindow(caption, clientSize),
      ownBoxes_(boxes ? nullptr : SystemBoxes()),
      boxes_(boxes ? boxes : ownBoxes_.get()),
      separatorSource_(&TWindow::SystemDecimalSeparator) {
  ReadDecimalMark();
}

TFormBase::~TFormBase() = default;

// The source is called at once, so it must not be empty: an empty std::function throws
// std::bad_function_call.
void TFormBase::SetDecimalSeparatorSource(std::function<Text()> source) {
  separatorSource_ = std::move(source);
  ReadDecimalMark();
}

void TFormBase::ReadDecimalMark() { decimalMark_ = DecimalMarkFromSeparator(separatorSource_()); }

void TFormBase::HelpKey() {
  boxes_->PlainMessageBox(WindowHelpText(RunningProgramTitle(), decimalMark_));
}

void TFormBase::SettingsChanged() { ReadDecimalMark(); }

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
  // The first reading carries no answer; if it comes back with a question, the box is read again
  // with the user's choice.
  HexBoxReading reading = ReadHexBox(kind, hexBox.GetText(), DecimalMark(), std::nullopt);
  if (reading.question) {
    const bool yes = boxes_->ConfirmationDialog(*reading.question) == IdYes;
    reading = ReadHexBox(kind, hexBox.GetText(), DecimalMark(), yes);
  }
  if (reading.refused) {
    HexError = true;
    decimalBox.SetText(TerminatedByUser);
    return std::nullopt;
  }
  if (reading.fittedHexText) hexBox.SetText(*reading.fittedHexText);
  HexError = !reading.messages.empty();
  for (const Text& message : reading.messages) boxes_->PlainMessageBox(message);
  // From the most significant byte down, all of them before the value is read back.
  for (int i = ByteSize(kind) - 1; i >= 0; --i) WriteValueByte(kind, i, reading.image[i]);
  // By now the variable holds the new bytes and HexError is set, so only the decimal box stays
  // behind.
  if (!reading.decimalText) throw EInvalidOp();
  decimalBox.SetText(*reading.decimalText);
  // The mark replaces the value's text just set, so a change handler may see both.
  if (HexError) decimalBox.SetText(ErrorMark);
  return reading.image;
}

void TFormBase::NameConverterControls(TEdit* decimalBox, TEdit* hexBox, TSpeedButton* toHex,
                                      TSpeedButton* toDecimal, TRadioGroup* types) {
  decimalBox->OnEnter = [toHex] { toHex->Click(); };
  hexBox->OnEnter = [toDecimal] { toDecimal->Click(); };
  const Text decimalName = U"десятичное число", hexName = U"внутреннее представление числа",
             toHexName = U"получить внутреннее представление",
             toDecimalName = U"преобразовать в десятичное число", typesName = U"тип числа";
  decimalBox->SetAccessibleName(decimalName);
  hexBox->SetAccessibleName(hexName);
  toHex->SetAccessibleName(toHexName);
  toDecimal->SetAccessibleName(toDecimalName);
  types->SetAccessibleName(typesName);
  // The hints, where the window has them, say more.
  auto describe = [](auto* control, const Text& name) {
    const Text hint = control->Hint();
    if (!hint.empty() && hint != name) control->SetAccessibleDescription(hint);
  };
  describe(decimalBox, decimalName);
  describe(hexBox, hexName);
  describe(toHex, toHexName);
  describe(toDecimal, toDecimalName);
  describe(types, typesName);
}

}  // namespace mantika
