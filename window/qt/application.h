// Starting a window program: the application object, the one form, the message loop.
#pragma once

#include <QTranslator>
#include <functional>

#include "window_frame.h"

namespace mantika {

// Qt's own translations for the locale (its standard buttons' words), from Debian's
// qt6-translations-l10n; false where there are none, and Qt's English stays.
bool LoadQtTranslations(QTranslator& translator);

// Returns the program's exit code. Without any display it says so in one line and gives 1.
// --version and --help (the one paragraph given) are answered on standard output without a
// window; every other argument is left to Qt, as its own options are.
int RunWindowProgram(int argc, char** argv, const char* help,
                     const std::function<TWindow*()>& createForm);

}  // namespace mantika
