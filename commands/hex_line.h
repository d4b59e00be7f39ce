// What the command line needs of a hex byte text given as UTF-8, without holding all of it:
// the first blank-free characters, how many there are, and the first that is no hex digit.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "text.h"

namespace mantika {

struct HexLine {
  Text head;                         // the first blank-free characters, at most the limit asked for
  std::size_t count = 0;             // every blank-free character
  std::optional<char32_t> firstBad;  // the first character that is no hex digit
};

// Gives nothing for text that is not valid UTF-8.
std::optional<HexLine> ReadHexLine(std::string_view utf8, std::size_t headLimit);

}  // namespace mantika
