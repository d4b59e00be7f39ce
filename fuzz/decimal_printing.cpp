// Value to decimal text: any 10 bytes. The fast leading digits must equal the exact ones.
#include "decimal_digits.h"
#include "decimal_text.h"
#include "errors.h"
#include "fuzz_support.h"
#include "real_fields.h"

using namespace mantika;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 10) return 0;
  ByteImage image{};
  for (int i = 0; i < 10; ++i) image[i] = data[i];
  try {
    const Text text = RealToDecimalText(image, size > 10 && data[10] & 1 ? U',' : U'.');
    FUZZ_CHECK(!text.empty() && text.size() <= 23);  // "-d,ddddddddddddddE-dddd"
  } catch (const EInvalidOp&) {
  }
  const RealFields f = DecodeFields(Extended, image);
  // The exact reference is slow at large exponents; the fast path is checked where it is not.
  const int unbiased = static_cast<int>(f.exponentField) - Bias(Extended);
  if (f.integerBit && f.exponentField != 0 && f.exponentField != 0x7FFF && unbiased > -3000 &&
      unbiased < 3000) {
    const std::uint64_t m = MantissaField(Extended, f);
    const int e = unbiased - 63;
    FUZZ_CHECK(LeadingDigits18(m, e) == LeadingDigits18Exact(m, e));
  }
  return 0;
}
