// A ZIP archive of whole files, each stored as it is (no compression: the files are small
// text), with its CRC-32, as any unzip and any learning platform reads it.
#pragma once

#include <string>
#include <vector>

namespace mantika {

struct ArchivedFile {
  std::string name;  // a path inside the archive, "/" between folders
  std::string bytes;
};

std::string ZipArchive(const std::vector<ArchivedFile>& files);

}  // namespace mantika
