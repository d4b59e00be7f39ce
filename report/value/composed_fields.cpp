/*
 * Reads four blank-separated fields, sign, exponent, integer bit and fraction, into the fields of
 * a real type, or returns a problem naming the first one that fails. Each is read in its own base
 * and held to the width the type gives it.
 */
#include "composed_fields.h"

#include <cstdint>
#include <optional>
#include <string>

#include "whole_number.h"

namespace mantika {

std::variant<RealFields, Problem> ComposeFields(RealKind kind, std::string_view input,
                                                bool unbiased) {
  std::string_view parts[4];
  for (std::string_view& part : parts) {
    // With no blank left, the part takes all that remains and later parts come out empty. Two
    // blanks in a row also give an empty part.
    const std::size_t blank = input.find(' ');
    part = input.substr(0, blank);
    input = blank == std::string_view::npos ? std::string_view() : input.substr(blank + 1);
  }
  const auto number = ReadWholeNumber;
  const std::optional<U128> sign = number(parts[0], 2, 1);
  std::optional<U128> exponent;
  if (unbiased) {
    // The minus is cut off first because the number reader yields an unsigned magnitude.
    const bool negative = parts[1].starts_with('-');
    const std::optional<U128> magnitude = number(parts[1].substr(negative ? 1 : 0), 10, 32);
    if (magnitude) {
      // With a bias of 127, -3 gives field 124, while -128 gives -1 and is refused. Magnitudes are
      // read as 32 bits at most, so the 64-bit sum cannot overflow.
      const std::int64_t field = Bias(kind) + (negative ? -static_cast<std::int64_t>(*magnitude)
                                                        : static_cast<std::int64_t>(*magnitude));
      if (field >= 0 && field <= AllOnesExponent(kind)) exponent = static_cast<U128>(field);
    }
  } else {
    exponent = number(parts[1], 10, ExponentBits(kind));
  }
  // A type with a hidden bit stores no integer bit, so its width here is 0.
  const std::optional<U128> integer = number(parts[2], 2, HasHiddenBit(kind) ? 0 : 1);
  const std::optional<U128> fraction = number(parts[3], 16, FractionBits(kind));
  const char* wrong = !sign       ? "sign"
                      : !exponent ? "exponent"
                      : !integer  ? "integer"
                      : !fraction ? "fraction"
                                  : nullptr;
  if (wrong) {
    return Problem{ProblemCode::FieldRange,
                   {{"field", std::string(wrong)},
                    {"exponent_bits", std::int64_t{ExponentBits(kind)}},
                    {"fraction_bits", std::int64_t{FractionBits(kind)}},
                    {"unbiased", unbiased}},
                   kind};
  }
  // All four values are present here, since a missing one has already returned above.
  return RealFields{*sign != 0, static_cast<std::uint32_t>(*exponent), *fraction, *integer != 0};
}

}  // namespace mantika
