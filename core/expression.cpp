/*
 * Turns the text of an arithmetic expression into a flat list of nodes, or into the first error
 * met with its column. It reads by recursive descent: Sum takes Products, Product takes Unarys,
 * Unary takes a Primary, and Primary goes back to Sum inside parentheses and argument lists, so
 * the nesting of the calls gives the operators their precedence. Each of these steps returns the
 * index of its node, or Bad once an error is set, and callers test the error before using the
 * index. All share one reading position that moves forward only. Numbers stay text here; nothing
 * is evaluated.
 */
#include "expression.h"

#include <cassert>
#include <cctype>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "text.h"
#include "type_names.h"

namespace mantika {

namespace {

// What a parsing step gives when reading has stopped at an error.
constexpr std::size_t Bad = static_cast<std::size_t>(-1);

// Holds a view of the text, which must outlive it, and serves for one reading: Read moves the
// finished nodes out.
class Reader {
 public:
  Reader(std::string_view text, char32_t mark) : text_(text), mark_(mark) {}

  std::variant<Expression, ExpressionError> Read() {
    Skip();
    if (AtEnd()) Fail(ExpressionErrorCode::Empty);
    if (!error_) Sum(0);
    Skip();
    if (!error_ && !AtEnd()) {
      if (Peek() == U')') Fail(ExpressionErrorCode::UnmatchedParenthesis, Shown());
      // After a ")" this call changes nothing, because Fail keeps the first error. Otherwise "2 3"
      // gives ExpectedOperator and "2 $" gives UnexpectedCharacter.
      Fail(Known(Peek()) ? ExpressionErrorCode::ExpectedOperator
                         : ExpressionErrorCode::UnexpectedCharacter,
           Shown());
    }
    if (error_) return *error_;
    return std::move(expression_);
  }

 private:
  // Reading stops at the first error: every step after it gives Bad.
  std::size_t Fail(ExpressionErrorCode code, std::string found = {}, int expected = 0) {
    // The column is taken from the reading position at this moment, so a caller that wants to
    // point elsewhere sets column_ before it calls.
    if (!error_) error_ = ExpressionError{code, column_, std::move(found), expected};
    return Bad;
  }

  bool AtEnd() const { return at_ >= text_.size(); }
  // The character at the reading position (0 at the end).
  char32_t Peek() const {
    // Decoding moves a copy of the position, so looking does not advance. The result 0 also stands
    // for a byte that does not decode; only AtEnd tells the end for certain.
    std::size_t i = at_;
    char32_t c = 0;
    if (AtEnd() || !DecodeUtf8(text_, i, c)) return 0;
    return c;
  }
  void Advance() {
    char32_t c;
    if (!DecodeUtf8(text_, at_, c)) ++at_;
    // Columns count characters, not bytes: in "2×3" the 3 stands at byte 3 but in column 3,
    // counted from 1, as × takes two bytes.
    ++column_;
  }
  void Skip() {
    while (!AtEnd() && (Peek() == U' ' || Peek() == U'\t')) Advance();
  }
  // The character at the position as an error shows it: a control character or a byte that
  // is no UTF-8 as \xHH.
  std::string Shown() const {
    // The position must not be at the end, since the byte there is read below. A stray control
    // character 0x07 comes out as \x07.
    std::size_t i = at_;
    char32_t c = 0;
    const bool decoded = DecodeUtf8(text_, i, c);
    if (decoded && c >= 0x20 && c != 0x7F) return std::string(text_.substr(at_, i - at_));
    const auto byte = static_cast<unsigned char>(text_[at_]);
    constexpr const char* Hex = "0123456789ABCDEF";
    return std::string("\\x") + Hex[byte >> 4] + Hex[byte & 15];
  }

