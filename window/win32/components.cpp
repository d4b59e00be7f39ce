/*
 * Builds every control as a child window made in its component's constructor, so the parent's
 * window must exist before a component is placed in it. A window property leads from an HWND back
 * to its object; with it, the window procedures here hand painting to the object, and RouteToChild
 * hands what Windows tells a parent about a control to that control's virtual methods. Positions
 * and font sizes come in as 96 dpi pixels and are scaled on the way to the API, while text is
 * measured in real screen pixels.
 */
#include "components.h"

#include <commctrl.h>
#include <initguid.h>
#include <oleacc.h>

#include <cassert>
#include <map>
#include <utility>

#include "wide_text.h"

namespace mantika {

namespace {

// The property under which Adopt stores the object's pointer and Of reads it back.
const wchar_t* const OwnerProperty = L"MantikaComponent";
const wchar_t* const ShapeClass = L"MantikaShape";
const wchar_t* const ContainerClass = L"MantikaContainer";

// Asked once and kept, so the first call must come after the process is made dpi aware: before
// that Windows reports 96 on any screen. RunWindowProgram keeps this order.
int ScreenDpi() {
  static const int dpi = [] {
    HDC screen = GetDC(nullptr);
    const int d = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // GetDeviceCaps gives 0 on a null DC; 96 then leaves the design's pixels unscaled.
    return d > 0 ? d : 96;
  }();
  return dpi;
}

int CALLBACK NoteFamily(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  // One match proves the family is installed; returning 0 ends the enumeration.
  return 0;
}

bool HasFamily(const wchar_t* family) {
  LOGFONTW wanted{};
  // With DEFAULT_CHARSET the name is matched in any character set. The zeroed structure supplies
  // the terminator when the copy below stops at LF_FACESIZE - 1 characters.
  wanted.lfCharSet = DEFAULT_CHARSET;
  wcsncpy(wanted.lfFaceName, family, LF_FACESIZE - 1);
  bool found = false;
  HDC screen = GetDC(nullptr);
  EnumFontFamiliesExW(screen, &wanted, NoteFamily, reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, screen);
  return found;
}

// A plain sans-serif dialog font whose widths match the form's design (Arial's widths are
// Liberation Sans's, which the Qt layer uses); Tahoma where neither is installed.
const wchar_t* WindowFamily() {
  static const wchar_t* const family = HasFamily(L"Arial")             ? L"Arial"
                                       : HasFamily(L"Liberation Sans") ? L"Liberation Sans"
                                                                       : L"Tahoma";
  return family;
}

// Where the system offers it, a control's name and description for screen readers
// (Microsoft Active Accessibility's annotations); nothing where it does not.
void Annotate(HWND hwnd, const MSAAPROPID& property, const Text& text) {
  // Made at the first call and kept, and a failure is kept as well: later calls then return
  // without trying again. COM must therefore be initialised on this thread before the first
  // component is given a name or description.
  static IAccPropServices* const services = [] {
    IAccPropServices* made = nullptr;
    if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IAccPropServices, reinterpret_cast<void**>(&made)))) {
      return static_cast<IAccPropServices*>(nullptr);
    }
    return made;
  }();
  if (services == nullptr || hwnd == nullptr) return;
  const std::wstring wide = ToWide(text);
  services->SetHwndPropStr(hwnd, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, property,
                           wide.c_str());
}

