// Hex reading as the windows do it: fit the length (the answer to the question taken from
// the input), then the bytes and the bad characters, then the decimal text.
#include "conversions.h"
#include "errors.h"
#include "fuzz_support.h"
#include "hex_codec.h"

using namespace mantika;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in{data, size};
  const std::uint8_t choice = in.Choice();
  const auto kind = KindAt(choice % X87KindCount);
  const bool yes = choice & 0x80;
  const HexLengthFit fit = FitHexLength(RemoveBlanks(FromUtf8(in.Rest())), ByteSize(kind));
  FUZZ_CHECK(fit.fitted.size() == 2u * ByteSize(kind));
  if (fit.question && !yes) return 0;
  const HexBytes bytes = HexTextToBytes(kind, fit.fitted);
  // From the pair of the first bad character on, every byte is 0.
  std::size_t firstBad = fit.fitted.size();
  for (std::size_t i = 0; i < fit.fitted.size(); ++i) {
    if (!HexDigitValue(fit.fitted[i])) {
      firstBad = i;
      break;
    }
  }
  for (int pair = static_cast<int>(firstBad / 2); pair < ByteSize(kind); ++pair) {
    FUZZ_CHECK(bytes.image[ByteSize(kind) - 1 - pair] == 0);
  }
  FUZZ_CHECK(bytes.badCharacters.empty() == (firstBad == fit.fitted.size()));
  try {
    ImageToDecimalText(kind, bytes.image, U',');
  } catch (const EInvalidOp&) {
  }
  return 0;
}
