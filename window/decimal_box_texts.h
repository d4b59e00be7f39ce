// What the mini window's decimal box starts with and its hint, in the decimal mark in force:
// a window must accept its own start text, and the hint must name the mark it reads.
#pragma once

#include "text.h"

namespace mantika {

// "2,0" where the mark is a comma, "2.0" where it is a point.
Text StartDecimalText(char32_t decimalMark);

// "десятичное число (используйте запятую!!!)" for a comma, the point or the mark itself named
// for any other.
Text DecimalBoxHint(char32_t decimalMark);

}  // namespace mantika
