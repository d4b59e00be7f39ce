#include "win32_boxes.h"

#include <commctrl.h>

#include <algorithm>

#include "wide_text.h"
#include "window_frame.h"

namespace mantika {

namespace {

class MessageFont {
 public:
  MessageFont() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    font_ = CreateFontIndirectW(&metrics.lfMessageFont);
    dc_ = CreateCompatibleDC(nullptr);
    old_ = SelectObject(dc_, font_);
    GetTextMetricsW(dc_, &metrics_);
  }
  ~MessageFont() {
    SelectObject(dc_, old_);
    DeleteDC(dc_);
    DeleteObject(font_);
  }
  long Width(const std::wstring& text) const {
    SIZE size{0, 0};
    GetTextExtentPoint32W(dc_, text.data(), static_cast<int>(text.size()), &size);
    return size.cx;
  }
  int LineSpacing() const {
    return std::max<int>(1, metrics_.tmHeight + metrics_.tmExternalLeading);
  }
  int AverageWidth() const { return std::max<int>(1, metrics_.tmAveCharWidth); }

  // The text within the width, its middle left out for "…" where it is wider.
  std::wstring Elided(const std::wstring& text, long width) const {
    if (Width(text) <= width) return text;
    std::size_t low = 0, high = text.size();  // characters kept, half from either end
    while (low < high) {
      const std::size_t mid = (low + high + 1) / 2;
      if (Width(Kept(text, mid)) <= width) {
        low = mid;
      } else {
        high = mid - 1;
      }
    }
    return Kept(text, low);
  }

 private:
  static std::wstring Kept(const std::wstring& text, std::size_t count) {
    const std::size_t head = (count + 1) / 2, tail = count / 2;
    return text.substr(0, head) + L"\u2026" + text.substr(text.size() - tail);
  }
  HFONT font_;
  HDC dc_;
  HGDIOBJ old_;
  TEXTMETRICW metrics_{};
};

}  // namespace

Text FitOnScreen(const Text& message, HWND owner) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTOPRIMARY), &monitor);
  const long screenWidth = monitor.rcWork.right - monitor.rcWork.left;
  const long screenHeight = monitor.rcWork.bottom - monitor.rcWork.top;
  const MessageFont font;
  // The box may take half the screen's width and half its height in wrapped lines.
  const long lineWidth = screenWidth / 2;
  const long lines = std::max<long>(1, screenHeight / 2 / font.LineSpacing());
  const long long budget = static_cast<long long>(lineWidth) * lines;
  // No character is narrower than a fifth of the average: more than that many at either end
  // cannot be shown, and a megabyte is not measured whole.
  const std::size_t most = static_cast<std::size_t>(5 * budget / font.AverageWidth());
  std::wstring text = ToWide(message);
  if (text.size() > 2 * most) text = text.substr(0, most) + text.substr(text.size() - most);
  // A run without a blank is never wrapped: one wider than the box's text would run off its
  // edge, so it is elided within that width.
  const long runWidth =
      std::min({lineWidth, 500L, std::max(200L, screenWidth - 480)}) - 2 * font.AverageWidth();
  std::wstring fitted;
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = text.find(L' ', start);
    if (end == std::wstring::npos) end = text.size();
    if (start > 0) fitted += L' ';
    fitted += font.Elided(text.substr(start, end - start), runWidth);
    start = end + 1;
  }
  if (font.Width(fitted) <= budget) return FromWide(fitted);
  return FromWide(font.Elided(fitted, static_cast<long>(std::min<long long>(budget, 1L << 30))));
}

void Win32Boxes::PlainMessageBox(const Text& message) {
  MessageBoxW(owner_, ToWide(FitOnScreen(message, owner_)).c_str(),
              ToWide(RunningProgramTitle()).c_str(), MB_OK);
}

int Win32Boxes::ConfirmationDialog(const Text& question) {
  // The system's own Yes and Cancel, in its language, Yes the default; Escape cancels.
  const std::wstring text = ToWide(question);
  TASKDIALOGCONFIG config{};
  config.cbSize = sizeof config;
  config.hwndParent = owner_;
  config.dwFlags = TDF_USE_HICON_MAIN | TDF_ALLOW_DIALOG_CANCELLATION;
  config.dwCommonButtons = TDCBF_YES_BUTTON | TDCBF_CANCEL_BUTTON;
  config.pszWindowTitle = L"Confirm";
  config.hMainIcon = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_QUESTION));
  config.pszContent = text.c_str();
  config.nDefaultButton = IDYES;
  int pressed = IDCANCEL;
  if (FAILED(TaskDialogIndirect(&config, &pressed, nullptr, nullptr))) return IdCancel;
  return pressed == IDYES ? IdYes : IdCancel;
}

void Win32Boxes::ErrorBox(const Text& message) {
  MessageBoxW(owner_, ToWide(FitOnScreen(ErrorBoxText(message), owner_)).c_str(),
              ToWide(RunningProgramTitle()).c_str(), MB_OK | MB_ICONERROR);
}

}  // namespace mantika
