// mantissa: the lowest set bit of 0.75 as single and double and of 0.5 as extended.
#include <cstdint>
#include <cstring>

#include "console_io.h"
#include "console_programs.h"

using namespace console;

float singleValue;
double doubleValue;
mantika::ExtendedReal extendedValue;
std::uint64_t mask;

namespace {

// Doubles the mask until it meets a set bit; never past the mask's width.
template <typename Mask>
int LowestSetBit(Mask bits, Mask& m) {
  int bit = 0;
  for (m = 1; (bits & m) == 0 && bit < static_cast<int>(8 * sizeof(Mask)) - 1; m <<= 1) ++bit;
  return bit;
}

void WriteBitLine(const char* label, int bit) {
  WriteText(label);
  WriteInteger(bit);
  WriteLineEnd();
  CheckIo();
}

}  // namespace

int main(int argc, char** argv) {
  runtime::AnswerStartupOptions(argc, argv, "mantissa");
  Start(LineEnd::CarriageReturn, Report::ThroughStandardOutput);

  singleValue = 0.75f;
  std::uint32_t singleBits;
  std::memcpy(&singleBits, &singleValue, sizeof singleBits);
  std::uint32_t singleMask;
  WriteBitLine("single: bit N ", LowestSetBit(singleBits, singleMask));

  doubleValue = 0.75;
  std::uint64_t doubleBits;
  std::memcpy(&doubleBits, &doubleValue, sizeof doubleBits);
  WriteBitLine("double: bit N ", LowestSetBit(doubleBits, mask));

  extendedValue = mantika::ExtendedFromDouble(0.5);
  std::uint64_t significand;  // bytes 0 to 7; the sign and exponent word is not scanned
  std::memcpy(&significand, &extendedValue, sizeof significand);
  WriteBitLine("extended: bit N ", LowestSetBit(significand, mask));

  WaitForLine();
  CheckIo();
  return EndProgram();
}
