// The analysis of any bytes as any type: exactly one class lit, the texts of their widths.
#include "analysis.h"

#include "fuzz_support.h"

using namespace mantika;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in{data, size};
  const auto kind = KindAt(in.Choice() % X87KindCount);
  ByteImage image{};
  for (std::size_t i = 0; i < MaxByteSize && i < in.size; ++i) image[i] = in.data[i];
  const AnalysisView view = AnalyseImage(kind, image);
  int lit = 0;
  for (const Colour& c : view.classColours) lit += c == clGreen;
  FUZZ_CHECK(lit == 1);
  FUZZ_CHECK(view.exponentField.size() == (kind == Single ? 2u : 4u));
  FUZZ_CHECK(view.mantissaField.size() == 3u * ((MantissaBits(kind) + 7) / 8));
  FUZZ_CHECK(view.binaryMantissa1.size() <= 40);
  return 0;
}
