// The layer's texts as Qt's and back.
#pragma once

#include <QString>

#include "text.h"

namespace mantika {

inline QString ToQString(const Text& text) { return QString::fromStdU32String(text); }
inline Text FromQString(const QString& text) { return text.toStdU32String(); }

}  // namespace mantika
