#include "words.h"

namespace mantika {

std::string FillWords(std::string text,
                      const std::vector<std::pair<const char*, std::string>>& values) {
  std::size_t at = 0;
  while ((at = text.find('{', at)) != std::string::npos) {
    const std::size_t end = text.find('}', at);
    if (end == std::string::npos) break;
    const std::string name = text.substr(at + 1, end - at - 1);
    const std::string* value = nullptr;
    for (const auto& [key, v] : values) {
      if (name == key) value = &v;
    }
    if (!value) {
      at = end;  // no value of that name: left as it stands
      continue;
    }
    // The value goes in as it is: braces in it (in a student's input, say) name nothing.
    text.replace(at, end - at + 1, *value);
    at += value->size();
  }
  return text;
}

}  // namespace mantika
