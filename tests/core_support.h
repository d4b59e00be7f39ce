// Helpers shared by the core tests: hex byte literals and a clean start.
#pragma once

#include <gtest/gtest.h>

#include <random>
#include <span>
#include <string>
#include <vector>

#include "hex_codec.h"
#include "real_format.h"
#include "text.h"
#include "type_names.h"

namespace mantika::test {

// A text of printable ASCII below `longest` bytes with one of `pieces` (characters, broken
// sequences, control characters) in place of about one character in `every`.
inline std::string RandomText(std::mt19937_64& random, std::span<const char* const> pieces,
                              std::size_t longest, unsigned every) {
  std::string text;
  const std::size_t length = random() % longest;
  while (text.size() < length) {
    if (random() % every == 0) {
      text += pieces[random() % pieces.size()];
    } else {
      text += static_cast<char>(0x20 + random() % 0x5F);
    }
  }
  return text;
}

// "40 00 80 00 ..." (most significant byte first) as a byte image.
inline ByteImage Bytes(const std::string& hex) {
  std::vector<std::uint8_t> msbFirst;
  for (std::size_t i = 0; i < hex.size();) {
    if (hex[i] == ' ') {
      ++i;
      continue;
    }
    msbFirst.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    i += 2;
  }
  ByteImage image{};
  for (std::size_t i = 0; i < msbFirst.size(); ++i) image[msbFirst.size() - 1 - i] = msbFirst[i];
  return image;
}

// The hex byte text of the first size bytes, as the window writes it but without the final
// blank.
inline std::string Hex(const ByteImage& image, int size) {
  std::string text = ToUtf8(ImageToHexText(size == 4   ? Single
                                           : size == 8 ? Double
                                                       : Extended,
                                           image));
  text.pop_back();
  return text;
}

inline RealKind KindNamed(const std::string& name) {
  if (const std::optional<RealKind> kind = ReadKind(name).kind) return *kind;
  ADD_FAILURE() << "no type " << name;
  return Single;
}

// Ten random bytes.
inline ByteImage RandomImage(std::mt19937_64& random) {
  ByteImage image{};
  for (auto& b : image) b = static_cast<std::uint8_t>(random());
  return image;
}

}  // namespace mantika::test
