// Writes formats.js: the formats as the core knows them (its "types" answer), so that the page
// draws its type choices in its first frame, before the core has started.
#include <cstdio>
#include <string>

#include "page_requests.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: write_formats FILE\n", stderr);
    return 2;
  }
  const std::string types = mantika::AnswerRequest("types\n\n.\n\n");
  std::FILE* out = std::fopen(argv[1], "w");
  if (!out) return 1;
  std::fprintf(out,
               "// Written by the build from the core's \"types\" answer.\n"
               "'use strict';\n\nconst MantikaFormats = %s;\n",
               types.c_str());
  return std::fclose(out) == 0 ? 0 : 1;
}
