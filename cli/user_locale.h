// The user's locale as mantika takes its defaults from it: the decimal separator and the
// language. From Qt where the windows are (so both agree), else from the system.
#pragma once

#include <string>

namespace mantika {

struct UserLocale {
  std::u32string decimalSeparator;
  std::string language;  // ISO 639, "ru"
};

UserLocale SystemLocale();

}  // namespace mantika
