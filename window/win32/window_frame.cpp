#include "window_frame.h"

#include <commctrl.h>

#include <cwchar>

#include "program_title.h"
#include "wide_text.h"
#include "win32_boxes.h"

namespace mantika {

namespace {

const wchar_t* const FormClass = L"MantikaForm";
const DWORD FormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

// The window icon from the picture, at the size the system asks for.
HICON PictureIcon(int size) {
  BITMAPV5HEADER header{};
  header.bV5Size = sizeof header;
  header.bV5Width = size;
  header.bV5Height = -size;
  header.bV5Planes = 1;
  header.bV5BitCount = 32;
  header.bV5Compression = BI_BITFIELDS;
  header.bV5RedMask = 0x00FF0000;
  header.bV5GreenMask = 0x0000FF00;
  header.bV5BlueMask = 0x000000FF;
  header.bV5AlphaMask = 0xFF000000;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HBITMAP colour = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS,
                                    &bits, nullptr, 0);
  ReleaseDC(nullptr, screen);
  auto* pixels = static_cast<std::uint32_t*>(bits);
  const Picture& picture = DecimalToHexPicture();
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const auto c = picture.Pixel(x * Picture::Side / size, y * Picture::Side / size);
      pixels[y * size + x] =
          c ? 0xFF000000u | (std::uint32_t{c->red} << 16) | (std::uint32_t{c->green} << 8) | c->blue
            : 0;
    }
  }
  HBITMAP mask = CreateBitmap(size, size, 1, 1, nullptr);
  ICONINFO info{TRUE, 0, 0, mask, colour};
  HICON icon = CreateIconIndirect(&info);
  DeleteObject(mask);
  DeleteObject(colour);
  return icon;
}

void RegisterFormClass() {
  static const bool registered = [] {
    WNDCLASSEXW c{};
    c.cbSize = sizeof c;
    c.lpfnWndProc = DefWindowProcW;
    c.hInstance = GetModuleHandleW(nullptr);
    c.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    c.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    c.lpszClassName = FormClass;
    c.hIcon = PictureIcon(GetSystemMetrics(SM_CXICON));
    c.hIconSm = PictureIcon(GetSystemMetrics(SM_CXSMICON));
    return RegisterClassExW(&c) != 0;
  }();
  (void)registered;
}

}  // namespace

Text RunningProgramTitle() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    path.resize(2 * path.size());
  }
  Text text = FromWide(path);
  for (char32_t& ch : text) {
    if (ch == U'\\') ch = U'/';
  }
  return ProgramTitle(text);
}

TWindow::TWindow(const Text& caption, ClientSize clientSize) : TWidget(nullptr) {
  RegisterFormClass();
  RECT frame{0, 0, Scaled(clientSize.width), Scaled(clientSize.height)};
  AdjustWindowRectEx(&frame, FormStyle, FALSE, WS_EX_CONTROLPARENT);
  const HWND hwnd = CreateWindowExW(WS_EX_CONTROLPARENT, FormClass, ToWide(caption).c_str(),
                                    FormStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                                    frame.right - frame.left, frame.bottom - frame.top, nullptr,
                                    nullptr, GetModuleHandleW(nullptr), nullptr);
  Adopt(hwnd);
  bounds_ = {0, 0, clientSize.width, clientSize.height};
  SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TWindow::Procedure));
  tooltips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                              WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0, 0, 0, 0, hwnd, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  SendMessageW(tooltips_, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle(WindowFont())), FALSE);
}

TWindow::~TWindow() = default;

void TWindow::SetTabOrder(std::initializer_list<TWidget*> order) {
  HWND after = HWND_TOP;
  for (TWidget* widget : order) {
    SetWindowPos(widget->Handle(), after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    after = widget->Handle();
  }
}

void TWindow::Show() {
  RECT work, frame;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  GetWindowRect(TWidget::Handle(), &frame);
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  SetWindowPos(TWidget::Handle(), nullptr, work.left + (work.right - work.left - width) / 2,
               work.top + (work.bottom - work.top - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  ShowWindow(TWidget::Handle(), SW_SHOW);
  UpdateWindow(TWidget::Handle());
  if (auto first = static_cast<HWND>(GetPropW(TWidget::Handle(), L"MantikaFirstFocus"))) {
    ::SetFocus(first);
  }
}

Text TWindow::SystemDecimalSeparator() {
  wchar_t separator[8] = {};
  if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8) == 0) return U".";
  return FromWide(separator);
}

std::unique_ptr<Boxes> TWindow::SystemBoxes() {
  return std::make_unique<Win32Boxes>(TWidget::Handle());
}

bool TWindow::TakeKey(const MSG& message) {
  if (message.message != WM_KEYDOWN) return false;
  if (message.wParam == VK_F1) {
    if (auto* form = dynamic_cast<TWindow*>(Of(GetAncestor(message.hwnd, GA_ROOT)))) {
      form->HelpKey();
      return true;
    }
  } else if (message.wParam == VK_RETURN) {
    if (auto* edit = dynamic_cast<TEdit*>(Of(message.hwnd)); edit && edit->OnEnter) {
      edit->OnEnter();
      return true;
    }
  }
  return false;
}

LRESULT CALLBACK TWindow::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (auto* form = dynamic_cast<TWindow*>(Of(hwnd))) {
    return form->HandleMessage(message, wParam, lParam);
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT TWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  const HWND hwnd = TWidget::Handle();
  LRESULT result = 0;
  if (RouteToChild(message, wParam, lParam, result)) return result;
  switch (message) {
    case WM_ACTIVATE:
      // Back to the control that had the focus when the window went to the background.
      if (LOWORD(wParam) == WA_INACTIVE) {
        lastFocus_ = GetFocus();
      } else if (lastFocus_ != nullptr && IsChild(hwnd, lastFocus_)) {
        ::SetFocus(lastFocus_);
        return 0;
      }
      break;
    case WM_SETTINGCHANGE:
      if (lParam != 0 && std::wcscmp(reinterpret_cast<const wchar_t*>(lParam), L"intl") == 0) {
        SettingsChanged();
      }
      break;
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace mantika
