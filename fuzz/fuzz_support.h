// What the fuzz targets share: reading the input as a few choices and a rest, and a check
// that stops the run with a message when a property fails.
#pragma once

#include <cstddef>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace mantika::fuzz {

struct Input {
  const std::uint8_t* data;
  std::size_t size;
  // The next byte, or 0 when the input is used up.
  std::uint8_t Choice() {
    if (size == 0) return 0;
    --size;
    return *data++;
  }
  std::string_view Rest() const { return {reinterpret_cast<const char*>(data), size}; }
};

#define FUZZ_CHECK(condition)                                                    \
  do {                                                                           \
    if (!(condition)) {                                                          \
      std::fprintf(stderr, "%s:%d: %s does not hold\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                              \
    }                                                                            \
  } while (false)

// Whether the text is one JSON object and nothing else: strings with valid escapes and no
// raw control characters, numbers, true, false, null, nested objects and arrays.
class JsonChecker {
 public:
  explicit JsonChecker(std::string_view text) : text_(text) {}
  bool Object() {
    if (!Take('{')) return false;
    if (Take('}')) return true;
    do {
      Blanks();
      if (!String() || !Take(':') || !Value()) return false;
    } while (Take(','));
    return Take('}');
  }
  bool AtEnd() const { return pos_ == text_.size(); }

 private:
  void Blanks() {
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
  }
  bool Take(char c) {
    Blanks();
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  bool Word(std::string_view w) {
    if (text_.substr(pos_, w.size()) != w) return false;
    pos_ += w.size();
    return true;
  }
  bool String() {
    if (pos_ >= text_.size() || text_[pos_] != '"') return false;
    for (++pos_; pos_ < text_.size(); ++pos_) {
      const auto c = static_cast<unsigned char>(text_[pos_]);
      if (c < 0x20) return false;
      if (c == '"') {
        ++pos_;
        return true;
      }
      if (c == '\\') {
        if (++pos_ >= text_.size()) return false;
        const char e = text_[pos_];
        if (e == 'u') {
          for (int i = 0; i < 4; ++i) {
            if (++pos_ >= text_.size() || !std::isxdigit(static_cast<unsigned char>(text_[pos_])))
              return false;
          }
        } else if (std::string_view("\"\\/bfnrt").find(e) == std::string_view::npos) {
          return false;
        }
      }
    }
    return false;
  }
  bool Number() {
    const std::size_t start = pos_;
    if (pos_ < text_.size() && text_[pos_] == '-') ++pos_;
    while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    return pos_ > start && std::isdigit(static_cast<unsigned char>(text_[pos_ - 1]));
  }
  bool Value() {
    Blanks();
    if (pos_ >= text_.size()) return false;
    switch (text_[pos_]) {
      case '"':
        return String();
      case '{':
        return Object();
      case '[':
        ++pos_;
        if (Take(']')) return true;
        do {
          if (!Value()) return false;
        } while (Take(','));
        return Take(']');
      case 't':
        return Word("true");
      case 'f':
        return Word("false");
      case 'n':
        return Word("null");
      default:
        return Number();
    }
  }
  std::string_view text_;
  std::size_t pos_ = 0;
};

inline bool IsJsonObject(std::string_view text) {
  JsonChecker checker(text);
  return checker.Object() && checker.AtEnd();
}

}  // namespace mantika::fuzz
