// What a screen reader meets in a window: its containers list their children in the order
// the eye reads them (top to bottom, left to right), and only those that say something.
// Captions whose words a value's name already carries, colour bars and empty labels are
// decoration and are not read.
#pragma once

#include <QAccessible>
#include <vector>

#include "text.h"

class QWidget;

namespace mantika {

// The children of `container` as a screen reader is to meet them, in this order; a child not
// in the list is decoration. The container reads as a window when it is one, else as a
// group named `name`. A label without text is passed over.
void SetReadingOrder(QWidget* container, std::vector<QWidget*> children, const Text& name = U"");

// What a widget is to a screen reader, where Qt would call it a plain area (a filler): a
// drawn lamp is a graphic.
void SetAccessibleRole(QWidget* widget, QAccessible::Role role);

// Makes the reading orders and roles known to Qt's accessibility (once per program, before any
// window is shown).
void InstallReadingOrder();

}  // namespace mantika
