// What both forms share: the fixed window, the program title, the decimal mark read from
// the system, the boxes, and the dispatch that shows every error leaving a handler.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "boxes.h"
#include "hex_codec.h"

namespace mantika {

class TFormBase : public QWidget, public WindowServices {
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

  void PlainMessageBox(const Text& message) override;
  int ConfirmationDialog(const Text& question) override;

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
