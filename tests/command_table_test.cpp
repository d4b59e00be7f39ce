// The command table against what is written elsewhere by hand: the man page's synopsis names
// the same options for each command, in the same order.
#include "command_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace mantika::test {
namespace {

// Each command's options in the man page's SYNOPSIS: the "\-\-name" words of the lines from
// ".B mantika NAME" to the next ".br".
std::map<std::string, std::vector<std::string>> ManSynopsis() {
  std::ifstream file(MANTIKA_MAN_PAGE);
  std::map<std::string, std::vector<std::string>> synopsis;
  std::string line, command;
  bool inSynopsis = false;
  while (std::getline(file, line)) {
    if (line.rfind(".SH", 0) == 0) inSynopsis = line == ".SH SYNOPSIS";
    if (!inSynopsis) continue;
    if (line.rfind(".B mantika ", 0) == 0) {
      command = line.substr(11);
      synopsis[command];
    } else if (line == ".br") {
      command.clear();
    } else if (!command.empty()) {
      for (std::size_t at = 0; (at = line.find("\\-\\-", at)) != std::string::npos;) {
        const std::size_t end = line.find_first_of(" |]", at);
        std::string word = line.substr(at, end - at);
        for (std::size_t dash; (dash = word.find("\\-")) != std::string::npos;) word.erase(dash, 1);
        synopsis[command].push_back(word);
        at = end;
      }
    }
  }
  return synopsis;
}

TEST(CommandTable, TheManPageNamesTheSameOptions) {
  const auto man = ManSynopsis();
  for (const CommandEntry& entry : CommandTable()) {
    std::vector<std::string> options;
    for (unsigned i = 0; i < OptionCount; ++i) {
      const auto option = static_cast<Option>(1u << i);
      if (entry.options & option) options.emplace_back(OptionSpelling(option));
    }
    const auto found = man.find(std::string(entry.name));
    ASSERT_NE(found, man.end()) << entry.name;
    EXPECT_EQ(found->second, options) << entry.name;
  }
  EXPECT_EQ(man.size(), CommandTable().size());
}

// Each command's help lists the options it takes, and names no other.
TEST(CommandTable, EachHelpListsItsOptions) {
  for (const CommandEntry& entry : CommandTable()) {
    const std::string help = CommandHelpText(entry);
    for (unsigned i = 0; i < OptionCount; ++i) {
      const auto option = static_cast<Option>(1u << i);
      const bool listed =
          help.find("\n  " + std::string(OptionSpelling(option))) != std::string::npos ||
          (option == TypeOption && help.find("\n  -t, --type") != std::string::npos) ||
          (option == OutputOption && help.find("\n  -o, --output") != std::string::npos);
      EXPECT_EQ(listed, (entry.options & option) != 0)
          << entry.name << " " << OptionSpelling(option);
    }
    EXPECT_NE(UsageText().find("mantika " + std::string(entry.name)), std::string::npos);
  }
}

}  // namespace
}  // namespace mantika::test
