// The component kinds the two forms are made of, on the Windows API: standard EDIT, STATIC
// and BUTTON controls, owner-drawn speed buttons and shapes, one tooltip window a form.
// The same calls as the Qt layer's: the forms build on either. Every component is owned by
// the one it stands in and goes with it; its control id is its place in the order the form
// made its components (1 for the first), so that a test finds it by the form's order.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

#include "colours.h"
#include "layout.h"
#include "pictures.h"
#include "text.h"

namespace mantika {

// The form's pixels at 96 dpi on this screen.
int Scaled(int pixels);
// The window font of this size and weight at this screen's scale; made once and kept.
HFONT FontHandle(WindowFontStyle font);
COLORREF ToColorRef(Colour colour);

class TWidget {
 public:
  virtual ~TWidget();
  TWidget(const TWidget&) = delete;
  TWidget& operator=(const TWidget&) = delete;

  HWND Handle() const { return hwnd_; }
  void SetBounds(Bounds bounds);
  void Move(int left, int top);
  void SetHint(const Text& hint);
  Text Hint() const { return hint_; }
  virtual void SetAccessibleName(const Text& name);
  void SetAccessibleDescription(const Text& description);
  void SetFont(WindowFontStyle font);
  void SetFocus();

  // What a control tells its parent, handed on to the component it belongs to.
  virtual void Command(int /*code*/) {}
  // The brush (and the text colour set into dc) a static control is drawn with; null for
  // the system's.
  virtual HBRUSH ControlColour(HDC /*dc*/) { return nullptr; }
  virtual void DrawItem(const DRAWITEMSTRUCT& /*item*/) {}
  // The form's tooltip window.
  virtual HWND Tooltips() const { return parent_->Tooltips(); }
  // The next control id of the form.
  virtual int NextId() { return parent_->NextId(); }

  // Hands a child's WM_COMMAND, WM_CTLCOLOR… and WM_DRAWITEM to its component; false for
  // any other message.
  static bool RouteToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  static TWidget* Of(HWND hwnd);

 protected:
  explicit TWidget(TWidget* parent);
  // Makes the control as a child of the parent's window, with the next id.
  void Create(const wchar_t* windowClass, DWORD style, DWORD exStyle, const Text& text);
  // Adopts a window made elsewhere (the form's own).
  void Adopt(HWND hwnd);
  virtual void FontChanged() {}
  virtual void Resized() {}
  // A child's window was made in this one's.
  virtual void ChildCreated() {}
  WindowFontStyle font_ = WindowFont();
  Bounds bounds_{0, 0, 0, 0};

 private:
  TWidget* parent_;
  HWND hwnd_ = nullptr;
  Text hint_;
  std::vector<std::unique_ptr<TWidget>> children_;
};

// A rectangle or circle with a brush colour and a one-pixel black pen.
class TShape : public TWidget {
 public:
  enum class Kind { Rectangle, Circle };
  TShape(TWidget* parent, Kind kind, Colour brush);
  Colour Brush() const { return brush_; }
  void SetBrush(Colour brush);
  // An indicator: screen readers hear "label: да" while it is lit green, "label: нет" else.
  void SetIndicatorLabel(const Text& label);
  void SetAccessibleName(const Text& name) override;
  void Paint(HDC dc) const;

 private:
  void UpdateIndicatorName();
  Kind kind_;
  Colour brush_;
  Text indicatorLabel_;
};

// A button with a 20 x 20 picture that takes no keyboard focus.
class TSpeedButton : public TWidget {
 public:
  TSpeedButton(TWidget* parent, const Picture& picture);
  void Click();
  std::function<void()> OnClick;
  void SetAccessibleName(const Text& name) override;
  void Command(int code) override;
  void DrawItem(const DRAWITEMSTRUCT& item) override;

 private:
  const Picture& picture_;
};

// A label that sizes itself to its text; the text is shown as it stands.
class TLabel : public TWidget {
 public:
  TLabel(TWidget* parent, const Text& caption);
  void SetCaption(const Text& caption);
  // A value label: screen readers hear "hint: caption", kept up to date.
  void SetValueHint(const Text& hint);
  Text Caption() const { return caption_; }
  void SetFontColour(Colour colour);
  HBRUSH ControlColour(HDC dc) override;

 protected:
  void FontChanged() override;

 private:
  void FitSize();
  Text caption_;
  Text valueHint_;
  bool coloured_ = false;
  Colour colour_{0, 0, 0};
};

// An edit box whose change event fires only when its text really changes, whoever changes
// it. Takes texts of any length.
class TEdit : public TWidget {
 public:
  TEdit(TWidget* parent, const Text& text);
  Text GetText() const;
  void SetText(const Text& text);
  std::function<void()> OnChange;
  // Enter pressed in the box.
  std::function<void()> OnEnter;
  // From now on a text wider than the box is shown in a smaller font, down to smallestPixels,
  // so that the box's own texts (extended's 10 bytes) are seen whole without scrolling.
  void ShrinkTextToFit(int smallestPixels);
  void Command(int code) override;

 protected:
  void FontChanged() override;

 private:
  void FitFont();
  Text shown_;
  int largestPixels_ = 0;  // 0: the font stays as it is
  int smallestPixels_ = 0;
  bool fitting_ = false;
};

// A window that holds other components and hands their notifications on.
class TContainer : public TWidget {
 public:
  explicit TContainer(TWidget* parent);
  virtual void Paint(HDC /*dc*/, RECT /*client*/) {}
};

// A captioned frame around other components.
class TGroupBox : public TContainer {
 public:
  TGroupBox(TWidget* parent, const Text& caption);

 protected:
  void Resized() override;
  void ChildCreated() override;

 private:
  HWND frame_;
};

// A captioned group of radio items in one column; the item index is the chosen item.
class TRadioGroup : public TGroupBox {
 public:
  TRadioGroup(TWidget* parent, const Text& caption, const std::vector<Text>& items);
  int ItemIndex() const;
  void SetItemIndex(int index);
  // Fires on a click on an item.
  std::function<void()> OnClick;

 private:
  class Item;
  std::vector<Item*> items_;
};

// A panel with a raised bevel.
class TPanel : public TContainer {
 public:
  explicit TPanel(TWidget* parent);
  void Paint(HDC dc, RECT client) override;
};

}  // namespace mantika
