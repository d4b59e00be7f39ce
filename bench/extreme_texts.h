// Decimal texts at the ends of the extended range, as a user types them into a window (the
// comma is the mark): the largest finite value, the smallest denormal, the smallest normal,
// and a number just below 10^4932.
#pragma once

namespace mantika {

inline const char* const ExtremeTexts[] = {
    "1,18973149535723176502E+4932", "-3,64519953188247460253E-4951", "3,36210314311209350626E-4932",
    "9,99999999999999999999E+4931"};

}  // namespace mantika
