/*
 * Holds one variable for each real type, plus the hex error flag, as state shared by the
 * conversions. Values enter either whole through StoreValue, which checks the range, or byte by
 * byte through WriteValueByte, which checks nothing. They leave as raw bytes or widened to
 * extended.
 */
#include "module_values.h"

#include <cmath>
#include <cstring>

#include "errors.h"
#include "real_bits.h"

namespace mantika {

float SingleValue = 0;
double DoubleValue = 0;
long double ExtendedValue = 0;
bool HexError = false;

namespace {

unsigned char* VariableBytes(RealKind kind) {
  switch (kind) {
    case Single:
      return reinterpret_cast<unsigned char*>(&SingleValue);
    case Double:
      return reinterpret_cast<unsigned char*>(&DoubleValue);
    case Extended:
      break;
  }
  return reinterpret_cast<unsigned char*>(&ExtendedValue);
}

// A signalling NaN of single or double: exponent all ones, fraction not zero, its highest
// bit clear.
template <typename Bits>
bool IsSignallingNaN(Bits bits, int mantissaBits, int exponentBits) {
  // For single, with 23 fraction bits, the quiet bit is 0x400000: 7F800001 is signalling, 7FC00000
  // is quiet, and 7F800000 is infinity because its fraction is zero.
  const Bits fraction = bits & ((Bits{1} << mantissaBits) - 1);
  const Bits exponent = (bits >> mantissaBits) & ((Bits{1} << exponentBits) - 1);
  const Bits quietBit = Bits{1} << (mantissaBits - 1);
  return exponent == (Bits{1} << exponentBits) - 1 && fraction != 0 && (fraction & quietBit) == 0;
}

}  // namespace

void ResetModuleValues() {
  std::memset(&SingleValue, 0, sizeof SingleValue);
  std::memset(&DoubleValue, 0, sizeof DoubleValue);
  // Clears the whole object, including any padding beyond the value's own bytes.
  std::memset(&ExtendedValue, 0, sizeof ExtendedValue);
  HexError = false;
}

void StoreValue(RealKind kind, long double value) {
  switch (kind) {
    case Single: {
      const float rounded = static_cast<float>(value);
      // A finite value that rounds to infinity is an overflow, such as 1e39 for single; an
      // infinity given as such is stored. The throw comes before the assignment, so the old value
      // survives.
      if (std::isinf(rounded) && !std::isinf(value)) throw EOverflow();
      SingleValue = rounded;
      return;
    }
    case Double: {
      const double rounded = static_cast<double>(value);
      if (std::isinf(rounded) && !std::isinf(value)) throw EOverflow();
      DoubleValue = rounded;
      return;
    }
    case Extended:
      ExtendedValue = value;
      return;
  }
}

ByteImage ValueImage(RealKind kind) {
  // Bytes past the type's size stay zero.
  ByteImage image{};
  std::memcpy(image.data(), VariableBytes(kind), ByteSize(kind));
  return image;
}

void WriteValueByte(RealKind kind, int position, std::uint8_t byte) {
  VariableBytes(kind)[position] = byte;
}

ByteImage WidenedValue(RealKind kind) {
  switch (kind) {
    case Single: {
      std::uint32_t bits;
      std::memcpy(&bits, &SingleValue, sizeof bits);
      // Tested on the bits before the cast, since converting a signalling NaN may turn it into a
      // quiet one and hide it.
      if (IsSignallingNaN(bits, MantissaBits(Single), ExponentBits(Single))) throw EInvalidOp();
      return ExtendedImage(static_cast<long double>(SingleValue));
    }
    case Double: {
      std::uint64_t bits;
      std::memcpy(&bits, &DoubleValue, sizeof bits);
      if (IsSignallingNaN(bits, MantissaBits(Double), ExponentBits(Double))) throw EInvalidOp();
      return ExtendedImage(static_cast<long double>(DoubleValue));
    }
    case Extended:
      break;
  }
  return ValueImage(Extended);
}

}  // namespace mantika
