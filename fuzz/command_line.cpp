// mantika's handling of one line: any bytes, every subcommand and its options, in the named
// types and in formats given by their widths. The output is
// captured and held to what scripts rely on: to-hex and to-dec give one line (with --json one
// object), analyse --json one, inspect --json and explain --json one per type (a hex text
// with --type every, one per type of its length), and every --json line is one JSON object.
#include <sys/mman.h>
#include <unistd.h>

#include <string>

#include "commands.h"
#include "fuzz_support.h"
#include "line_io.h"
#include "text.h"
#include "type_names.h"

using namespace mantika;

namespace {

// Everything written to the descriptor since the last call, which empties it.
std::string Take(int fd) {
  std::string text(static_cast<std::size_t>(lseek(fd, 0, SEEK_CUR)), '\0');
  FUZZ_CHECK(pread(fd, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size()));
  FUZZ_CHECK(ftruncate(fd, 0) == 0 && lseek(fd, 0, SEEK_SET) == 0);
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const int fd = memfd_create("mantika-output", 0);
  fuzz::Input in{data, size};
  const std::uint8_t choice = in.Choice();
  Options o;
  o.command = static_cast<Command>(choice % 4);
  const std::uint8_t third = in.Choice();
  const int type = third % (RealKindCount + 1);  // the last: no type
  if (type < RealKindCount || o.command != Command::Inspect) {
    o.kind = KindAt(type % RealKindCount);
  }
  // A format beyond the eight: given by its widths (1 to 8 exponent bits, 0 to 7 fraction
  // bits, each policy, a bias about IEEE 754's), or where those make none, a named one.
  if (o.kind && (third & 0x40)) {
    const std::uint8_t widths = in.Choice(), policy = in.Choice();
    const int x = 1 + widths % 8, y = (widths >> 3) % 8;
    const int bias = ((1 << (x - 1)) - 1) + (policy >> 2) % 7 - 3;
    const std::optional<RealKind> given =
        KindNamed("e" + std::to_string(x) + "m" + std::to_string(y) + "-" +
                  PolicyName(static_cast<TopExponent>(policy % 4)) + "-b" + std::to_string(bias));
    o.kind = given ? *given : KindAt(RealKindCount + widths % (NamedKindCount - RealKindCount));
  }
  o.everyFormat = !o.kind && (third & 0x80);
  // --json belongs to every command (o.command is one of the first four here).
  o.json = choice & 0x10;
  o.fit = choice & 0x20;
  o.hex = choice & 0x40;
  o.mark = choice & 0x80 ? U',' : U'.';
  const std::uint8_t second = in.Choice();
  o.digits = second % 50;
  if (second & 0x80) {
    o.command = Command::Explain;
    o.json = choice & 0x10;
    o.everyKind = !o.kind;
  }
  o.everyKind = o.everyKind || o.everyFormat;
  o.language = second & 0x40 ? Language::Russian : Language::English;
  {
    Output out(fd);
    RunCommand(o, in.Rest(), out);
  }
  const std::string text = Take(fd);
  FUZZ_CHECK(!text.empty() && text.back() == '\n');
  std::size_t lines = 0;
  for (std::size_t start = 0; start < text.size(); ++lines) {
    const std::size_t end = text.find('\n', start);
    const std::string_view line = std::string_view(text).substr(start, end - start);
    if (o.json) {
      FUZZ_CHECK(fuzz::IsJsonObject(line));
      // An error is data: its code stands beside its words.
      const bool error = line.find("\"error\": \"") != std::string_view::npos;
      FUZZ_CHECK(error == (line.find("\"error_code\": \"") != std::string_view::npos));
    }
    start = end + 1;
  }
  const bool oneLine = o.command == Command::ToHex || o.command == Command::ToDec ||
                       (o.command == Command::Analyse && o.json);
  if (oneLine) FUZZ_CHECK(lines == 1);
  // One object per type; a line that is no text at all gets one error object.
  if ((o.command == Command::Inspect || o.command == Command::Explain) && o.json) {
    const bool everyType =
        !o.kind && !o.hex && IsUtf8(in.Rest()) && (o.command == Command::Inspect || o.everyKind);
    const int types = o.everyFormat ? RealKindCount : X87KindCount;
    // A hex text with --type every: each type of its length (two share 1 and 2 bytes).
    const bool everyOfALength = o.hex && o.everyFormat && o.command == Command::Inspect;
    if (everyType) {
      FUZZ_CHECK(lines == static_cast<std::size_t>(types));
    } else if (everyOfALength) {
      FUZZ_CHECK(lines == 1 || lines == 2);
    } else {
      FUZZ_CHECK(lines == 1);
    }
  }
  return 0;
}
