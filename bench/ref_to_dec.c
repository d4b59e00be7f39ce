/* Reference for `mantika to-dec`: each line of hex bytes (blanks skipped) made into a value of
   SIZE bytes (4, 8 or 10) and printed with 15 significant digits and the decimal comma. */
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
