/*
 * Shows messages, errors and a yes-or-cancel question in the system's own boxes over the owner
 * window. Messages and errors first pass through FitOnScreen, which gets the work area of the
 * owner's monitor and a measure of the system's message font; the question goes to its dialog as
 * it stands.
 */
#include "win32_boxes.h"

#include <commctrl.h>

#include <algorithm>

#include "fit_on_screen.h"
#include "wide_text.h"
#include "window_frame.h"

namespace mantika {

namespace {

// The system's message font, measured on a screen-compatible DC.
class MessageFont : public TextMeasure {
 public:
  MessageFont() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    font_ = CreateFontIndirectW(&metrics.lfMessageFont);
    dc_ = CreateCompatibleDC(nullptr);
    old_ = SelectObject(dc_, font_);
    // Reads the metrics of the font selected at the moment, so the selection has to come first.
    GetTextMetricsW(dc_, &metrics_);
  }
  ~MessageFont() override {
    // A font still selected into a DC cannot be deleted, hence this order.
    SelectObject(dc_, old_);
    DeleteDC(dc_);
    DeleteObject(font_);
  }
  long long Width(const Text& text) const override { return WideWidth(ToWide(text)); }
  Text Elided(const Text& text, long long width) const override {
    const std::wstring wide = ToWide(text);
    if (WideWidth(wide) <= width) return text;
    std::size_t low = 0, high = wide.size();  // characters kept, half from either end
    // Binary search for the most characters that fit along with the ellipsis. Rounding mid up
    // makes each step progress: with low 4 and high 5 it tries 5, where rounding down would try 4
    // for ever.
    while (low < high) {
      const std::size_t mid = (low + high + 1) / 2;
      if (WideWidth(Kept(wide, mid)) <= width) {
        low = mid;
      } else {
        high = mid - 1;
      }
    }
    return FromWide(Kept(wide, low));
  }
  int LineSpacing() const override { return metrics_.tmHeight + metrics_.tmExternalLeading; }
  int AverageWidth() const override { return metrics_.tmAveCharWidth; }

 private:
  long long WideWidth(const std::wstring& text) const {
    SIZE size{0, 0};
    GetTextExtentPoint32W(dc_, text.data(), static_cast<int>(text.size()), &size);
    return size.cx;
  }
  static std::wstring Kept(const std::wstring& text, std::size_t count) {
    // An odd count gives the extra character to the head: 5 kept of "abcdefg" makes "abc", the
    // ellipsis and "fg".
    const std::size_t head = (count + 1) / 2, tail = count / 2;
    return text.substr(0, head) + L"\u2026" + text.substr(text.size() - tail);
  }
  HFONT font_;
  HDC dc_;
  HGDIOBJ old_;
  TEXTMETRICW metrics_{};
};

// The message as its box shows it, on the screen the owner stands on.
Text Shown(const Text& message, HWND owner) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  // An owner that is null or off every screen counts as standing on the primary monitor.
  GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTOPRIMARY), &monitor);
  return FitOnScreen(message, MessageFont(), monitor.rcWork.right - monitor.rcWork.left,
                     monitor.rcWork.bottom - monitor.rcWork.top);
}

}  // namespace

void Win32Boxes::PlainMessageBox(const Text& message) {
  MessageBoxW(owner_, ToWide(Shown(message, owner_)).c_str(), ToWide(RunningProgramTitle()).c_str(),
              MB_OK);
}

int Win32Boxes::ConfirmationDialog(const Text& question) {
  // The system's own Yes and Cancel, in its language, Yes the default; Escape cancels.
  const std::wstring text = ToWide(question);
  TASKDIALOGCONFIG config{};
  config.cbSize = sizeof config;
  config.hwndParent = owner_;
  // TDF_USE_HICON_MAIN makes the dialog read hMainIcon as an icon handle, not as a resource name.
  config.dwFlags = TDF_USE_HICON_MAIN | TDF_ALLOW_DIALOG_CANCELLATION;
  config.dwCommonButtons = TDCBF_YES_BUTTON | TDCBF_CANCEL_BUTTON;
  config.pszWindowTitle = L"Confirm";
  config.hMainIcon = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_QUESTION));
  config.pszContent = text.c_str();
  config.nDefaultButton = IDYES;
  // Anything but a pressed Yes, a dialog that fails to open included, is answered as Cancel.
  int pressed = IDCANCEL;
  if (FAILED(TaskDialogIndirect(&config, &pressed, nullptr, nullptr))) return IdCancel;
  return pressed == IDYES ? IdYes : IdCancel;
}

void Win32Boxes::ErrorBox(const Text& message) {
  MessageBoxW(owner_, ToWide(Shown(ErrorBoxText(message), owner_)).c_str(),
              ToWide(RunningProgramTitle()).c_str(), MB_OK | MB_ICONERROR);
}

}  // namespace mantika
