// The title every box of a window program carries, made from the program's file name.
#pragma once

#include "text.h"

namespace mantika {

// The file name without directory and without everything from its first period on; every
// letter after the first in lower case, the first as it is.
Text ProgramTitle(const Text& programPath);

}  // namespace mantika