  std::size_t Add(ExpressionNode node) {
    // Only operations count towards the limit, not numbers or hex patterns. A unary plus makes no
    // node and so costs nothing.
    if (node.kind != ExpressionNode::Number && node.kind != ExpressionNode::Hex &&
        ++operations_ > MaxOperations) {
      // By now the operands have been read, so the column goes back to that of the operation that
      // went over the limit.
      column_ = node.column;
      return Fail(ExpressionErrorCode::TooLong);
    }
    // Pushed together with the node, so that one index serves both lists.
    extents_.emplace_back(node.begin, node.end);
    expression_.nodes.push_back(std::move(node));
    // Operands are added before the operation that uses them: args always hold smaller indices
    // than the node's own, and the root of a complete expression is the last node.
    return expression_.nodes.size() - 1;
  }
  ExpressionNode Joined(ExpressionNode::Kind kind, std::size_t column,
                        std::vector<std::size_t> args) {
    ExpressionNode node;
    node.kind = kind;
    node.column = column;
    // The extents are used rather than the operands' own begin and end: in "(5)*2" the number
    // begins at byte 1 but its extent at 0, so the product's text takes in the parenthesis. args
    // must not be empty.
    node.begin = extents_[args.front()].first;
    node.end = extents_[args.back()].second;
    node.args = std::move(args);
    return node;
  }

  // A loop makes the chain group from the left: "8-3-2" becomes (8-3)-2. The depth stays the same
  // along the chain, so a long sum is not a deep one.
  std::size_t Sum(int depth) {
    std::size_t left = Product(depth);
    for (;;) {
      if (error_) return Bad;
      Skip();
      const char32_t c = Peek();
      if (c != U'+' && c != U'-' && c != U'−') return left;
      const std::size_t column = column_;
      Advance();
      const std::size_t right = Product(depth);
      // Bad is no index, and Joined would look it up in extents_, so the error has to be tested
      // first.
      if (error_) return Bad;
      left = Add(Joined(c == U'+' ? ExpressionNode::Add : ExpressionNode::Subtract, column,
                        {left, right}));
    }
  }

  std::size_t Product(int depth) {
    std::size_t left = Unary(depth);
    for (;;) {
      if (error_) return Bad;
      Skip();
      const char32_t c = Peek();
      if (c != U'*' && c != U'/' && c != U'×' && c != U'÷') return left;
      const std::size_t column = column_;
      Advance();
      const std::size_t right = Unary(depth);
      if (error_) return Bad;
      left = Add(Joined(c == U'*' || c == U'×' ? ExpressionNode::Multiply : ExpressionNode::Divide,
                        column, {left, right}));
    }
  }

  // A character an expression may hold somewhere.
  bool Known(char32_t c) const {
    // Chooses only between error codes: a character that could stand elsewhere is misplaced, any
    // other is unexpected.
    return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') ||
           c == mark_ || std::u32string_view(U"+-−*/×÷(),;. ").find(c) != std::u32string_view::npos;
  }

  bool StartsNumber(char32_t c) const { return (c >= U'0' && c <= U'9') || c == mark_; }

  std::size_t Unary(int depth) {
    Skip();
    // Bounds the recursion for texts such as a long run of "(" or "-". Each parenthesis adds two
    // levels and each sign that recurses adds one: in "((1))" Unary runs at depths 0, 2 and 4.
    if (depth > MaxExpressionDepth) return Fail(ExpressionErrorCode::TooDeep);
    const char32_t c = Peek();
    if (c == U'-' || c == U'−' || c == U'+') {
      const std::size_t column = column_, begin = at_;
      Advance();
      Skip();
      // A minus before a number is the number's own sign, as to-hex reads "-0.1".
      if (c != U'+' && StartsNumber(Peek()) && !HexAhead()) {
        const std::size_t number = Primary(depth + 1);
        if (error_) return Bad;
        ExpressionNode& n = expression_.nodes[number];
        // The sign is stored as an ASCII "-" even when U+2212 was typed; begin still points at the
        // typed character. "-0x1F" does not come here but becomes a Negate of the pattern.
        n.text = "-" + n.text;
        n.begin = begin;
        extents_[number].first = begin;
        n.column = column;
        return number;
      }
      const std::size_t operand = Unary(depth + 1);
      if (error_) return Bad;
      if (c == U'+') {
        // The plus belongs to its text.
        expression_.nodes[operand].begin = begin;
        extents_[operand].first = begin;
        return operand;
      }
      // Joined starts the node at the operand, so begin is moved back to the sign before Add
      // records the extent.
      ExpressionNode node = Joined(ExpressionNode::Negate, column, {operand});
      node.begin = begin;
      return Add(std::move(node));
    }
    return Primary(depth + 1);
  }

