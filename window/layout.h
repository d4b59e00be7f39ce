// The forms' geometry and fonts as plain values, in the form's pixels at 96 dots per inch;
// each window layer scales them to the screen it draws on.
#pragma once

namespace mantika {

struct Bounds {
  int left, top, width, height;
};

struct ClientSize {
  int width, height;
};

// The window's font is the system's sans-serif font: `pixels` high, bold or not.
struct WindowFontStyle {
  int pixels;
  bool bold;
  friend constexpr bool operator==(const WindowFontStyle&, const WindowFontStyle&) = default;
};

constexpr WindowFontStyle WindowFont() { return {11, false}; }
constexpr WindowFontStyle BoldFont(int pixels) { return {pixels, true}; }

}  // namespace mantika
