// What a screen reader meets in a window. On the Windows API the standard controls say it
// themselves: their names (a button's window text, a label's text, the annotated name of an
// edit box) in the order of the window's controls; a reading order and a group's name of its
// own are not given to them, and the call only keeps the forms alike on both layers.
#pragma once

#include <vector>

#include "components.h"
#include "text.h"

namespace mantika {

inline void SetReadingOrder(TWidget* /*container*/, const std::vector<TWidget*>& /*children*/,
                            const Text& /*name*/ = U"") {}

}  // namespace mantika
