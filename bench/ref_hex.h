/* The hex line reading both C references share: blanks skipped, exactly 2 * size digits. */
#ifndef MANTIKA_BENCH_REF_HEX_H
#define MANTIKA_BENCH_REF_HEX_H

static int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

/* The bytes of the line in memory order into b; 0 when it is no hex text of size bytes. */
static int ReadHexBytes(const char* line, int size, unsigned char* b) {
  int digits = 0;
  for (const char* p = line; *p && *p != '\n' && *p != '\r'; ++p) {
    if (*p == ' ') continue;
    const int v = HexValue(*p);
    if (v < 0 || digits >= 2 * size) return 0;
    const int byte = size - 1 - digits / 2;
    b[byte] = (unsigned char)(b[byte] << 4 | v);
    ++digits;
  }
  return digits == 2 * size;
}

#endif
