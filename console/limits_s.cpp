// limits_s: the limits of single.
#include "console_programs.h"
#include "limits_demo.h"

// Runs the shared limit demo on two floats; the second list writes byte 2 twice, and 0x80 must
// come last.
float n1, n2;

int main(int argc, char** argv) {
  runtime::AnswerStartupOptions(argc, argv, "limits_s");
  return console::RunLimitDemo<float, 4>(n1, n2, "SINGLE:", {{2, 0x7F}, {1, 0xFF}, {0, 0xFF}},
                                         {{3, 0x00}, {2, 0x00}, {1, 0x00}, {0, 0x00}, {2, 0x80}});
}
