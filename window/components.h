// The few component kinds the two forms are made of, on Qt Widgets.
#pragma once

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <vector>

#include "colours.h"
#include "text.h"

class QButtonGroup;
class QRadioButton;

namespace mantika {

QColor ToQColor(Colour colour);

// A rectangle or circle with a brush colour and a one-pixel black pen.
class TShape : public QWidget {
 public:
  enum class Kind { Rectangle, Circle };
  TShape(QWidget* parent, Kind kind, Colour brush);
  Colour Brush() const { return brush_; }
  void SetBrush(Colour brush);
  // An indicator: screen readers hear "label: да" while it is lit green, "label: нет" else.
  void SetIndicatorLabel(const Text& label);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  void UpdateIndicatorName();
  Kind kind_;
  Colour brush_;
  Text indicatorLabel_;
};

// A button with a 20 x 20 picture that takes no keyboard focus.
class TSpeedButton : public QToolButton {
 public:
  TSpeedButton(QWidget* parent, const QPixmap& picture);
  std::function<void()> OnClick;
};

// A label that sizes itself to its text; the text is shown as it stands.
class TLabel : public QLabel {
 public:
  TLabel(QWidget* parent, const Text& caption);
  void SetCaption(const Text& caption);
  // A value label: screen readers hear "hint: caption", kept up to date.
  void SetValueHint(const Text& hint);
  Text Caption() const;
  void SetFontColour(Colour colour);
  QColor FontColour() const;

 private:
  Text valueHint_;
};

// An edit box whose change event fires only when its text really changes, whoever changes
// it. Takes texts of any length.
// While any edit box holds a very long text, cursors do not blink: each blink lays out the
// whole text again, which would keep a core busy while the window is idle.
class TEdit : public QLineEdit {
 public:
  TEdit(QWidget* parent, const Text& text);
  ~TEdit() override;
  Text GetText() const;
  void SetText(const Text& text);
  std::function<void()> OnChange;
  // From now on a text wider than the box is shown in a smaller font, down to smallestPixels,
  // so that the box's own texts (extended's 10 bytes) are seen whole without scrolling.
  void ShrinkTextToFit(int smallestPixels);

 private:
  void NoteLength();
  void FitFont();
  bool long_ = false;
  int largestPixels_ = 0;  // 0: the font stays as it is
  int smallestPixels_ = 0;
};

// A captioned group of radio items in one column; the item index is the chosen item.
class TRadioGroup : public QGroupBox {
 public:
  TRadioGroup(QWidget* parent, const Text& caption, const std::vector<Text>& items);
  int ItemIndex() const;
  void SetItemIndex(int index);
  QRadioButton* Item(int index) const { return items_.at(index); }
  // Fires on a click on an item.
  std::function<void()> OnClick;

 private:
  QButtonGroup* group_;
  std::vector<QRadioButton*> items_;
};

// A panel with a raised bevel.
class TPanel : public QFrame {
 public:
  explicit TPanel(QWidget* parent);
};

// The window's font: the system's sans-serif font, 11 pixels high.
QFont WindowFont();
QFont BoldFont(int pixelHeight);

}  // namespace mantika
