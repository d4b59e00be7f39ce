// Texts of the window programs: one element is one Unicode code point, so a character
// the user typed or pasted counts once whatever its encoding.
#pragma once

#include <string>
#include <string_view>

namespace mantika {

using Text = std::u32string;

// Decodes UTF-8; gives false (and leaves out nothing silently) on an invalid sequence.
bool FromUtf8(std::string_view utf8, Text& out);
// For literals and texts known to be valid UTF-8; invalid sequences become U+FFFD.
Text FromUtf8(std::string_view utf8);
std::string ToUtf8(const Text& text);

}  // namespace mantika
