/*
 * Builds the F1 help as one string: program name and version, then how to fill each box, the keys
 * and the related commands.
 */
#include "help_text.h"

namespace mantika {

Text WindowHelpText(const Text& program, char32_t decimalMark) {
  // A string of one character, put in twice below: with a comma the example reads -1,5E-3, so it
  // can be typed as shown.
  const Text mark(1, decimalMark);
  return program + U" " + FromUtf8(MANTIKA_VERSION) +
         U"\n\n"
         U"Десятичное число: цифры с разделителем «" +
         mark + U"», знак и, если нужно, порядок после E (например, -1" + mark +
         U"5E-3). Enter в этом поле или кнопка «получить внутреннее представление» даёт байты "
         U"выбранного типа.\n\n"
         U"Байты: шестнадцатеричные цифры, старший байт первым, пробелы не важны. Enter в этом "
         U"поле или кнопка «преобразовать в десятичное число» читает их обратно; если длина не "
         U"та, окно спросит, дополнить нулями или укоротить.\n\n"
         U"Клавиши: Tab — между полями и выбором типа, стрелки — тип числа, Enter — "
         U"преобразовать, F1 — эта справка.\n\n"
         U"Точное значение байтов, соседние числа, ulp и перевод вручную по шагам: mantika "
         U"inspect и mantika explain (man mantika).";
}

}  // namespace mantika
