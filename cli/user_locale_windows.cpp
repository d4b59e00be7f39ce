#include <windows.h>

#include "user_locale.h"

namespace mantika {

namespace {

// One of the user's locale settings; empty when the system does not give it.
std::wstring Setting(LCTYPE type) {
  wchar_t value[LOCALE_NAME_MAX_LENGTH];
  const int n = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, value, LOCALE_NAME_MAX_LENGTH);
  return n > 1 ? std::wstring(value, static_cast<std::size_t>(n - 1)) : std::wstring();
}

}  // namespace

UserLocale SystemLocale() {
  UserLocale locale;
  // The separator is one character of the Basic Multilingual Plane in every locale Windows
  // knows; surrogates are not combined.
  for (const wchar_t c : Setting(LOCALE_SDECIMAL)) locale.decimalSeparator += char32_t(c);
  for (const wchar_t c : Setting(LOCALE_SISO639LANGNAME)) locale.language += char(c);
  return locale;
}

}  // namespace mantika
