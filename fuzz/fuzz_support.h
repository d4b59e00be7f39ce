// What the fuzz targets share: reading the input as a few choices and a rest, and a check
// that stops the run with a message when a property fails.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace mantika::fuzz {

struct Input {
  const std::uint8_t* data;
  std::size_t size;
  // The next byte, or 0 when the input is used up.
  std::uint8_t Choice() {
    if (size == 0) return 0;
    --size;
    return *data++;
  }
  std::string_view Rest() const { return {reinterpret_cast<const char*>(data), size}; }
};

#define FUZZ_CHECK(condition)                                                    \
  do {                                                                           \
    if (!(condition)) {                                                          \
      std::fprintf(stderr, "%s:%d: %s does not hold\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                              \
    }                                                                            \
  } while (false)

}  // namespace mantika::fuzz
