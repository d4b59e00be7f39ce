/*
 * Holds one variable for each of the windows' three kinds and gives access to its bytes. Storing,
 * copying out and writing single bytes all find the variable through VariableBytes, so they work
 * on the same memory.
 */
#include "module_values.h"

#include <cassert>
#include <cstring>

#include "errors.h"
#include "widening.h"

namespace mantika {

float SingleValue = 0;
double DoubleValue = 0;
ExtendedReal ExtendedValue{};
bool HexError = false;

namespace {

unsigned char* VariableBytes(RealKind kind) {
  assert(IsX87(kind));  // the windows' types
  if (kind == Single) return reinterpret_cast<unsigned char*>(&SingleValue);
  // Whatever is neither Single nor Double ends at ExtendedValue, hence the assert above.
  if (kind == Double) return reinterpret_cast<unsigned char*>(&DoubleValue);
  return reinterpret_cast<unsigned char*>(&ExtendedValue);
}

}  // namespace

void ResetModuleValues() {
  SingleValue = 0;
  DoubleValue = 0;
  ExtendedValue = ExtendedReal{};
  HexError = false;
}

void StoreValue(RealKind kind, ExtendedReal value) {
  if (OverflowsKind(kind, value)) throw EOverflow();
  std::memcpy(VariableBytes(kind), NarrowToImage(kind, value).data(), ByteSize(kind));
}

ByteImage ValueImage(RealKind kind) {
  // Bytes past the kind's size stay zero.
  ByteImage image{};
  std::memcpy(image.data(), VariableBytes(kind), ByteSize(kind));
  return image;
}

void WriteValueByte(RealKind kind, int position, std::uint8_t byte) {
  // The position is not checked: it must lie from 0 to ByteSize(kind) - 1.
  VariableBytes(kind)[position] = byte;
}

}  // namespace mantika