  bool HexAhead() const {
    return at_ + 1 < text_.size() && text_[at_] == '0' &&
           (text_[at_ + 1] == 'x' || text_[at_ + 1] == 'X');
  }

  std::size_t Primary(int depth) {
    Skip();
    if (depth > MaxExpressionDepth) return Fail(ExpressionErrorCode::TooDeep);
    const char32_t c = Peek();
    const std::size_t column = column_, begin = at_;
    if (AtEnd()) return Fail(ExpressionErrorCode::ExpectedOperand);
    if (c == U'(') return Parenthesised(depth, column, begin);
    // Tested before StartsNumber, which would take the 0 of "0x1F" as a whole number and leave
    // "x1F" behind.
    if (HexAhead()) return HexPattern(column, begin);
    if (StartsNumber(c)) return Number(column, begin);
    if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z')) return Function(depth, column, begin);
    return Fail(
        Known(c) ? ExpressionErrorCode::ExpectedOperand : ExpressionErrorCode::UnexpectedCharacter,
        Shown());
  }

  // After an operand, where a closing parenthesis is due: what stands there instead, or the
  // parenthesis opened at `open` left unclosed.
  std::size_t Unclosed(std::size_t open) {
    if (!AtEnd())
      return Fail(Known(Peek()) ? ExpressionErrorCode::ExpectedOperator
                                : ExpressionErrorCode::UnexpectedCharacter,
                  Shown());
    // The text ended early, so the error points at the opening parenthesis: column 3 for "2*(3+4".
    column_ = open;
    return Fail(ExpressionErrorCode::UnclosedParenthesis);
  }

  std::size_t Parenthesised(int depth, std::size_t column, std::size_t begin) {
    Advance();
    const std::size_t inner = Sum(depth + 1);
    if (error_) return Bad;
    Skip();
    if (Peek() != U')') return Unclosed(column);
    Advance();
    // The parentheses belong to the text of the operation they hold, and to the text of
    // every operation this one is an operand of; a number in them is its own text.
    extents_[inner] = {begin, at_};
    ExpressionNode& held = expression_.nodes[inner];
    if (held.kind != ExpressionNode::Number && held.kind != ExpressionNode::Hex) {
      held.begin = begin;
      held.end = at_;
    }
    return inner;
  }

  std::size_t HexPattern(std::size_t column, std::size_t begin) {
    Advance();
    Advance();
    ExpressionNode node;
    node.kind = ExpressionNode::Hex;
    node.column = column;
    node.begin = begin;
    // The text gets the digits without "0x". The cast is needed because isxdigit is undefined for
    // negative char values, which bytes above 127 can be.
    while (!AtEnd() && std::isxdigit(static_cast<unsigned char>(text_[at_]))) {
      node.text += text_[at_];
      Advance();
    }
    if (node.text.empty()) return Fail(ExpressionErrorCode::ExpectedOperand, "0x");
    node.end = at_;
    return Add(std::move(node));
  }

