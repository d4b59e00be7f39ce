/*
 * Evaluates a typed arithmetic expression exactly while reading it, without building a tree. The
 * UTF-8 is decoded first, so ×, ÷ and − are one character each; then Sum, Product, Unary and Power
 * call down to one another, sharing the position at_ and the last sign taken, last_. An empty
 * optional from a step ends the reading, and Whole also refuses text left over.
 */
#include "exact_answer.h"

#include <string>

#include "decimal_text.h"
#include "text.h"
#include "typed_number.h"

namespace mantika {

namespace {

// Recursive descent over the characters: sum := product (± product)*, product := unary
// (×÷ unary)*, unary := -unary | atom, atom := (sum) | number [^ whole].
class Reader {
 public:
  Reader(const Text& text, char32_t mark) : text_(text), mark_(mark) {}

  std::optional<ExactRatio> Whole() {
    std::optional<ExactRatio> value = Sum(0);
    Blanks();
    if (!value || at_ != text_.size()) return std::nullopt;
    return value;
  }

 private:
  void Blanks() {
    while (at_ < text_.size() && (text_[at_] == U' ' || text_[at_] == U'\t')) ++at_;
  }
  // Skips blanks even when it takes nothing, which Times relies on. A later Take may overwrite
  // last_, so callers read it before parsing on.
  bool Take(std::u32string_view choices) {
    Blanks();
    if (at_ < text_.size() && choices.find(text_[at_]) != std::u32string_view::npos) {
      last_ = text_[at_++];
      return true;
    }
    return false;
  }
  static bool Digit(char32_t c) { return c >= U'0' && c <= U'9'; }

  std::optional<ExactRatio> Sum(int depth) {
    std::optional<ExactRatio> value = Product(depth);
    while (value && Take(U"+-−")) {
      const bool minus = last_ != U'+';
      const std::optional<ExactRatio> next = Product(depth);
      if (!next) return std::nullopt;
      value = RatioSum(*value, minus ? RatioNegated(*next) : *next);
    }
    return value;
  }

  // "x" multiplies only after a blank: "0x10" is no product.
  bool Times() {
    if (Take(U"×*·/÷")) return true;
    // In "2 x 3" the failed Take above has already moved at_ to the x, so the character before it
    // is the blank; in "2x3" it is the 2.
    return at_ > 0 && (text_[at_ - 1] == U' ' || text_[at_ - 1] == U'\t') && Take(U"x");
  }

  // Works from left to right: "7/4/2" is (7/4)/2 = 7/8.
  std::optional<ExactRatio> Product(int depth) {
    std::optional<ExactRatio> value = Unary(depth);
    while (value && Times()) {
      const bool divide = last_ == U'/' || last_ == U'÷';
      const std::optional<ExactRatio> next = Unary(depth);
      if (!next) return std::nullopt;
      value = divide ? RatioQuotient(*value, *next) : RatioProduct(*value, *next);
    }
    return value;
  }

  // A sign applies after the power: "-2^2" is -(2^2) = -4. Nested signs and parentheses both add
  // to depth: 20 are read, a 21st gives nothing.
  std::optional<ExactRatio> Unary(int depth) {
    if (depth > MaxAnswerDepth) return std::nullopt;
    if (Take(U"-−")) {
      const std::optional<ExactRatio> value = Unary(depth + 1);
      if (!value) return std::nullopt;
      return RatioNegated(*value);
    }
    if (Take(U"+")) return Unary(depth + 1);
    if (Take(U"(")) {
      const std::optional<ExactRatio> value = Sum(depth + 1);
      if (!value || !Take(U")")) return std::nullopt;
      return value;
    }
    return Power();
  }

  // A whole number N of 2^N or 10^N, perhaps signed and in parentheses.
  std::optional<std::int64_t> Exponent() {
    const bool open = Take(U"(");
    bool negative = false;
    if (Take(U"-−")) {
      negative = true;
    } else {
      Take(U"+");
    }
    Blanks();
    std::int64_t n = 0;
    const std::size_t first = at_;
    while (at_ < text_.size() && Digit(text_[at_])) {
      n = n * 10 + (text_[at_++] - U'0');
      // Checked at each digit, so n is at most 20000 before the next multiplication and cannot
      // overflow, however many digits follow.
      if (n > MaxAnswerExponent) return std::nullopt;
    }
    if (at_ == first || (open && !Take(U")"))) return std::nullopt;
    return negative ? -n : n;
  }

  // A decimal number, or 2^N and 10^N.
  std::optional<ExactRatio> Power() {
    Blanks();
    const std::size_t first = at_;
    while (at_ < text_.size() && (Digit(text_[at_]) || text_[at_] == mark_)) ++at_;
    // An exponent of ten written on the number: 6.1E-5.
    if (at_ > first && at_ < text_.size() && (text_[at_] == U'E' || text_[at_] == U'e')) {
      std::size_t end = at_ + 1;
      if (end < text_.size() && (text_[end] == U'+' || text_[end] == U'-')) ++end;
      // at_ moves only when a digit follows: "6E" leaves the E unread, and the whole answer is
      // refused.
      if (end < text_.size() && Digit(text_[end])) {
        while (end < text_.size() && Digit(text_[end])) ++end;
        at_ = end;
      }
    }
    if (at_ == first) return std::nullopt;
    const std::string number = ToUtf8(Text(text_.substr(first, at_ - first)));
    const std::optional<ParsedDecimal> parts =
        ParseDecimalText(number, mark_, ExponentDigits::AnyLength);
    if (!parts) return std::nullopt;
    if (!Take(U"^")) return RatioOfTyped(TypedNumberOf(number, *parts));
    const std::optional<std::int64_t> n = Exponent();
    if (!n) return std::nullopt;
    // The base is compared as text, so "2.0^3" gives nothing.
    if (number == "2") return RatioOfBinary(false, 1, *n);
    if (number == "10") return RatioOfTyped(NumberOfText("1E" + std::to_string(*n)));
    return std::nullopt;
  }

  // Only a reference: the Text must outlive the Reader, as chars does in ReadExactAnswer.
  const Text& text_;
  char32_t mark_;
  std::size_t at_ = 0;
  char32_t last_ = 0;
};

}  // namespace

std::optional<ExactRatio> ReadExactAnswer(std::string_view text, char32_t mark) {
  Text chars;
  if (!FromUtf8(text, chars)) return std::nullopt;
  return Reader(chars, mark).Whole();
}

std::optional<ExactRatio> ReadExactAnswerEitherMark(std::string_view text, char32_t mark) {
  std::optional<ExactRatio> r = ReadExactAnswer(text, mark);
  // With the mark ".", "1,5" stops at the comma and is read here as 1.5. Each reading knows one
  // mark, so "1.5 + 2,5" fails in both.
  if (!r) r = ReadExactAnswer(text, mark == U',' ? U'.' : U',');
  return r;
}

}  // namespace mantika
