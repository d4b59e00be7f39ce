// intbytes: the largest 32-bit signed integer and its bytes in memory order.
#include <cstdint>

#include "console_io.h"
#include "console_programs.h"

using namespace console;

std::int32_t value;

int main(int argc, char** argv) {
  runtime::AnswerStartupOptions(argc, argv, "intbytes");
  Start(LineEnd::CarriageReturn, Report::ThroughStandardOutput);
  value = 2147483647;
  WriteInteger(value);
  WriteLineEnd();
  CheckIo();
  const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
  for (int k = 0; k < 4; ++k) {
    WriteInteger(bytes[k], 4);
    EndWrite();
    CheckIo();
  }
  WaitForLine();
  CheckIo();
  return EndProgram();
}
