/*
 * Builds the decimal box's start text and hint around the decimal mark passed in.
 */
#include "decimal_box_texts.h"

namespace mantika {

Text StartDecimalText(char32_t decimalMark) { return Text(U"2") + decimalMark + U"0"; }

Text DecimalBoxHint(char32_t decimalMark) {
  // The words stand in the accusative, as the verb before them needs.
  const Text mark = decimalMark == U','   ? Text(U"запятую")
                    : decimalMark == U'.' ? Text(U"точку")
                                          : Text(U"\"") + decimalMark + U"\"";
  return U"десятичное число (используйте " + mark + U"!!!)";
}

}  // namespace mantika
