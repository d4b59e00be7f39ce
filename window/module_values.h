// The module variables through which every converted value passes. Each program has its
// own; they are zero at start and keep their bytes for the whole run.
#pragma once

#include "extended_real.h"
#include "real_format.h"

namespace mantika {

extern float SingleValue;
extern double DoubleValue;
extern ExtendedReal ExtendedValue;
extern bool HexError;

// Zeroes the variables as at program start.
void ResetModuleValues();

// Stores an extended value into the variable of the kind, rounding to single or double.
// A value too large for the type raises EOverflow and leaves the variable as it was.
void StoreValue(RealKind kind, ExtendedReal value);

// The byte-size bytes of the variable of the kind, in memory order.
ByteImage ValueImage(RealKind kind);

// Writes one byte of the variable of the kind at a memory position.
void WriteValueByte(RealKind kind, int position, std::uint8_t byte);

}  // namespace mantika
