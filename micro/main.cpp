// Mantika_micro: the compact converter.
#include "Unit1.h"
#include "application.h"

// The form is passed as a factory, so it is not built until RunWindowProgram calls it.
int main(int argc, char** argv) {
  return mantika::RunWindowProgram(
      argc, argv,
      "Mantika_micro converts a decimal number to the hex bytes of its single, double or "
      "extended representation and back. Enter in an edit box converts.",
      [] { return new mantika::micro::TForm1(); });
}
