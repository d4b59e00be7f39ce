// The hex box read back as the windows read it: the length question, the bytes, a message
// per bad character and the decimal box's new text, computed without asking or showing
// anything. The window and the page ask and show.
#pragma once

#include <optional>
#include <vector>

#include "real_format.h"
#include "text.h"

namespace mantika {

struct HexBoxReading {
  std::optional<Text> question;       // the length question, when it is asked and not answered
  bool refused = false;               // answered No: the decimal box shows TerminatedByUser
  std::optional<Text> fittedHexText;  // the hex box's text after Yes
  ByteImage image{};                  // the bytes read, a bad character's pair as 0
  std::vector<Text> messages;         // one per bad character, in order
  // The decimal text of the bytes, which the decimal box shows (then ErrorMark when there was
  // a bad character); none when they have none (the window raises EInvalidOp and keeps the
  // box as it is).
  std::optional<Text> decimalText;
};
// fitAnswer: the answer to the length question (true for Yes), none while not asked.
HexBoxReading ReadHexBox(RealKind kind, const Text& hexText, char32_t decimalMark,
                         std::optional<bool> fitAnswer);

}  // namespace mantika
