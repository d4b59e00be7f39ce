/* Reference for `mantika to-dec`: each line of hex bytes (blanks skipped) made into a value of
   SIZE bytes (4, 8 or 10) and printed with 15 significant digits and the decimal comma. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "ref_hex.h"

int main(int argc, char** argv) {
  const int size = argc > 1 ? atoi(argv[1]) : 10;
  char* line = NULL;
  size_t capacity = 0;
  while (getline(&line, &capacity, stdin) >= 0) {
    unsigned char b[16] = {0};
    if (!ReadHexBytes(line, size, b)) {
      puts("error");
      continue;
    }
    long double v;
    if (size == 4) {
      float f;
      memcpy(&f, b, 4);
      v = f;
    } else if (size == 8) {
      double d;
      memcpy(&d, b, 8);
      v = d;
    } else {
      memcpy(&v, b, 10);
    }
    char text[64];
    snprintf(text, sizeof text, "%.15Lg", v);
    char* point = strchr(text, '.');
    if (point) *point = ',';
    puts(text);
  }
  free(line);
  return 0;
}
