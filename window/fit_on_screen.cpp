#include "fit_on_screen.h"

#include <algorithm>

namespace mantika {

Text FitOnScreen(const Text& message, const TextMeasure& font, long screenWidth,
                 long screenHeight) {
  // The box may take half the screen's width and half its height in wrapped lines.
  const long lineWidth = screenWidth / 2;
  const long lines = std::max(1L, screenHeight / 2 / std::max(1, font.LineSpacing()));
  const long long budget = static_cast<long long>(lineWidth) * lines;
  // No character is narrower than a fifth of the average: more than that many at either end
  // cannot be shown, and a megabyte is not measured whole.
  const std::size_t most = static_cast<std::size_t>(5 * budget / std::max(1, font.AverageWidth()));
  Text text = message.size() > 2 * most
                  ? message.substr(0, most) + message.substr(message.size() - most)
                  : message;
  // A run without a blank is never wrapped: one wider than the box's text would run off its
  // edge, its end and the closing quote unseen, so it is elided within that width (the box
  // keeps its text within half the screen and 500 pixels, and within the screen less 480).
  const long runWidth =
      std::min({lineWidth, 500L, std::max(200L, screenWidth - 480)}) - 2L * font.AverageWidth();
  Text fitted;
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = text.find(U' ', start);
    if (end == Text::npos) end = text.size();
    const Text run = text.substr(start, end - start);
    if (start > 0) fitted += U' ';
    fitted += font.Width(run) > runWidth ? font.Elided(run, runWidth) : run;
    start = end + 1;
  }
  if (font.Width(fitted) <= budget) return fitted;
  return font.Elided(fitted, budget);
}

}  // namespace mantika
