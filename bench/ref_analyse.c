/* Reference for `mantika analyse --json`: each line of hex bytes of a SIZE-byte type (4, 8 or
   10) taken apart into its fields, printed as one JSON object of about the same size. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

int main(int argc, char** argv) {
  const int size = argc > 1 ? atoi(argv[1]) : 10;
  const int mantissaBits = size == 4 ? 23 : size == 8 ? 52 : 64;
  const int exponentBits = size == 4 ? 8 : size == 8 ? 11 : 15;
  const int bias = (1 << (exponentBits - 1)) - 1;
  char* line = NULL;
  size_t capacity = 0;
  while (getline(&line, &capacity, stdin) >= 0) {
    unsigned char b[16] = {0};
    int digits = 0, bad = 0;
    for (const char* p = line; *p && *p != '\n' && *p != '\r'; ++p) {
      if (*p == ' ') continue;
      const int v = HexValue(*p);
      if (v < 0 || digits >= 2 * size) {
        bad = 1;
        break;
      }
      const int byte = size - 1 - digits / 2;
      b[byte] = (unsigned char)(b[byte] << 4 | v);
      ++digits;
    }
    if (bad || digits != 2 * size) {
      puts("{\"error\": \"bad input\"}");
      continue;
    }
    uint64_t low = 0;
    for (int i = (size < 8 ? size : 8) - 1; i >= 0; --i) low = low << 8 | b[i];
    const int sign = b[size - 1] >> 7;
    const unsigned exponent =
        size == 10 ? (unsigned)((b[9] & 0x7F) << 8 | b[8])
                   : (unsigned)(low >> mantissaBits) & ((1u << exponentBits) - 1);
    const uint64_t mantissa = size == 10 ? low : low & ((UINT64_C(1) << mantissaBits) - 1);
    const char* kind = exponent == 0 ? (mantissa == 0 ? "Zero" : "Denorm")
                       : exponent == (1u << exponentBits) - 1 ? "NaN"
                                                              : "Norm";
    char binary[80];
    for (int i = 0; i < mantissaBits; ++i) binary[i] = (mantissa >> (mantissaBits - 1 - i)) & 1 ? '1' : '0';
    binary[mantissaBits] = 0;
    printf("{\"type\": \"%d\", \"sign_bit\": \"%d\", \"exponent_field\": \"%04X\", "
           "\"mantissa_field\": \"%016llX\", \"class\": \"%s\", \"sign\": \"%c\", "
           "\"unbiased_exponent\": \"%d\", \"binary_mantissa\": \"%s\"}\n",
           size, sign, exponent, (unsigned long long)mantissa, kind, sign ? '-' : '+',
           (int)exponent - bias, binary);
  }
  free(line);
  return 0;
}
