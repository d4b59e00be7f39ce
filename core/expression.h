// An arithmetic expression as typed: numbers, hex patterns, + - * / (and × ÷ −), unary
// minus, parentheses, sqrt(x), fma(a, b, c) and casts TYPE(x) to a named type (single(x),
// bfloat16(x)), with the usual precedence. The reader only takes the text apart; reading the
// numbers into a type is the evaluation's.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace mantika {

struct ExpressionNode {
  enum Kind { Number, Hex, Add, Subtract, Multiply, Divide, Negate, SquareRoot, Fma, Cast };
  Kind kind = Number;
  // Number: the decimal text (a leading minus included); Hex: the digits; Cast: the type's
  // name as typed.
  std::string text;
  std::vector<std::size_t> args;   // the operands' nodes, in order
  std::size_t begin = 0, end = 0;  // the node's bytes in the input
  std::size_t column =
      0;  // the column (in characters, from 1) of its operator or its first character
};

// The nodes, each after its operands; the last is the whole expression.
struct Expression {
  std::vector<ExpressionNode> nodes;
};

// What stopped the reading of an expression.
enum class ExpressionErrorCode {
  Empty,
  ExpectedOperand,
  ExpectedOperator,
  UnexpectedCharacter,
  UnclosedParenthesis,
  UnmatchedParenthesis,
  UnknownFunction,
  ExpectedParenthesis,  // after a function's name
  ArgumentCount,
  TooDeep,  // nested deeper than MaxExpressionDepth
  TooLong,  // more than MaxOperations operations
};

struct ExpressionError {
  ExpressionErrorCode code = ExpressionErrorCode::Empty;
  std::size_t column = 0;  // in characters, from 1
  std::string found;       // the character, function name or text found there; empty at the end
  int expected = 0;        // argument_count: how many the function takes
};

// Nesting deeper than this, or more operations, is refused: a text is read and evaluated in
// time and memory bounded by these.
inline constexpr int MaxExpressionDepth = 100;
inline constexpr std::size_t MaxOperations = 1000;

// `text` in UTF-8; `mark` the decimal mark, which a number may hold. With ',' as the mark,
// fma's arguments are separated by ';' (which is accepted with any mark).
std::variant<Expression, ExpressionError> ReadExpression(std::string_view text, char32_t mark);

}  // namespace mantika
