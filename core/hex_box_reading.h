// A hex byte text read back as the windows read their hex box: the length question, the
// bytes, the bad characters with a message for each and the decimal box's new text,
// computed without asking or showing anything. The windows and the page ask and show; the
// command line answers the question with --fit.
#pragma once

#include <optional>
#include <vector>

#include "real_format.h"
#include "text.h"

namespace mantika {

// What the decimal box shows when the user refused to fit the length, and after a bad
// character.
inline const Text TerminatedByUser = U"Terminated by user";
inline const Text ErrorMark = U"Error!";

struct HexBoxReading {
  std::optional<Text> question;         // the length question, when it is asked and not answered
  bool refused = false;                 // answered No: the decimal box shows TerminatedByUser
  std::optional<Text> fittedHexText;    // the hex box's text after Yes
  ByteImage image{};                    // the bytes read, a bad character's pair as 0
  std::vector<char32_t> badCharacters;  // every character that is no hex digit, in order
  std::vector<Text> messages;           // the window's message for each of them
  // The decimal text of the bytes, which the decimal box shows (then ErrorMark when there was
  // a bad character); none when they have none (the window raises EInvalidOp and keeps the
  // box as it is), and for the types without a window.
  std::optional<Text> decimalText;
};
// fitAnswer: the answer to the length question (true for Yes), none while not asked.
HexBoxReading ReadHexBox(RealKind kind, const Text& hexText, char32_t decimalMark,
                         std::optional<bool> fitAnswer);

}  // namespace mantika