// The size of one line in screen pixels, already at the screen's scale, so callers must not put it
// through Scaled again. An empty text is measured as a space: it gets width 0 but the height of a
// line.
SIZE TextSize(HFONT font, const std::wstring& text) {
  HDC screen = GetDC(nullptr);
  HGDIOBJ old = SelectObject(screen, font);
  RECT r{0, 0, 0, 0};
  DrawTextW(screen, text.empty() ? L" " : text.c_str(), -1, &r,
            DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  return {text.empty() ? 0 : r.right - r.left, r.bottom - r.top};
}

LRESULT CALLBACK ShapeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    // BeginPaint is called even when no component is found, since it marks the window as painted;
    // without it WM_PAINT would keep coming. It also has the background erased with the class
    // brush, which is what shows around a circle.
    HDC dc = BeginPaint(hwnd, &ps);
    if (const auto* shape = dynamic_cast<const TShape*>(TWidget::Of(hwnd))) shape->Paint(dc);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK ContainerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  // The controls' messages go first. While CreateWindowExW is still running the window has no
  // property yet, so Of gives null below and the default handling applies.
  if (TWidget::RouteToChild(message, wParam, lParam, result)) return result;
  auto* container = dynamic_cast<TContainer*>(TWidget::Of(hwnd));
  RECT client;
  GetClientRect(hwnd, &client);
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (container) container->Paint(dc, client);
    EndPaint(hwnd, &ps);
    return 0;
  }
  if (message == WM_PRINTCLIENT) {
    // A themed control draws its parent's background beneath it from here.
    const HDC dc = reinterpret_cast<HDC>(wParam);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    if (container) container->Paint(dc, client);
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

void RegisterClasses() {
  // Each TWidget constructor comes through here; the static's initialiser runs once, so the
  // classes are registered once, before the first window needs them.
  static const bool registered = [] {
    WNDCLASSEXW c{};
    c.cbSize = sizeof c;
    c.hInstance = GetModuleHandleW(nullptr);
    c.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    // A system colour given as a class brush is its index plus one, which keeps colour 0 apart
    // from a null brush.
    c.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    c.lpfnWndProc = ShapeProc;
    c.lpszClassName = ShapeClass;
    RegisterClassExW(&c);
    c.lpfnWndProc = ContainerProc;
    c.lpszClassName = ContainerClass;
    RegisterClassExW(&c);
    return true;
  }();
  (void)registered;
}

// A speed button never keeps the focus: it goes back where it came from.
LRESULT CALLBACK SpeedButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                 DWORD_PTR) {
  // wParam names the window that lost the focus; it is null when there was none in this thread,
  // and then there is nowhere to send it back to. The message is not passed on to the button's own
  // procedure.
  if (message == WM_SETFOCUS) {
    const HWND previous = reinterpret_cast<HWND>(wParam);
    if (previous != nullptr && IsWindow(previous)) ::SetFocus(previous);
    return 0;
  }
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

}  // namespace

// MulDiv rounds to the nearest pixel: at 120 dpi 17 (21.25) becomes 21 and 22 (27.5) becomes 28.
int Scaled(int pixels) { return MulDiv(pixels, ScreenDpi(), 96); }

COLORREF ToColorRef(Colour colour) { return RGB(colour.red, colour.green, colour.blue); }

// Controls of the same size and weight share one handle, so no caller may delete it. If
// CreateFontW fails, the null stays in the map and the next call tries again.
HFONT FontHandle(WindowFontStyle font) {
  static std::map<std::pair<int, bool>, HFONT> made;
  HFONT& handle = made[{font.pixels, font.bold}];
  if (handle == nullptr) {
    // A negative height is the height of the characters themselves; a positive one would mean the
    // whole cell and give smaller letters.
    handle = CreateFontW(-Scaled(font.pixels), 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE,
                         FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                         DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, WindowFamily());
  }
  return handle;
}

TWidget::TWidget(TWidget* parent) : parent_(parent) {
  RegisterClasses();
  // The parent owns the object from here on, so a component with a parent has to be made with new
  // and must not be deleted elsewhere.
  if (parent_ != nullptr) parent_->children_.emplace_back(this);
}

TWidget::~TWidget() {
  // Children go first, while their windows still exist: destroying this window would destroy
  // theirs with it.
  children_.clear();
  if (hwnd_ != nullptr) {
    // The property goes before the window does, so that the messages sent during DestroyWindow do
    // not reach an object whose derived part is already destroyed. IsWindow covers a window that
    // Windows has closed earlier.
    RemovePropW(hwnd_, OwnerProperty);
    if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
  }
}

// Null for a null handle and for a window that no component has adopted, such as the frame of a
// group box; callers test for it.
TWidget* TWidget::Of(HWND hwnd) {
  return hwnd ? static_cast<TWidget*>(GetPropW(hwnd, OwnerProperty)) : nullptr;
}

// The control has no size until SetBounds or, for a label, FitSize gives it one. Messages sent
// while it is being created find no component, as Adopt comes after. The font is sent because a
// new control would otherwise draw in the old system font, and the parent is told last, when the
// window is complete.
void TWidget::Create(const wchar_t* windowClass, DWORD style, DWORD exStyle, const Text& text) {
  assert(parent_ != nullptr && hwnd_ == nullptr);
  const HWND hwnd = CreateWindowExW(exStyle, windowClass, ToWide(text).c_str(),
                                    WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, parent_->hwnd_,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(NextId())),
                                    GetModuleHandleW(nullptr), nullptr);
  Adopt(hwnd);
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle(font_)), FALSE);
  parent_->ChildCreated();
}

