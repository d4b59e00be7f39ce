// mantika's handling of one line: any bytes, every subcommand and its options. The output
// goes to /dev/null; every input gives at least one line.
#include <fcntl.h>
#include <unistd.h>

#include "commands.h"
#include "fuzz_support.h"

using namespace mantika;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const int null = open("/dev/null", O_WRONLY);
  fuzz::Input in{data, size};
  const std::uint8_t choice = in.Choice();
  Options o;
  o.command = static_cast<Command>(choice % 4);
  const int type = (choice >> 2) % 4;
  if (type < RealKindCount || o.command != Command::Inspect) {
    o.kind = static_cast<RealKind>(type % RealKindCount);
  }
  o.json = choice & 0x10;
  o.fit = choice & 0x20;
  o.hex = choice & 0x40;
  o.mark = choice & 0x80 ? U',' : U'.';
  o.digits = in.Choice() % 50;
  Output out(null);
  Convert(o, in.Rest(), out);
  out.Flush();
  return 0;
}
