/*
 * Checks two small text rules: how a message is finished for the error box, and how a program's
 * path becomes its title.
 */
#include "errors.h"

#include <gtest/gtest.h>

namespace mantika {
namespace {

TEST(ErrorBoxText, AddsAFinalPointOnlyAfterCodesAbove46) {
  // The last character's code decides: the point itself is 46, so a final point, blank, quote,
  // bracket or dash gets nothing added, while a slash, 47, does. An empty message stays empty.
  const std::pair<const char*, const char*> cases[] = {
      {"Floating point overflow", "Floating point overflow."},
      {"Disk full.", "Disk full."},
      {"ends in a digit 7", "ends in a digit 7."},
      {"ends in a blank ", "ends in a blank "},
      {"quoted \"x\"", "quoted \"x\""},
      {"(bracketed)", "(bracketed)"},
      {"dash-", "dash-"},     // 45
      {"slash/", "slash/."},  // 47
      {"Ошибка", "Ошибка."},
      {"emoji 😀", "emoji 😀."},
      {"", ""},
  };
  for (const auto& [message, shown] : cases) {
    EXPECT_EQ(ToUtf8(ErrorBoxText(FromUtf8(message))), shown) << message;
  }
}

TEST(ErrorBoxText, TheErrorKindsCarryTheirTexts) {
  EXPECT_EQ(ToUtf8(ErrorBoxText(EOverflow().Message())), "Floating point overflow.");
  EXPECT_EQ(ToUtf8(ErrorBoxText(EInvalidOp().Message())), "Invalid floating point operation.");
  // The exception's own text has no final point.
  EXPECT_STREQ(EInvalidOp().what(), "Invalid floating point operation");
}

}  // namespace
}  // namespace mantika

#include "program_title.h"

namespace mantika {
namespace {

TEST(ProgramTitle, FileNameWithoutDirectoryAndExtensionLowerCasedAfterTheFirstLetter) {
  // The name is cut at its first point, so "mantika.tar.gz" gives "mantika", and points in
  // directories don't count. The first letter keeps its case; lowering the rest works for Cyrillic
  // too.
  const std::pair<const char*, const char*> cases[] = {
      {"/usr/local/bin/Mantika_mini", "Mantika_mini"},
      {"Mantika_micro", "Mantika_micro"},
      {"/opt/MANTIKA_MINI.EXE", "Mantika_mini"},
      {"./dir.d/mantika.tar.gz", "mantika"},
      {"/x/ЖУК", "Жук"},
  };
  for (const auto& [path, title] : cases) {
    EXPECT_EQ(ToUtf8(ProgramTitle(FromUtf8(path))), title) << path;
  }
}

}  // namespace
}  // namespace mantika