void TWidget::Adopt(HWND hwnd) {
  hwnd_ = hwnd;
  SetPropW(hwnd_, OwnerProperty, this);
}

bool TWidget::RouteToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_COMMAND:
      // For a control's notification lParam is its handle; for a menu or an accelerator it is 0,
      // so Of gives null and the message is left to the caller.
      if (TWidget* child = Of(reinterpret_cast<HWND>(lParam))) {
        child->Command(HIWORD(wParam));
        result = 0;
        return true;
      }
      return false;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
      if (TWidget* child = Of(reinterpret_cast<HWND>(lParam))) {
        // A null brush means the component has no wish of its own: the caller passes the message
        // on and the system chooses.
        if (HBRUSH brush = child->ControlColour(reinterpret_cast<HDC>(wParam))) {
          result = reinterpret_cast<LRESULT>(brush);
          return true;
        }
      }
      return false;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (TWidget* child = Of(item->hwndItem)) {
        child->DrawItem(*item);
        result = TRUE;
        return true;
      }
      return false;
    }
    default:
      return false;
  }
}

void TWidget::SetBounds(Bounds bounds) {
  bounds_ = bounds;
  // The edges are scaled, not the width, so that components which touch in the design touch on the
  // screen. At 120 dpi left 11 and width 10 give edges 14 and 26, and a neighbour at 21 starts at
  // 26; a scaled width of 13 would reach 27.
  const int left = Scaled(bounds.left), top = Scaled(bounds.top);
  MoveWindow(hwnd_, left, top, Scaled(bounds.left + bounds.width) - left,
             Scaled(bounds.top + bounds.height) - top, TRUE);
  Resized();
}

