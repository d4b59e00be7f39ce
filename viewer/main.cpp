// Mantika_mini: the converter with the analysis panel.
#include "Unit1.h"
#include "application.h"

// The form is passed as a function that creates it, not as a finished object, because Qt allows no
// widget before the application object exists.
int main(int argc, char** argv) {
  return mantika::RunWindowProgram(
      argc, argv,
      "Mantika_mini converts a decimal number to the bytes of its single, double or extended "
      "representation and back, and takes the bytes apart in an analysis panel: sign, "
      "exponent and mantissa fields, the true exponent, the binary mantissa and the class of "
      "the value. Enter in an edit box converts.",
      [] { return new mantika::mini::TForm1(); });
}
