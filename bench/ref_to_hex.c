/* Reference for `mantika to-hex`: each line read by strtold (the comma taken as the point),
   stored in the type of SIZE bytes (4, 8 or 10), its bytes printed most significant first;
   SIZE 8d reads each line by strtod into a double. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char** argv) {
  const int size = argc > 1 ? atoi(argv[1]) : 10;
  const int direct = argc > 1 && strchr(argv[1], 'd') != NULL;
  static const char digits[] = "0123456789ABCDEF";
  char* line = NULL;
  size_t capacity = 0;
  ssize_t n;
  while ((n = getline(&line, &capacity, stdin)) >= 0) {
    if (n > 0 && line[n - 1] == '\n') line[--n] = 0;
    if (n > 0 && line[n - 1] == '\r') line[--n] = 0;
    for (char* p = line; *p; ++p) {
      if (*p == ',') *p = '.';
    }
    char* end;
    double d = 0;
    const long double v = direct ? (d = strtod(line, &end)) : strtold(line, &end);
    if (end == line || *end != 0) {
      printf("error: '%s' is not a valid floating point value.\n", line);
      continue;
    }
    unsigned char b[16] = {0};
    if (size == 4) {
      const float f = (float)v;
      memcpy(b, &f, 4);
    } else if (size == 8) {
      if (!direct) d = (double)v;
      memcpy(b, &d, 8);
    } else {
      memcpy(b, &v, 10);
    }
    char out[32];
    int at = 0;
    for (int i = size - 1; i >= 0; --i) {
      out[at++] = digits[b[i] >> 4];
      out[at++] = digits[b[i] & 15];
      out[at++] = i ? ' ' : '\n';
    }
    fwrite(out, 1, (size_t)at, stdout);
  }
  free(line);
  return 0;
}
