// Texts of the window programs: one element is one Unicode code point, so a character
// the user typed or pasted counts once whatever its encoding.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mantika {

using Text = std::u32string;

// Decodes the code point at byte i and moves i past it; false (i unchanged) for an invalid
// sequence. i < s.size().
bool DecodeUtf8(std::string_view s, std::size_t& i, char32_t& cp);
bool IsUtf8(std::string_view s);
// Decodes UTF-8; gives false (and leaves out nothing silently) on an invalid sequence.
bool FromUtf8(std::string_view utf8, Text& out);
// For literals and texts known to be valid UTF-8; invalid sequences become U+FFFD.
Text FromUtf8(std::string_view utf8);
std::string ToUtf8(const Text& text);
// Writes the UTF-8 bytes of one code point (U+FFFD for a surrogate or a value past
// U+10FFFF) and gives their count, 1 to 4.
int EncodeUtf8(char32_t cp, char out[4]);
// The text with A to Z as a to z, every other byte as it stands: names and options, which
// are ASCII.
std::string AsciiLower(std::string_view text);

// The lines of a text split at each line feed (as many as its line feeds and one more).
std::vector<std::string> SplitLines(std::string_view text);

}  // namespace mantika
