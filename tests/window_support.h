// Helpers for the window tests: boxes answered by a script, and the test program's start.
#pragma once

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "boxes.h"
#include "errors.h"
#include "hex_codec.h"
#include "module_values.h"
#include "qt_boxes.h"
#include "qt_text.h"
#include "reading_order.h"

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

// What every window test class shares: a fresh form over scripted boxes and fresh module
// variables for each test function (call OpenForm from init() and CloseForm from cleanup()),
// and the value of a module variable as hex byte text.
template <typename Form>
class FormTest : public QObject {
 protected:
  ScriptedBoxes boxes;
  Form* form = nullptr;

  void OpenForm() {
    ResetModuleValues();
    boxes.Clear();
    form = new Form(&boxes);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
  }
  void CloseForm() {
    QVERIFY2(boxes.answers.empty(), "an answer nobody asked for");
    delete form;
    form = nullptr;
  }
  static QString Variable(RealKind kind) {
    return ToQString(ImageToHexText(kind, ValueImage(kind)));
  }
  // F1 shows the help with the version, the mark and where to go further, and changes
  // nothing in the window.
  void CheckHelpKey() {
    const QString decimal = form->Edit1->text(), hex = form->Edit2->text();
    QTest::keyClick(form->Edit1, Qt::Key_F1);
    QCOMPARE(boxes.messages.size(), std::size_t{1});
    const QString help = boxes.messages[0];
    QVERIFY(help.contains(QStringLiteral(" " MANTIKA_VERSION "\n")));
    QVERIFY(help.contains(QStringLiteral("разделителем «,»")));
    QVERIFY(help.contains(QStringLiteral("mantika inspect")));
    QCOMPARE(form->Edit1->text(), decimal);
    QCOMPARE(form->Edit2->text(), hex);
    boxes.messages.clear();
  }
};

// Walks the form as a screen reader does and lists every control a user can reach (one that
// takes the focus, or a button) that has no accessible name, by its class and object.
inline QStringList NamelessControls(QWidget* form) {
  QStringList nameless;
  std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
    if (node == nullptr) return;
    const bool reachable = node->state().focusable || node->role() == QAccessible::Button ||
                           node->role() == QAccessible::RadioButton ||
                           node->role() == QAccessible::Indicator;
    if (reachable && node->text(QAccessible::Name).trimmed().isEmpty()) {
      nameless << QString::fromLatin1(node->object() ? node->object()->metaObject()->className()
                                                     : "?");
    }
    for (int i = 0; i < node->childCount(); ++i) walk(node->child(i));
  };
  walk(QAccessible::queryAccessibleInterface(form));
  return nameless;
}

inline QString AccessibleName(QWidget* w) {
  return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
}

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
  InstallReadingOrder();
  int failed = 0;
  auto run = [&](QObject&& tests) { failed += QTest::qExec(&tests, argc, argv); };
  (run(TestClasses()), ...);
  return failed;
}

}  // namespace mantika::test
