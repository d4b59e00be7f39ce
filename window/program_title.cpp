#include "program_title.h"

namespace mantika {

namespace {

// Lower case for the letters a file name of these programs can have: Latin and the
// Cyrillic of the Windows-1251 code page.
char32_t LowerCase(char32_t ch) {
  if (ch >= U'A' && ch <= U'Z') return ch + 0x20;
  if (ch >= U'\u0410' && ch <= U'\u042F') return ch + 0x20;
  if (ch >= U'\u0400' && ch <= U'\u040F') return ch + 0x50;
  return ch;
}

}  // namespace

Text ProgramTitle(const Text& programPath) {
  const std::size_t slash = programPath.find_last_of(U'/');
  Text name = slash == Text::npos ? programPath : programPath.substr(slash + 1);
  name = name.substr(0, name.find(U'.'));
  for (std::size_t i = 1; i < name.size(); ++i) name[i] = LowerCase(name[i]);
  return name;
}

}  // namespace mantika
