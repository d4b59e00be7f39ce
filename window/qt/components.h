// The component kinds the two forms are made of, on Qt Widgets. Each is the Qt widget it
// stands on, with the layer's own calls beside Qt's: the forms use those alone (the same
// forms build on the Windows layer), the tests Qt's too.
#pragma once

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <vector>

#include "colours.h"
#include "layout.h"
#include "pictures.h"
#include "qt_text.h"
#include "text.h"

class QButtonGroup;
class QRadioButton;

namespace mantika {

// Any component: what a form places, and what holds other components.
using TWidget = QWidget;

QColor ToQColor(Colour colour);
QFont ToQFont(WindowFontStyle font);
QPixmap ToQPixmap(const Picture& picture);

// The layer's calls every component has.
template <typename Widget>
class TControl : public Widget {
 public:
  using Widget::Widget;
  void SetBounds(Bounds b) { this->setGeometry(b.left, b.top, b.width, b.height); }
  void Move(int left, int top) { this->move(left, top); }
  void SetHint(const Text& hint) { this->setToolTip(ToQString(hint)); }
  Text Hint() const { return FromQString(this->toolTip()); }
  void SetAccessibleName(const Text& name) { this->setAccessibleName(ToQString(name)); }
  void SetAccessibleDescription(const Text& description) {
    this->setAccessibleDescription(ToQString(description));
  }
  void SetFont(WindowFontStyle font) { this->setFont(ToQFont(font)); }
  void SetFocus() { this->setFocus(); }
};

// A rectangle or circle with a brush colour and a one-pixel black pen.
class TShape : public TControl<QWidget> {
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
class TSpeedButton : public TControl<QToolButton> {
 public:
  TSpeedButton(QWidget* parent, const Picture& picture);
  void Click() { click(); }
  std::function<void()> OnClick;
};

// A label that sizes itself to its text; the text is shown as it stands.
class TLabel : public TControl<QLabel> {
 public:
  TLabel(QWidget* parent, const Text& caption);
  void SetCaption(const Text& caption);
  // A value label: screen readers hear "hint: caption", kept up to date.
  void SetValueHint(const Text& hint);
  Text Caption() const;
  void SetFont(WindowFontStyle font);
  void SetFontColour(Colour colour);
  QColor FontColour() const;

 private:
  Text valueHint_;
};

// An edit box whose change event fires only when its text really changes, whoever changes
// it. Takes texts of any length.
// While any edit box holds a very long text, cursors do not blink: each blink lays out the
// whole text again, which would keep a core busy while the window is idle.
class TEdit : public TControl<QLineEdit> {
 public:
  TEdit(QWidget* parent, const Text& text);
  ~TEdit() override;
  Text GetText() const;
  void SetText(const Text& text);
  std::function<void()> OnChange;
  // Enter pressed in the box.
  std::function<void()> OnEnter;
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
class TRadioGroup : public TControl<QGroupBox> {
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

// A captioned frame around other components.
class TGroupBox : public TControl<QGroupBox> {
 public:
  TGroupBox(QWidget* parent, const Text& caption);
};

// A panel with a raised bevel.
class TPanel : public TControl<QFrame> {
 public:
  explicit TPanel(QWidget* parent);
};

}  // namespace mantika
