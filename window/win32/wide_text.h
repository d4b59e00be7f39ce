// The layer's texts as the Windows API's UTF-16 and back.
#pragma once

#include <string>

#include "text.h"

namespace mantika {

std::wstring ToWide(const Text& text);
// An unpaired surrogate becomes U+FFFD.
Text FromWide(std::wstring_view wide);

}  // namespace mantika
