// Any bytes as an error line may show them, safe on a terminal and in a page.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mantika {

// Control characters and bytes that are no UTF-8 escaped as \xHH, and no more than `shown`
// characters (0: all), with "…" after a cut.
std::string EscapedText(std::string_view bytes, std::size_t shown);

// An input as a problem quotes it: its first 40 characters.
inline std::string QuotedInput(std::string_view bytes) { return EscapedText(bytes, 40); }

}  // namespace mantika
