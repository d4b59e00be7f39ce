// For every finite value of each type: the window's decimal text read back lies within the
// precision its 15 digits carry; the exact value, read correctly rounded, and the shortest
// text, read as the windows read, give the same bytes again.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "decimal_text.h"
#include "fuzz_support.h"
#include "value_report.h"
#include "real_bits.h"
#include "widening.h"

using namespace mantika;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in{data, size};
  const auto kind = KindAt(in.Choice() % X87KindCount);
  ByteImage image{};
  for (std::size_t i = 0; i < static_cast<std::size_t>(ByteSize(kind)) && i < in.size; ++i) {
    image[i] = in.data[i];
  }
  const Inspection inspection = InspectImage(kind, image, U',');
  if (!inspection.exact || inspection.valueClass == RealClass::Infinity ||
      inspection.valueClass == RealClass::QuietNaN ||
      inspection.valueClass == RealClass::SignallingNaN ||
      inspection.valueClass == RealClass::PseudoDenormal) {
    return 0;
  }
  const ExtendedReal value = ExtendedFromImage(WidenImage(kind, image));
  // Extended patterns with exponent field 0 are written as "0" by the windows.
  if (!(kind == Extended && inspection.fields.exponentField == 0)) {
    const std::optional<ExtendedReal> back = ReadDecimalText(ToUtf8(*inspection.windowText), U',');
    FUZZ_CHECK(back.has_value());
    FUZZ_CHECK(Abs(*back - value) <= Abs(value) * ExtendedFromDouble(1e-14));
  }
  const char* exact = inspection.exact->c_str();
  const ByteImage read =
      kind == Single   ? NarrowToImage(Single, ToExtended(std::strtof(exact, nullptr)))
      : kind == Double ? NarrowToImage(Double, ToExtended(std::strtod(exact, nullptr)))
                       : ExtendedImage(std::strtold(exact, nullptr));
  FUZZ_CHECK(std::memcmp(read.data(), image.data(), ByteSize(kind)) == 0);
  if (inspection.shortest) {
    const std::optional<ExtendedReal> v = ReadDecimalText(ToUtf8(*inspection.shortest), U',');
    FUZZ_CHECK(v.has_value() && !OverflowsKind(kind, *v));
    FUZZ_CHECK(std::memcmp(NarrowToImage(kind, *v).data(), image.data(), ByteSize(kind)) == 0);
  }
  return 0;
}
