#include "zip_archive.h"

#include <cassert>
#include <cstdint>

#include "crc32.h"

namespace mantika {

namespace {

// Little-endian fields.
void Put16(std::string& out, std::uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// The fields a local header and a central one share: version needed 2.0, flags (bit 11: the
// name is UTF-8), stored, a fixed time (1 January 2000), CRC and sizes, the name's length.
void Common(std::string& out, const ArchivedFile& f, std::uint32_t crc) {
  Put16(out, 20);
  Put16(out, 0x0800);
  Put16(out, 0);
  Put16(out, 0);                            // 00:00:00
  Put16(out, (20u << 9) | (1u << 5) | 1u);  // 2000-01-01
  Put32(out, crc);
  Put32(out, static_cast<std::uint32_t>(f.bytes.size()));
  Put32(out, static_cast<std::uint32_t>(f.bytes.size()));
  Put16(out, static_cast<std::uint32_t>(f.name.size()));
  Put16(out, 0);  // no extra field
}

}  // namespace

std::string ZipArchive(const std::vector<ArchivedFile>& files) {
  // Small archives only: no ZIP64.
  assert(files.size() < 0xFFFF);
  std::string out, central;
  for (const ArchivedFile& f : files) {
    assert(f.bytes.size() < 0xFFFFFFFFu && out.size() < 0xFFFFFFFFu);
    const std::uint32_t crc = Crc32(f.bytes);
    const auto offset = static_cast<std::uint32_t>(out.size());
    Put32(out, 0x04034B50);
    Common(out, f, crc);
    out += f.name;
    out += f.bytes;
    Put32(central, 0x02014B50);
    Put16(central, 20);  // made by: version 2.0
    Common(central, f, crc);
    Put16(central, 0);  // no comment
    Put16(central, 0);  // disk 0
    Put16(central, 0);  // internal attributes
    Put32(central, 0);  // external attributes
    Put32(central, offset);
    central += f.name;
  }
  const auto centralOffset = static_cast<std::uint32_t>(out.size());
  out += central;
  Put32(out, 0x06054B50);
  Put16(out, 0);
  Put16(out, 0);
  Put16(out, static_cast<std::uint32_t>(files.size()));
  Put16(out, static_cast<std::uint32_t>(files.size()));
  Put32(out, static_cast<std::uint32_t>(central.size()));
  Put32(out, centralOffset);
  Put16(out, 0);
  return out;
}

}  // namespace mantika
