// What F1 shows in a window: what the boxes take, the decimal mark, the keys, where the
// command line goes further, and the version.
#pragma once

#include "text.h"

namespace mantika {

Text WindowHelpText(const Text& program, char32_t decimalMark);

}  // namespace mantika
