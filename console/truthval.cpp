// truthval: the stored numbers of true in a one-byte and a four-byte boolean.
#include <cstdint>
#include <cstring>

#include "console_io.h"
#include "console_programs.h"

using namespace console;

std::uint8_t b;    // a one-byte boolean: true is 1
std::uint32_t lb;  // a four-byte boolean: true has all bits set

int main(int argc, char** argv) {
  runtime::AnswerStartupOptions(argc, argv, "truthval");
  Start(LineEnd::LineFeed, Report::OnStandardError);

  b = 1;
  WriteText("boolean  ");
  WriteBoolean(b != 0);
  WriteText(" ==> ");
  WriteInteger(b);
  WriteLineEnd();
  CheckIo();

  lb = 0xFFFFFFFFu;
  WriteText("longbool ");
  WriteBoolean(lb != 0);
  WriteText(" ==> ");
  std::int32_t stored;
  std::memcpy(&stored, &lb, sizeof stored);
  WriteInteger(stored);
  WriteLineEnd();
  CheckIo();

  WaitForLine();
  CheckIo();
  return EndProgram();
}
