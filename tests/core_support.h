// Helpers shared by the core tests: a scripted window and hex byte literals.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "hex_codec.h"
#include "module_values.h"
#include "real_format.h"
#include "text.h"

namespace mantika::test {

// Stands in for a window: answers questions from a script and records what was shown.
class ScriptedWindow : public WindowServices {
 public:
  std::deque<int> answers;                // for ConfirmationDialog, in order
  std::vector<std::string> messages;      // PlainMessageBox texts, UTF-8
  std::vector<std::string> questions;     // ConfirmationDialog texts, UTF-8
  std::vector<std::string> hexTexts;      // every text set into the hex box
  std::vector<std::string> decimalTexts;  // every text set into the decimal box

  void PlainMessageBox(const Text& message) override { messages.push_back(ToUtf8(message)); }
  int ConfirmationDialog(const Text& question) override {
    questions.push_back(ToUtf8(question));
    if (answers.empty()) ADD_FAILURE() << "unexpected question: " << ToUtf8(question);
    const int answer = answers.empty() ? IdCancel : answers.front();
    if (!answers.empty()) answers.pop_front();
    return answer;
  }
  void SetHexText(const Text& text) override { hexTexts.push_back(ToUtf8(text)); }
  void SetDecimalText(const Text& text) override { decimalTexts.push_back(ToUtf8(text)); }
};

// "40 00 80 00 ..." (most significant byte first) as a byte image.
inline ByteImage Bytes(const std::string& hex) {
  std::vector<std::uint8_t> msbFirst;
  for (std::size_t i = 0; i < hex.size();) {
    if (hex[i] == ' ') {
      ++i;
      continue;
    }
    msbFirst.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    i += 2;
  }
  ByteImage image{};
  for (std::size_t i = 0; i < msbFirst.size(); ++i) image[msbFirst.size() - 1 - i] = msbFirst[i];
  return image;
}

// The hex byte text of the first size bytes, as the window writes it but without the final
// blank.
inline std::string Hex(const ByteImage& image, int size) {
  std::string text = ToUtf8(ImageToHexText(size == 4   ? Single
                                           : size == 8 ? Double
                                                       : Extended,
                                           image));
  text.pop_back();
  return text;
}

inline RealKind KindNamed(const std::string& name) {
  for (int k = 0; k < RealKindCount; ++k) {
    if (name == RealTypeName[k]) return static_cast<RealKind>(k);
  }
  ADD_FAILURE() << "no type " << name;
  return Single;
}

class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetModuleValues(); }
};

}  // namespace mantika::test
