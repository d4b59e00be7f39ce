// What both forms share: the fixed window, the program title, the decimal mark read from
// the system, the boxes, the dispatch that shows every error leaving a handler, and the way
// from the hex box back to the decimal box. Written against the window layer alone, so that
// it stands on either.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "boxes.h"
#include "components.h"
#include "layout.h"
#include "real_format.h"
#include "window_frame.h"

namespace mantika {

class TFormBase : public TWindow {
 public:
  // boxes: null for the real dialogs; tests pass a scripted stand-in.
  TFormBase(const Text& caption, ClientSize clientSize, Boxes* boxes);
  ~TFormBase() override;

  // The decimal mark of the user's locale, as last read.
  char32_t DecimalMark() const { return decimalMark_; }
  // Where the locale's decimal separator comes from (the system's settings unless replaced).
  void SetDecimalSeparatorSource(std::function<Text()> source);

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
  void HelpKey() override;
  void SettingsChanged() override;

 private:
  void ReadDecimalMark();

  std::unique_ptr<Boxes> ownBoxes_;
  Boxes* boxes_;
  std::function<Text()> separatorSource_;
  char32_t decimalMark_ = U'.';
};

}  // namespace mantika
