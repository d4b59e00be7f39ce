#include "errors.h"

namespace mantika {

Text ErrorBoxText(const Text& message) {
  Text text = message;
  // Codes up to 46 are ASCII, where Windows-1251 and Unicode agree; every other character
  // has a Windows-1251 code above 46 (or becomes "?", 63, when it has none).
  if (!text.empty() && text.back() > U'.') text.push_back(U'.');
  return text;
}

}  // namespace mantika
