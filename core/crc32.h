// CRC-32 as ZIP and many formats have it (the reflected polynomial 0xEDB88320): a check that
// bytes arrived whole, not a seal against forgery.
#pragma once

#include <cstdint>
#include <string_view>

namespace mantika {

std::uint32_t Crc32(std::string_view bytes);

}  // namespace mantika
