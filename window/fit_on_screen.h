// How much of a message a box shows: the whole message where it fits on the screen in
// wrapped lines, else elided in the middle so that the box does. One rule for both window
// layers, each measuring in its box's font.
#pragma once

#include "text.h"

namespace mantika {

// A box's font, as the rule needs it.
class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  virtual long long Width(const Text& text) const = 0;
  // The text within the width, its middle left out for "…" where it is wider.
  virtual Text Elided(const Text& text, long long width) const = 0;
  virtual int LineSpacing() const = 0;
  virtual int AverageWidth() const = 0;
};

Text FitOnScreen(const Text& message, const TextMeasure& font, long screenWidth, long screenHeight);

}  // namespace mantika
