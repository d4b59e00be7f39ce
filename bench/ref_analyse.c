/* Reference for `mantika analyse --json`: each line of hex bytes of a SIZE-byte type (4, 8 or
   10) taken apart into the same panel fields, printed as the same JSON object, with stdio. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "ref_hex.h"

/* n bytes of value, most significant first, each followed by a blank. */
static void Bytes(char* out, uint64_t value, int n) {
  /* sprintf returns the 3 characters it wrote, so the next byte overwrites the terminator; out
     needs 3 * n + 1 bytes, 25 for the mantissa of extended. */
  for (int i = n - 1; i >= 0; --i) out += sprintf(out, "%02X ", (unsigned)(value >> (8 * i)) & 255);
}

int main(int argc, char** argv) {
  const int size = argc > 1 ? atoi(argv[1]) : 10;
  const char* name = size == 4 ? "single" : size == 8 ? "double" : "extended";
  /* Extended stores its integer bit, so its 64 include it; single and double leave theirs out. */
  const int m = size == 4 ? 23 : size == 8 ? 52 : 64; /* mantissa bits */
  const int x = size == 4 ? 8 : size == 8 ? 11 : 15;  /* exponent bits */
  /* Fraction bits come to 23, 52 or 63, and the bias below to 127, 1023 or 16383. */
  const int hidden = size != 10, fractionBits = hidden ? m : m - 1;
  const int bias = (1 << (x - 1)) - 1, mantissaBytes = (m + 7) / 8;
  char* line = NULL;
  size_t capacity = 0;
  while (getline(&line, &capacity, stdin) >= 0) {
    unsigned char b[16] = {0};
    /* A bad line still prints one object, so output lines stay in step with input lines. */
    if (!ReadHexBytes(line, size, b)) {
      puts("{\"error\": \"bad input\"}");
      continue;
    }
    uint64_t low = 0;
    /* b is in memory order, so the loop starts at its highest byte: 3F 80 00 00 gives 0x3F800000.
       For extended it takes only the 8 mantissa bytes; b[8] and b[9] hold the exponent and sign. */
    for (int i = (size < 8 ? size : 8) - 1; i >= 0; --i) low = low << 8 | b[i];
    const int sign = b[size - 1] >> 7;
    /* The mask drops the sign bit above the field: 0x3F800000 >> 23 is 0x7F, exponent 127. */
    const unsigned exponent =
        size == 10 ? (unsigned)((b[9] & 0x7F) << 8 | b[8]) : (unsigned)(low >> m) & ((1u << x) - 1);
    /* Extended takes low whole, because shifting a 64-bit one by m = 64 would be undefined. */
    const uint64_t mantissa = size == 10 ? low : low & ((UINT64_C(1) << m) - 1);
    const uint64_t fraction =
        fractionBits == 64 ? mantissa : mantissa & ((UINT64_C(1) << fractionBits) - 1);
    /* The panel's class ignores the integer bit of extended outside exponent 0; the typed class
       further down does test it. */
    const char* kind = exponent == 0               ? (mantissa == 0 ? "Zero" : "Denorm")
                       : exponent == (1u << x) - 1 ? (fraction == 0 ? "Inf" : "NaN")
                                                   : "Norm";
    char field[8], mantissaText[32], unbiasedText[16] = "", full[32], binary[80], exp2[24];
    snprintf(field, sizeof field, size == 4 ? "%02X" : "%04X", exponent);
    Bytes(mantissaText, mantissa, mantissaBytes);
    const char* colour = NULL;
    char binary1[48], binary2[48] = "";
    /* "Norm" and "NaN" share their first letter, so the second decides. In the else branch a
       leading N can therefore only mean "Norm". */
    if ((kind[0] == 'N' && kind[1] == 'a') || kind[0] == 'I') {
      strcpy(unbiasedText, "?");
      strcpy(full, "?");
      strcpy(binary1, "?");
      strcpy(exp2, "?");
    } else {
      /* Exponent field 0 gives -bias here, -127 for single, so zero is coloured red too. The typed
         unbiased_exponent counts field 0 as 1 and gives -126. */
      const int unbiased = (int)exponent - bias;
      const int magnitude = unbiased < 0 ? -unbiased : unbiased;
      if (kind[0] != 'Z') {
        snprintf(unbiasedText, sizeof unbiasedText, size == 4 ? "%s%02X" : "%s%04X",
                 unbiased < 0 ? "- " : "", (unsigned)magnitude & (size == 4 ? 0xFF : 0xFFFF));
      }
      colour = unbiased < 0 ? "red" : "black";
      /* Puts back the hidden bit of a normal value: 1.5 in single has mantissa 0x400000 and
         becomes 0xC00000, shown as "C0 00 00 ". */
      const uint64_t whole = hidden && kind[0] == 'N' ? mantissa + (UINT64_C(1) << m) : mantissa;
      Bytes(full, whole, mantissaBytes);
      char* p = binary;
      if (sign) *p++ = '-';
      if (kind[0] == 'Z') {
        p += sprintf(p, "0,0");
      } else {
        /* One digit more than m where the bit is hidden. A normal value has its comma after the
           first digit, 1.5 giving "1,1000..."; a denormal has all its digits after "0,". */
        const int n = hidden ? m + 1 : m;
        if (kind[0] == 'D') p += sprintf(p, "0,");
        for (int i = n - 1; i >= 0; --i) {
          *p++ = (whole >> i) & 1 ? '1' : '0';
          if (i == n - 1 && kind[0] != 'D') *p++ = ',';
        }
      }
      *p = 0;
      /* The sign and comma count among the 40 characters. Single never fills them, so its second
         part stays empty. */
      snprintf(binary1, sizeof binary1, "%.40s", binary);
      if (strlen(binary) > 40) strcpy(binary2, binary + 40);
      if (kind[0] == 'Z') {
        strcpy(exp2, "0");
      } else {
        char bits[20];
        int n = 0;
        for (int i = x - 1; i >= 0; --i) {
          /* Leading zeros are skipped until the first 1: magnitude 5 gives "101". Magnitude 0
             leaves nothing, hence the single "0" below. */
          if (n > 0 || (magnitude >> i) & 1) bits[n++] = (magnitude >> i) & 1 ? '1' : '0';
        }
        if (n == 0) bits[n++] = '0';
        bits[n] = 0;
        snprintf(exp2, sizeof exp2, "%s%s", unbiased < 0 ? "- " : "", bits);
      }
    }
    /* The fields as typed values beside the panel. */
    char bytesText[32], memoryText[32], bitsText[100];
    char* q = bytesText;
    for (int i = size - 1; i >= 0; --i) q += sprintf(q, i ? "%02X " : "%02X", b[i]);
    q = memoryText;
    for (int i = 0; i < size; ++i) q += sprintf(q, i < size - 1 ? "%02X " : "%02X", b[i]);
    q = bitsText;
    *q++ = sign ? '1' : '0';
    *q++ = ' ';
    for (int i = x - 1; i >= 0; --i) *q++ = (exponent >> i) & 1 ? '1' : '0';
    *q++ = ' ';
    const int integerBit = !hidden && (mantissa >> 63);
    if (!hidden) {
      *q++ = integerBit ? '1' : '0';
      *q++ = ' ';
    }
    for (int i = fractionBits - 1; i >= 0; --i) *q++ = (fraction >> i) & 1 ? '1' : '0';
    *q = 0;
    /* The highest fraction bit tells quiet from signalling NaNs; the bits below it are the
       payload. */
    const uint64_t quiet = UINT64_C(1) << (fractionBits - 1);
    const char* typed;
    if (exponent == 0) {
      typed = !hidden && integerBit ? "pseudo_denormal" : fraction == 0 ? "zero" : "denormal";
    } else if (exponent == (1u << x) - 1) {
      typed = !hidden && !integerBit ? (fraction == 0 ? "pseudo_infinity" : "pseudo_nan")
              : fraction == 0        ? "infinity"
              : fraction & quiet     ? "quiet_nan"
                                     : "signalling_nan";
    } else {
      typed = !hidden && !integerBit ? "unnormal" : "normal";
    }
    const int nan = typed[0] == 'q' || typed[0] == 's' || strcmp(typed, "pseudo_nan") == 0;
    char payload[24] = "null";
    if (nan) {
      /* The payload has fractionBits - 1 bits, rounded up to whole hex digits: 6, 13 or 16. The
         quotes belong to the text because null must print without them. */
      snprintf(payload, sizeof payload, "\"%0*llX\"", (fractionBits + 2) / 4,
               (unsigned long long)(fraction & (quiet - 1)));
    }
    /* A negative quiet NaN with payload zero, such as FF C0 00 00 in single. */
    const int indefinite = typed[0] == 'q' && sign && fraction == quiet;
    printf(
        "{\"panel\": {\"type\": \"%s\", \"sign_bit_number\": \"%d\", \"exponent_high_bit_number\": "
        "\"%d\", "
        "\"exponent_low_bit_number\": \"%d\", \"mantissa_high_bit_number\": \"%d\", "
        "\"integer_bit_mark\": \"%s\", \"sign_bit\": \"%d\", \"exponent_field\": \"%s\", "
        "\"mantissa_field\": \"%s\", \"class\": \"%s\", \"sign\": \"%c\", "
        "\"unbiased_exponent\": \"%s\", \"unbiased_exponent_colour\": %s%s%s, "
        "\"full_mantissa\": \"%s\", \"binary_mantissa_1\": \"%s\", \"binary_mantissa_2\": "
        "\"%s\", \"binary_exponent\": \"%s\"}, \"bytes\": \"%s\", \"memory_order\": \"%s\", "
        "\"bits\": \"%s\", \"sign\": %d, \"exponent_field\": %u, \"unbiased_exponent\": %d, "
        "\"fraction\": \"%0*llX\", \"integer_bit\": %s, \"class\": \"%s\", \"nan_payload\": %s, "
        "\"indefinite\": %s, \"window_class\": \"%s\"}\n",
        name, 8 * size - 1, 8 * size - 2, m, m - 1, hidden ? "" : "1", sign, field, mantissaText,
        kind, sign ? '-' : '+', unbiasedText, colour ? "\"" : "", colour ? colour : "null",
        colour ? "\"" : "", full, binary1, binary2, exp2, bytesText, memoryText, bitsText, sign,
        exponent, (exponent == 0 ? 1 : (int)exponent) - bias, (fractionBits + 3) / 4,
        (unsigned long long)fraction,
        hidden       ? "null"
        : integerBit ? "1"
                     : "0",
        typed, payload, indefinite ? "true" : "false", kind);
  }
  free(line);
  return 0;
}
