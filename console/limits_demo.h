// The family of limit demos: the smallest and largest denormalized and the smallest
// normalized value of one real type, built byte by byte, compared, and their difference.
#pragma once

#include <initializer_list>
#include <utility>

#include "console_io.h"

namespace console {

// (byte number, value) writes, made in the order given.
using ByteWrites = std::initializer_list<std::pair<int, unsigned char>>;

template <typename T, int Width>
int RunLimitDemo(T& n1, T& n2, const char* title, ByteWrites largestDenormal,
                 ByteWrites smallestNormal) {
  using mantika::ToExtended;
  auto* bytes1 = reinterpret_cast<unsigned char*>(&n1);
  auto* bytes2 = reinterpret_cast<unsigned char*>(&n2);
  Start(LineEnd::CarriageReturn, Report::ThroughStandardOutput);

  WriteText(title);
  WriteLineEnd();
  CheckIo();

  for (int k = Width - 1; k >= 1; --k) bytes1[k] = 0x00;
  bytes1[0] = 0x01;
  WriteText("min denormalized: ");
  WriteReal(ToExtended(n1));
  WriteLineEnd();
  CheckIo();

  for (const auto& [k, value] : largestDenormal) bytes1[k] = value;
  WriteText("max denormalized: ");
  WriteReal(ToExtended(n1));
  WriteLineEnd();
  CheckIo();

  for (const auto& [k, value] : smallestNormal) bytes2[k] = value;
  WriteText("min normalized:   ");
  WriteReal(ToExtended(n2));
  WriteLineEnd();
  CheckIo();

  // Both tests, each on its own, on the values widened to extended.
  if (ToExtended(n1) == ToExtended(n2)) {
    WriteText("n1=n2, ");
    EndWrite();
    CheckIo();
  }
  if (ToExtended(n1) < ToExtended(n2)) {
    WriteText("n1<n2, ");
    EndWrite();
    CheckIo();
  }
  WriteText("dn=");
  WriteReal(ToExtended(n2) - ToExtended(n1));
  WriteLineEnd();
  CheckIo();

  WaitForLine();
  CheckIo();
  return EndProgram();
}

}  // namespace console
