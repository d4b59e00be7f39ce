// limits_e: the limits of extended.
#include "console_programs.h"
#include "limits_demo.h"

// Runs the shared limit demo on two extended values; the first list relies on bytes 8 and 9 being
// zero already, the second clears all ten before setting 8 and 7.
mantika::ExtendedReal n1, n2;

int main(int argc, char** argv) {
  runtime::AnswerStartupOptions(argc, argv, "limits_e");
  return console::RunLimitDemo<mantika::ExtendedReal, 10>(
      n1, n2, "EXTENDED:",
      {{7, 0x7F}, {6, 0xFF}, {5, 0xFF}, {4, 0xFF}, {3, 0xFF}, {2, 0xFF}, {1, 0xFF}, {0, 0xFF}},
      {{9, 0x00},
       {8, 0x00},
       {7, 0x00},
       {6, 0x00},
       {5, 0x00},
       {4, 0x00},
       {3, 0x00},
       {2, 0x00},
       {1, 0x00},
       {0, 0x00},
       {8, 0x01},
       {7, 0x80}});
}
