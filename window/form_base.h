// What both forms share: the fixed window, the program title, the decimal mark read from
// the system, the boxes, the dispatch that shows every error leaving a handler, and the way
// from the hex box back to the decimal box.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "boxes.h"
#include "components.h"
#include "real_format.h"

namespace mantika {

class TFormBase : public QWidget {
 public:
  // boxes: null for the real dialogs; tests pass a scripted stand-in.
  TFormBase(const QString& caption, QSize clientSize, Boxes* boxes);
  ~TFormBase() override;

  // The decimal mark of the user's locale, as last read.
  char32_t DecimalMark() const { return decimalMark_; }
  // Where the locale's decimal separator comes from (the system locale unless replaced).
  void SetDecimalSeparatorSource(std::function<QString()> source);

  Boxes& GetBoxes() { return *boxes_; }

  // Runs an event handler; an error that leaves it ends it there and is shown in the error
  // box, and the program goes on.
  void Dispatch(const std::function<void()>& handler);

  // Reads the hex box into the variable of the kind and writes the value's decimal text
  // into the decimal box: asks before fitting the length (and shows the fitted text in the
  // hex box), shows a message per bad character, sets HexError, and ends with "Error!"
  // after a bad character. Gives the bytes read, or nothing when the user refused the fit
  // ("Terminated by user" is then in the decimal box and no variable has changed). Raises
  // EInvalidOp after all bytes are written when the value has no decimal text; the decimal
  // box then keeps its text.
  std::optional<ByteImage> HexBoxToDecimalBox(RealKind kind, TEdit& hexBox, TEdit& decimalBox);

  // The converter's controls for keyboard and screen reader users, alike in both windows:
  // Enter in an edit box does what its speed button does, and each control has a name.
  void NameConverterControls(TEdit* decimalBox, TEdit* hexBox, TSpeedButton* toHex,
                             TSpeedButton* toDecimal, TRadioGroup* types);

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ReadDecimalMark();

  std::unique_ptr<Boxes> ownBoxes_;
  Boxes* boxes_;
  std::function<QString()> separatorSource_;
  char32_t decimalMark_ = U'.';
  bool centred_ = false;
};

}  // namespace mantika