  // Digits with the mark among them, and an exponent: e, a sign, digits.
  std::size_t Number(std::size_t column, std::size_t begin) {
    ExpressionNode node;
    node.kind = ExpressionNode::Number;
    node.column = column;
    node.begin = begin;
    bool markSeen = false;
    // A second mark ends the number: with "." as the mark, "1.2.3" reads 1.2 and then fails with
    // ExpectedOperator at the second point.
    while (!AtEnd() && ((Peek() >= U'0' && Peek() <= U'9') || (Peek() == mark_ && !markSeen))) {
      markSeen = markSeen || Peek() == mark_;
      Advance();
    }
    if (Peek() == U'e' || Peek() == U'E') {
      Advance();
      if (Peek() == U'+' || Peek() == U'-') Advance();
      while (Peek() >= U'0' && Peek() <= U'9') Advance();
    }
    node.end = at_;
    node.text = std::string(text_.substr(begin, at_ - begin));
    return Add(std::move(node));
  }

  // sqrt(x) or fma(a; b; c), the name in any case.
  std::size_t Function(int depth, std::size_t column, std::size_t begin) {
    std::string name;
    while ((Peek() >= U'a' && Peek() <= U'z') || (Peek() >= U'A' && Peek() <= U'Z') ||
           (Peek() >= U'0' && Peek() <= U'9')) {
      // Adding 32 turns an ASCII capital into its small letter (A is 65, a is 97), so names
      // compare in one case.
      name += static_cast<char>(Peek() >= U'A' && Peek() <= U'Z' ? Peek() + 32 : Peek());
      Advance();
    }
    const bool root = name == "sqrt";
    // A named type's name is a cast to it ("e4m3-ieee" would read as a difference).
    const bool cast = !root && name != "fma" && KindNamed(name).has_value();
    if (!root && !cast && name != "fma") {
      column_ = column;
      // The error shows the name as typed, not in small letters, and points at its first
      // character.
      return Fail(ExpressionErrorCode::UnknownFunction,
                  std::string(text_.substr(begin, at_ - begin)));
    }
    Skip();
    if (Peek() != U'(')
      return Fail(ExpressionErrorCode::ExpectedParenthesis, AtEnd() ? std::string() : Shown());
    const std::size_t open = column_;
    Advance();
    std::vector<std::size_t> args{Sum(depth + 1)};
    if (error_) return Bad;
    Skip();
    // A comma separates arguments only when it is not the decimal mark: with a comma as mark,
    // "fma(1,5; 2; 3)" has 1,5 as its first argument.
    while (Peek() == U';' || (Peek() == U',' && mark_ != U',')) {
      Advance();
      args.push_back(Sum(depth + 1));
      if (error_) return Bad;
      Skip();
    }
    if (Peek() != U')') return Unclosed(open);
    Advance();
    const std::size_t count = root || cast ? 1 : 3;
    // Checked only after the closing parenthesis. An empty list never gets here: in "sqrt()" the
    // call to Sum already fails with ExpectedOperand.
    if (args.size() != count) {
      column_ = column;
      return Fail(ExpressionErrorCode::ArgumentCount, name, static_cast<int>(count));
    }
    ExpressionNode node = Joined(root   ? ExpressionNode::SquareRoot
                                 : cast ? ExpressionNode::Cast
                                        : ExpressionNode::Fma,
                                 column, args);
    if (cast) node.text = name;
    // Joined spans only the arguments; the text must also cover the name and both parentheses, and
    // must be set before Add copies it into extents_.
    node.begin = begin;
    node.end = at_;
    return Add(std::move(node));
  }

  std::string_view text_;
  char32_t mark_;
  // Counted in bytes, as are each node's begin and end, while column_ counts characters from 1.
  std::size_t at_ = 0;
  std::size_t column_ = 1;
  std::size_t operations_ = 0;
  Expression expression_;
  std::optional<ExpressionError> error_;
  // Each node's extent in the text with the parentheses around it, which the operations it
  // is an operand of span.
  std::vector<std::pair<std::size_t, std::size_t>> extents_;
};

}  // namespace

// The nodes' begin and end are offsets into this text, so they have meaning only beside it.
std::variant<Expression, ExpressionError> ReadExpression(std::string_view text, char32_t mark) {
  return Reader(text, mark).Read();
}

}  // namespace mantika
