/*
 * Builds the number digit by digit, giving none at the first character or width that does not fit.
 */
#include "whole_number.h"

#include <cassert>

namespace mantika {

std::optional<unsigned __int128> ReadWholeNumber(std::string_view digits, int base, int maxBits) {
  assert((base == 2 || base == 10 || base == 16) && maxBits >= 0 && maxBits <= 124);
  if (digits.empty() || digits.size() > 40) return std::nullopt;
  unsigned __int128 value = 0;
  for (const char c : digits) {
    const int d = c >= '0' && c <= '9'   ? c - '0'
                  : c >= 'a' && c <= 'f' ? c - 'a' + 10
                  : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                         : 99;
    if (d >= base) return std::nullopt;
    value = value * static_cast<unsigned>(base) + static_cast<unsigned>(d);
    // Tested after each digit: value stays below 2^124, so the next step, at most value * 16 + 15,
    // cannot wrap 128 bits.
    if (value >> maxBits) return std::nullopt;
  }
  return value;
}

}  // namespace mantika
