// Mantika_micro: the compact converter.
#include "Unit1.h"
#include "application.h"

int main(int argc, char** argv) {
  return mantika::RunWindowProgram(argc, argv, [] { return new mantika::TForm1(); });
}
