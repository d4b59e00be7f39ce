// A type asked for by any name: the reading of a format by its widths and the named ones,
// then a pattern of it and a decimal text read into it. Properties: a format read is named
// back as it reads; its patterns fill whole bytes and decode and encode to themselves, a number
// among them having a value and the rest none; a text read into it in any mode gives a pattern
// within its bits, and a number's exact decimal reads back to that pattern.
#include <string>

#include "decimal_reading.h"
#include "fuzz_support.h"
#include "real_class.h"
#include "real_fields.h"
#include "type_names.h"
#include "value_report.h"

using namespace mantika;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in{data, size};
  const std::size_t length = in.Choice() % 24;
  std::string name;
  for (std::size_t i = 0; i < length; ++i) name += static_cast<char>(in.Choice());
  const KindReading reading = ReadKind(name);
  FUZZ_CHECK(reading.kind.has_value() == (reading.fault == FormatFault::None));
  if (!reading.kind) return 0;
  const RealKind kind = *reading.kind;
  FUZZ_CHECK(ReadKind(TypeName(kind)).kind == kind);
  FUZZ_CHECK(ByteSize(kind) >= 1 && ByteSize(kind) <= MaxByteSize);
  FUZZ_CHECK(8 * ByteSize(kind) - BitCount(kind) < 8);

  // A pattern of it, its spare bits cleared.
  ByteImage image{};
  for (int i = 0; i < ByteSize(kind); ++i) image[i] = in.Choice();
  const RealFields f = DecodeFields(kind, image);
  const ByteImage clean = EncodeFields(kind, f);
  FUZZ_CHECK(WithinPattern(kind, clean) && DecodeFields(kind, clean) == f);
  const RealClass c = ClassOf(kind, f);
  const bool number = c == RealClass::Zero || c == RealClass::Denormal || c == RealClass::Normal ||
                      c == RealClass::PseudoDenormal;
  FUZZ_CHECK(MagnitudeOf(kind, f).has_value() == number);
  FUZZ_CHECK(HasNan(kind) || number);

  const auto mode = static_cast<RoundingMode>(in.Choice() % RoundingModeCount);
  const std::string_view text = in.Rest().substr(0, 200);
  const DecimalReading r = ReadDecimal(kind, text, U'.', mode);
  if (r.outcome != DecimalReading::Stored) return 0;
  FUZZ_CHECK(WithinPattern(kind, r.image));
  const Inspection read = InspectValue(kind, r.image);
  if (read.exact && MagnitudeOf(kind, read.fields)) {
    // The value itself reads back to its own pattern in every mode.
    FUZZ_CHECK(ReadDecimal(kind, *read.exact, U'.', mode).image == r.image ||
               (read.fields.exponentField == 0 && read.fields.fraction == 0));
  }
  return 0;
}