void TWidget::Move(int left, int top) {
  bounds_.left = left;
  bounds_.top = top;
  SetWindowPos(hwnd_, nullptr, Scaled(left), Scaled(top), 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TWidget::SetHint(const Text& hint) {
  // Read before hint_ is overwritten: it decides below between adding the tool, changing its text
  // and removing it.
  const bool had = !hint_.empty();
  hint_ = hint;
  const HWND tips = Tooltips();
  if (tips == nullptr) return;
  std::wstring wide = ToWide(hint);
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  // TTF_IDISHWND says that uId is the control's handle; TTF_SUBCLASS lets the tooltip watch the
  // control's mouse messages by itself. The pair of hwnd and uId identifies the tool, so it has to
  // be the same in all three messages.
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = GetParent(hwnd_);
  tool.uId = reinterpret_cast<UINT_PTR>(hwnd_);
  tool.lpszText = wide.data();
  if (hint.empty()) {
    if (had) SendMessageW(tips, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  } else {
    SendMessageW(tips, had ? TTM_UPDATETIPTEXTW : TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

void TWidget::SetAccessibleName(const Text& name) { Annotate(hwnd_, PROPID_ACC_NAME, name); }

void TWidget::SetAccessibleDescription(const Text& description) {
  Annotate(hwnd_, PROPID_ACC_DESCRIPTION, description);
}

void TWidget::SetFont(WindowFontStyle font) {
  // Stored before FontChanged is called, since the overrides measure with font_.
  font_ = font;
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle(font)), TRUE);
  FontChanged();
}

void TWidget::SetFocus() {
  // A window not yet shown takes the focus when it is: its form remembers where.
  HWND root = GetAncestor(hwnd_, GA_ROOT);
  if (root != nullptr && !IsWindowVisible(root)) {
    // Setting the property again replaces the handle, so the last call before the window is shown
    // decides.
    SetPropW(root, L"MantikaFirstFocus", hwnd_);
    return;
  }
  ::SetFocus(hwnd_);
}

TShape::TShape(TWidget* parent, Kind kind, Colour brush)
    : TWidget(parent), kind_(kind), brush_(brush) {
  Create(ShapeClass, 0, 0, U"");
}

void TShape::SetBrush(Colour brush) {
  // An unchanged colour causes neither a repaint nor a renewed name for screen readers.
  if (brush == brush_) return;
  brush_ = brush;
  UpdateIndicatorName();
  InvalidateRect(Handle(), nullptr, TRUE);
}

void TShape::SetIndicatorLabel(const Text& label) {
  indicatorLabel_ = label;
  UpdateIndicatorName();
}

void TShape::UpdateIndicatorName() {
  // Without a label the shape is no indicator, and its name is left alone.
  if (indicatorLabel_.empty()) return;
  SetAccessibleName(indicatorLabel_ + (brush_ == clGreen ? U": да" : U": нет"));
}

// A drawn lamp or bar is named by its window text, as a standard control would be.
void TShape::SetAccessibleName(const Text& name) {
  SetWindowTextW(Handle(), ToWide(name).c_str());
  TWidget::SetAccessibleName(name);
}

void TShape::Paint(HDC dc) const {
  RECT client;
  GetClientRect(Handle(), &client);
  const int width = client.right, height = client.bottom;
  HPEN pen = CreatePen(PS_SOLID, Scaled(1), RGB(0, 0, 0));
  HBRUSH brush = CreateSolidBrush(ToColorRef(brush_));
  HGDIOBJ oldPen = SelectObject(dc, pen), oldBrush = SelectObject(dc, brush);
  if (kind_ == Kind::Rectangle) {
    Rectangle(dc, 0, 0, width, height);
  } else {
    // A circle in the largest square centred in the shape.
    const int side = std::min(width, height);
    // A shape of 40 x 30 gives side 30, left 5 and top 0.
    const int left = (width - side) / 2, top = (height - side) / 2;
    Ellipse(dc, left, top, left + side, top + side);
  }
  // GDI does not delete an object properly while it is selected into a DC, so the old pen and
  // brush go back first.
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(pen);
  DeleteObject(brush);
}

// The picture is kept by reference and read at each drawing, so it must outlive the button.
// BS_OWNERDRAW brings the drawing to DrawItem through the parent's WM_DRAWITEM; without WS_TABSTOP
// the Tab key passes the button by, and the subclass returns the focus that a mouse click gives
// it.
TSpeedButton::TSpeedButton(TWidget* parent, const Picture& picture)
    : TWidget(parent), picture_(picture) {
  Create(L"BUTTON", BS_OWNERDRAW, 0, U"");
  SetWindowSubclass(Handle(), SpeedButtonProc, 1, 0);
}

void TSpeedButton::Click() {
  // Calling an empty std::function would throw, so a button without a handler does nothing.
  if (OnClick) OnClick();
}

void TSpeedButton::Command(int code) {
  if (code == BN_CLICKED) Click();
}

// Its name is its window text, which the picture stands in for on the screen.
void TSpeedButton::SetAccessibleName(const Text& name) {
  SetWindowTextW(Handle(), ToWide(name).c_str());
}

void TSpeedButton::DrawItem(const DRAWITEMSTRUCT& item) {
  RECT r = item.rcItem;
  const bool pushed = (item.itemState & ODS_SELECTED) != 0;
  DrawFrameControl(item.hDC, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
  // The picture's pixels, each a square of the screen's scale, centred.
  const int side = Scaled(Picture::Side);
  // While held down the picture moves one pixel right and down with the frame: 20 pixels wide in a
  // button of 31, it starts at 5, and at 6 when pushed.
  const int left = (r.right - r.left - side) / 2 + (pushed ? 1 : 0);
  const int top = (r.bottom - r.top - side) / 2 + (pushed ? 1 : 0);
  for (int y = 0; y < Picture::Side; ++y) {
    for (int x = 0; x < Picture::Side; ++x) {
      const auto colour = picture_.Pixel(x, y);
      // A pixel without a colour is transparent: the button's face shows through.
      if (!colour) continue;
      // Both edges are scaled, so neighbouring pixels share an edge and leave no gaps. At 120 dpi
      // the edges 0, 1, 2, 3, 4 fall on 0, 1, 3, 4, 5, so the second column is two pixels wide.
      const RECT pixel{left + Scaled(x), top + Scaled(y), left + Scaled(x + 1),
                       top + Scaled(y + 1)};
      HBRUSH brush = CreateSolidBrush(ToColorRef(*colour));
      FillRect(item.hDC, &pixel, brush);
      DeleteObject(brush);
    }
  }
}

TLabel::TLabel(TWidget* parent, const Text& caption) : TWidget(parent), caption_(caption) {
  // SS_NOPREFIX shows "&" as it stands, matching the way TextSize measures. SS_NOTIFY makes the
  // label receive mouse messages, which a static control otherwise lets through to its parent; its
  // tooltip depends on them.
  Create(L"STATIC", SS_LEFT | SS_NOPREFIX | SS_NOTIFY, 0, caption);
  FitSize();
}

void TLabel::SetCaption(const Text& caption) {
  caption_ = caption;
  SetWindowTextW(Handle(), ToWide(caption).c_str());
  FitSize();
  // With the hint "x" and the caption "5" the name becomes "x: 5". Without a hint no name is
  // annotated here.
  if (!valueHint_.empty()) SetAccessibleName(valueHint_ + U": " + caption);
}

void TLabel::SetValueHint(const Text& hint) {
  valueHint_ = hint;
  // Sets the same caption again, to have the name rebuilt with the new hint.
  SetCaption(caption_);
}

void TLabel::SetFontColour(Colour colour) {
  coloured_ = true;
  colour_ = colour;
  // The colour takes effect at the repaint this asks for, when the parent's WM_CTLCOLORSTATIC
  // reaches ControlColour.
  InvalidateRect(Handle(), nullptr, TRUE);
}

// The background colour fills the cells behind the letters and the brush the rest, so both use the
// same system colour. The brush belongs to the system and must not be deleted.
HBRUSH TLabel::ControlColour(HDC dc) {
  SetTextColor(dc, coloured_ ? ToColorRef(colour_) : GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  return GetSysColorBrush(COLOR_BTNFACE);
}

void TLabel::FontChanged() { FitSize(); }

// Keeps the top left corner and changes the size only; bounds_ is not updated. A size given by
// SetBounds therefore lasts until the next change of caption or font.
void TLabel::FitSize() {
  const SIZE size = TextSize(FontHandle(font_), ToWide(caption_));
  // A pixel more than the advance: the last glyph's ink may reach past it.
  SetWindowPos(Handle(), nullptr, 0, 0, size.cx > 0 ? size.cx + Scaled(1) : 0, size.cy,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(Handle(), nullptr, TRUE);
}

// shown_ is the text last reported, starting with the first one, so that a notification for that
// same text does not count as a change.
TEdit::TEdit(TWidget* parent, const Text& text) : TWidget(parent), shown_(text) {
  Create(L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, text);
  SendMessageW(Handle(), EM_SETLIMITTEXT, 0, 0);  // as long as the system allows
}

Text TEdit::GetText() const {
  // One place more for the terminator, which GetWindowTextW writes; the resize then cuts the
  // string to the characters really copied, as the length asked for may be larger.
  std::wstring wide(static_cast<std::size_t>(GetWindowTextLengthW(Handle())) + 1, L'\0');
  wide.resize(static_cast<std::size_t>(
      GetWindowTextW(Handle(), wide.data(), static_cast<int>(wide.size()))));
  return FromWide(wide);
}

// Leaves shown_ alone, so that the control's EN_CHANGE brings the new text through Command just as
// typing does.
void TEdit::SetText(const Text& text) { SetWindowTextW(Handle(), ToWide(text).c_str()); }

void TEdit::Command(int code) {
  if (code != EN_CHANGE || fitting_) return;
  // The edit control tells of every setting of its text, the same text too.
  Text now = GetText();
  if (now == shown_) return;
  // Updated before FitFont, which measures shown_, and before OnChange: a handler that sets the
  // same text again then ends at the comparison above instead of looping.
  shown_ = std::move(now);
  FitFont();
  if (OnChange) OnChange();
}

void TEdit::ShrinkTextToFit(int smallestPixels) {
  // A size above 0 also switches the fitting on. Call this after SetBounds: the box's width is
  // read at once, and a later change of bounds does not fit the text again.
  largestPixels_ = font_.pixels;
  smallestPixels_ = smallestPixels;
  FitFont();
}

void TEdit::FontChanged() {
  // font_ holds the size asked for, not the reduced one, as FitFont changes the control's font and
  // leaves font_ alone. So it can serve as the new upper limit.
  if (largestPixels_ > 0) largestPixels_ = font_.pixels;
  FitFont();
}

void TEdit::FitFont() {
  if (largestPixels_ <= 0) return;
  RECT client;
  GetClientRect(Handle(), &client);
  const DWORD margins = static_cast<DWORD>(SendMessageW(Handle(), EM_GETMARGINS, 0, 0));
  // The low word of the margins is the left one, the high word the right one.
  const int room = client.right - LOWORD(margins) - HIWORD(margins) - Scaled(4);
  const std::wstring wide = ToWide(shown_);
  int pixels = largestPixels_;
  // A text hundreds of characters long fits at no size: it is not measured.
  if (static_cast<int>(wide.size()) > 4 * room) pixels = smallestPixels_;
  // The search starts from the largest size on each call, so the font grows back when the text
  // gets shorter. From 13 down to 9 it measures 13, 12, 11 and 10; 9 is taken unmeasured, even if
  // the text is still too wide.
  for (; pixels > smallestPixels_; --pixels) {
    if (TextSize(FontHandle({pixels, font_.bold}), wide).cx <= room) break;
  }
  // Command ignores notifications while this is set, so changing the font cannot lead back into
  // FitFont.
  fitting_ = true;
  SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle({pixels, font_.bold})),
               TRUE);
  fitting_ = false;
}

TContainer::TContainer(TWidget* parent) : TWidget(parent) {
  // Not clipping its children: it paints the background that a group box frame beneath them
  // leaves to its parent.
  Create(ContainerClass, 0, WS_EX_CONTROLPARENT, U"");
}

// The frame has no component of its own: Of gives null for it, and Windows destroys it along with
// the container's window.
TGroupBox::TGroupBox(TWidget* parent, const Text& caption) : TContainer(parent) {
  // The frame is a standard group box beneath the components the group holds.
  frame_ = CreateWindowExW(0, L"BUTTON", ToWide(caption).c_str(),
                           WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_GROUPBOX, 0, 0, 0, 0,
                           Handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
  SendMessageW(frame_, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle(font_)), FALSE);
}

void TGroupBox::Resized() {
  SetWindowPos(frame_, HWND_BOTTOM, 0, 0, Scaled(bounds_.width), Scaled(bounds_.height),
               SWP_NOMOVE | SWP_NOACTIVATE);
}

void TGroupBox::ChildCreated() {
  // A new child window starts at the bottom of the Z order, thus under the frame; the frame is
  // sent beneath it again.
  SetWindowPos(frame_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// One radio button of the group. The group owns it as a child, so the pointer back stays valid for
// the item's life.
class TRadioGroup::Item : public TWidget {
 public:
  Item(TRadioGroup* group, const Text& caption, bool first) : TWidget(group), group_(group) {
    // WS_GROUP on the first item starts the set within which a click clears the other buttons and
    // the arrow keys move; Tab stops there once.
    Create(L"BUTTON", BS_AUTORADIOBUTTON | (first ? WS_GROUP | WS_TABSTOP : 0), 0, caption);
  }
  void Command(int code) override {
    // An automatic radio button has moved its mark before it notifies, so ItemIndex already gives
    // the new choice inside OnClick.
    if (code == BN_CLICKED && group_->OnClick) group_->OnClick();
  }

 private:
  TRadioGroup* group_;
};

TRadioGroup::TRadioGroup(TWidget* parent, const Text& caption, const std::vector<Text>& items)
    : TGroupBox(parent, caption) {
  const int rowHeight = 22;
  for (std::size_t i = 0; i < items.size(); ++i) {
    auto* item = new Item(this, items[i], i == 0);
    // Rows follow at a distance of 22: the third item's top is 18 + 2 * 22 = 62.
    item->SetBounds({8, 18 + static_cast<int>(i) * rowHeight, 75, 17});
    items_.push_back(item);
  }
}

int TRadioGroup::ItemIndex() const {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (SendMessageW(items_[i]->Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED) {
      return static_cast<int>(i);
    }
  }
  // No item is marked, as in a new group before SetItemIndex or a click.
  return -1;
}

void TRadioGroup::SetItemIndex(int index) {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    // BM_SETCHECK does not clear the other buttons, so each one is set here. It sends no
    // BN_CLICKED either, so OnClick stays silent; an index outside the list, such as -1, clears
    // them all.
    SendMessageW(items_[i]->Handle(), BM_SETCHECK,
                 static_cast<int>(i) == index ? BST_CHECKED : BST_UNCHECKED, 0);
  }
}

TPanel::TPanel(TWidget* parent) : TContainer(parent) {}

// ContainerProc calls this for WM_PAINT and WM_PRINTCLIENT alike.
void TPanel::Paint(HDC dc, RECT client) { DrawEdge(dc, &client, BDR_RAISEDINNER, BF_RECT); }

}  // namespace mantika
