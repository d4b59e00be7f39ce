// limits_d: the limits of double.
#include "console_programs.h"
#include "limits_demo.h"

// Runs the shared limit demo on two doubles; the first list omits byte 7 because RunLimitDemo has
// already zeroed it.
double n1, n2;

int main(int argc, char** argv) {
  runtime::AnswerStartupOptions(argc, argv, "limits_d");
  return console::RunLimitDemo<double, 8>(
      n1, n2,
      "DOUBLE:", {{6, 0x0F}, {5, 0xFF}, {4, 0xFF}, {3, 0xFF}, {2, 0xFF}, {1, 0xFF}, {0, 0xFF}},
      {{7, 0x00}, {6, 0x10}, {5, 0x00}, {4, 0x00}, {3, 0x00}, {2, 0x00}, {1, 0x00}, {0, 0x00}});
}
