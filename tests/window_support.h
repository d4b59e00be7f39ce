// Helpers for the window tests: boxes answered by a script, and the test program's start.
#pragma once

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <deque>
#include <string>
#include <vector>

#include "boxes.h"
#include "hex_codec.h"

namespace mantika::test {

// Stands in for the real dialogs: answers questions from a script and records every box.
class ScriptedBoxes : public Boxes {
 public:
  std::deque<int> answers;
  std::vector<QString> messages;   // plain message boxes
  std::vector<QString> questions;  // confirmation dialogs
  std::vector<QString> errors;     // error boxes, as their text is shown

  void PlainMessageBox(const Text& message) override { messages.push_back(ToQString(message)); }
  int ConfirmationDialog(const Text& question) override {
    questions.push_back(ToQString(question));
    if (answers.empty()) {
      QTest::qFail("a question nobody expected", __FILE__, __LINE__);
      return IdCancel;
    }
    const int answer = answers.front();
    answers.pop_front();
    return answer;
  }
  void ErrorBox(const Text& message) override {
    errors.push_back(ToQString(ErrorBoxText(message)));
  }
  void Clear() {
    answers.clear();
    messages.clear();
    questions.clear();
    errors.clear();
  }
};

// Types a text into an edit box as a user would, replacing what it held.
inline void TypeInto(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, text);
}

// Where screenshots go: the build tree.
inline QString ScreenshotPath(const QString& name) {
  QDir dir(QStringLiteral(MANTIKA_SCREENSHOT_DIR));
  dir.mkpath(QStringLiteral("."));
  return dir.filePath(name);
}

// The window tests run offscreen under the Russian locale, whose decimal mark is the comma.
template <typename... TestClasses>
int RunWindowTests(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("LC_ALL", "ru_RU.UTF-8");
  QApplication application(argc, argv);
  int failed = 0;
  auto run = [&](QObject&& tests) { failed += QTest::qExec(&tests, argc, argv); };
  (run(TestClasses()), ...);
  return failed;
}

}  // namespace mantika::test
