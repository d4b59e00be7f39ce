/*
 * Builds UserLocale from Qt's system locale: its decimal point and its language's code.
 */
#include <QLocale>

#include "user_locale.h"

namespace mantika {

UserLocale SystemLocale() {
  const QLocale system = QLocale::system();
  return {system.decimalPoint().toStdU32String(),
          QLocale::languageToCode(system.language()).toStdString()};
}

}  // namespace mantika
