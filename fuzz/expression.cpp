// The expression reader and the calculation on any bytes: a text is read into nodes that
// each come after their operands and lie inside the text, or refused at a column inside it;
// a calculation has a step per node (and the x87's store), and each operation of single,
// double and extended gives the bytes the machine's own float, double and long double give
// for the same operands, in the rounding mode the input chooses (the machine set to it; ties
// away, which no machine has, only for the steps' consistency).
#include "expression.h"

#include <cfenv>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <variant>

#include "calculation.h"
#include "fuzz_support.h"
#include "text.h"

using namespace mantika;

namespace {

std::size_t Characters(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++count) {
    char32_t c;
    if (!DecodeUtf8(text, i, c)) ++i;
  }
  return count;
}

template <class T>
ByteImage OnTheMachine(RealKind kind, Operation op, const std::vector<ByteImage>& operands) {
  T v[3] = {};
  for (std::size_t i = 0; i < operands.size(); ++i) {
    std::memcpy(&v[i], operands[i].data(), static_cast<std::size_t>(ByteSize(kind)));
  }
  volatile T x = v[0], y = v[1], z = v[2];
  T r = 0;
  switch (op) {
    case Operation::Add:
      r = x + y;
      break;
    case Operation::Subtract:
      r = x - y;
      break;
    case Operation::Multiply:
      r = x * y;
      break;
    case Operation::Divide:
      r = x / y;
      break;
    case Operation::SquareRoot:
      r = std::sqrt(static_cast<T>(x));
      break;
    case Operation::FusedMultiplyAdd:
      r = std::fma(static_cast<T>(x), static_cast<T>(y), static_cast<T>(z));
      break;
    case Operation::Convert:
      r = x;
      break;
  }
  ByteImage image{};
  std::memcpy(image.data(), &r, static_cast<std::size_t>(ByteSize(kind)));
  return image;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in{data, size};
  const std::uint8_t choice = in.Choice();
  const auto kind = KindAt(choice % RealKindCount);
  const bool x87 = choice & 0x40;
  const char32_t mark = choice & 0x80 ? U',' : U'.';
  // Bits 3 to 5: no mode (the windows' reading, to nearest), or one of the five.
  const int modeChoice = (choice >> 3) & 7;
  const std::optional<RoundingMode> mode =
      modeChoice >= 1 && modeChoice <= RoundingModeCount
          ? std::optional(static_cast<RoundingMode>(modeChoice - 1))
          : std::nullopt;
  const std::string_view text = in.Rest();

  const auto read = ReadExpression(text, mark);
  if (const ExpressionError* e = std::get_if<ExpressionError>(&read)) {
    FUZZ_CHECK(e->column >= 1 && e->column <= Characters(text) + 1);
  } else {
    const Expression& x = std::get<Expression>(read);
    FUZZ_CHECK(!x.nodes.empty());
    for (std::size_t i = 0; i < x.nodes.size(); ++i) {
      const ExpressionNode& n = x.nodes[i];
      FUZZ_CHECK(n.begin < n.end && n.end <= text.size());
      for (std::size_t arg : n.args) {
        FUZZ_CHECK(arg < i);
        FUZZ_CHECK(x.nodes[arg].begin >= n.begin && x.nodes[arg].end <= n.end);
      }
    }
  }
  // Each calculation costs at most a thousand operations: long inputs are read only.
  if (text.size() > 400 || !IsUtf8(text)) return 0;
  const auto evaluated = EvaluateExpression(text, kind, x87, mark, mode);
  const Calculation* c = std::get_if<Calculation>(&evaluated);
  // A text that reads as an expression is refused only for a number or a pattern in it.
  if (!c && std::holds_alternative<Expression>(read)) {
    const ProblemCode code = std::get<Problem>(evaluated).code;
    FUZZ_CHECK(code == ProblemCode::NotANumber || code == ProblemCode::NumberOverflow ||
               code == ProblemCode::HexLength);
  }
  // Every placeholder of the words is filled: an input without braces gets words without any
  // (an input's own brace may be quoted).
  if (!c && text.find_first_of("{}") == std::string_view::npos) {
    FUZZ_CHECK(ProblemText(std::get<Problem>(evaluated)).find_first_of("{}") == std::string::npos);
  }
  if (!c) return 0;
  const std::size_t nodes = std::get<Expression>(read).nodes.size();
  FUZZ_CHECK(c->steps.size() == nodes + (c->x87 ? 1 : 0));
  FUZZ_CHECK(c->result.image == c->steps.back().value.image);
  FUZZ_CHECK(c->mode == mode);
#if defined(__x86_64__)
  if (c->x87 || mode == RoundingMode::TiesToAway || !IsX87(kind)) return 0;
  const int direction = !mode || *mode == RoundingMode::TiesToEven ? FE_TONEAREST
                        : *mode == RoundingMode::TowardZero        ? FE_TOWARDZERO
                        : *mode == RoundingMode::TowardPositive    ? FE_UPWARD
                                                                   : FE_DOWNWARD;
  for (const CalculationStep& s : c->steps) {
    if (s.kind != CalculationStep::Operation) continue;
    std::vector<ByteImage> operands;
    for (std::size_t k : s.operands) operands.push_back(c->steps[k].value.image);
    // The machine's square root of a negative long double comes from the library, which
    // answers through the SSE unit.
    std::fesetround(direction);
    const ByteImage machine = kind == Single ? OnTheMachine<float>(kind, s.operation, operands)
                              : kind == Double
                                  ? OnTheMachine<double>(kind, s.operation, operands)
                                  : OnTheMachine<long double>(kind, s.operation, operands);
    std::fesetround(FE_TONEAREST);
    if (kind == Single || kind == Double ||
        (kind == Extended && s.operation != Operation::SquareRoot)) {
      FUZZ_CHECK(s.value.image == machine);
    }
  }
#endif
  return 0;
}
