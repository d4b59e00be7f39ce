// What a window of the Qt layer shows after each step of a script on standard input, in the
// lines the Windows build's window driver writes for its window, so that the two layers can
// be held against each other.   window_transcript_mini < SCRIPT (and _micro: the program is
// built once for each form, MANTIKA_FORM naming it)
// Runs offscreen in the Russian locale (the comma), as the window tests do; boxes are
// written as they open and answered from the script.
#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <cstdio>
#include <deque>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Unit1.h"
#include "module_values.h"
#include "qt_boxes.h"
#include "reading_order.h"

namespace mantika::test {
namespace {

std::string Utf8(const Text& text) { return ToQString(text).toStdString(); }

// Each box as it opens, with its title; questions answered from the script.
class WrittenBoxes : public Boxes {
  static std::string Title() { return ProgramTitleText().toStdString(); }

 public:
  std::deque<std::string> answers;
  void PlainMessageBox(const Text& message) override {
    std::cout << "box (" << Title() << "): " << Utf8(message) << '\n';
  }
  int ConfirmationDialog(const Text& question) override {
    std::cout << "question (Confirm): " << Utf8(question) << '\n';
    if (answers.empty()) {
      std::cout << "(no answer given)\n";
      return IdCancel;
    }
    const bool yes = answers.front() == "yes";
    answers.pop_front();
    return yes ? IdYes : IdCancel;
  }
  void ErrorBox(const Text& message) override {
    std::cout << "error (" << Title() << "): " << Utf8(ErrorBoxText(message)) << '\n';
  }
};

std::string Hex(Colour c) { return ToQColor(c).name().toStdString(); }

// Every component with a value, in the order the form made them.
void Dump(QWidget* form) {
  int n = 0;
  for (QWidget* w : form->findChildren<QWidget*>()) {
    std::string line;
    if (auto* edit = dynamic_cast<TEdit*>(w)) {
      line = "edit: " + Utf8(edit->GetText());
    } else if (auto* label = dynamic_cast<TLabel*>(w)) {
      const Text caption = label->Caption();
      line = "label: " + Utf8(caption) +
             (caption.empty() ? "" : " " + label->FontColour().name().toStdString());
    } else if (auto* shape = dynamic_cast<TShape*>(w)) {
      line = "shape: " + Hex(shape->Brush());
    } else if (auto* radio = dynamic_cast<TRadioGroup*>(w)) {
      line = "radio: " + std::to_string(radio->ItemIndex());
    } else {
      continue;
    }
    std::cout << ++n << ' ' << line << '\n';
  }
  std::cout << "--\n";
}

// Every label inside its parent (two pixels clear of a frame's border) and the hex box's
// bytes whole in view: "fits: ok", or what does not fit.
template <typename Form>
void Fits(Form* form) {
  std::vector<std::string> problems;
  for (QLabel* label : form->template findChildren<QLabel*>()) {
    if (!label->isVisible() || label->text().isEmpty()) continue;
    const QWidget* parent = label->parentWidget();
    const auto* frame = qobject_cast<const QFrame*>(parent);
    const int border = frame && frame->frameWidth() > 0 ? frame->frameWidth() + 2 : 0;
    if (!parent->rect().adjusted(border, border, -border, -border).contains(label->geometry())) {
      problems.push_back("past the edge: " + label->text().toStdString());
    }
  }
  const QLineEdit* hex = form->Edit2;
  const int room =
      hex->contentsRect().width() - hex->textMargins().left() - hex->textMargins().right() - 4;
  if (QFontMetrics(hex->font()).horizontalAdvance(hex->text()) > room) {
    problems.push_back("hex box scrolls: " + hex->text().toStdString());
  }
  if (problems.empty()) problems.push_back("ok");
  for (const std::string& problem : problems) std::cout << "fits: " << problem << '\n';
}

template <typename Form>
int Run(WrittenBoxes& boxes) {
  auto form = std::make_unique<Form>(&boxes);
  form->show();
  QApplication::setActiveWindow(form.get());
  if (!QTest::qWaitForWindowActive(form.get())) return 1;
  std::string line;
  while (std::getline(std::cin, line)) {
    const std::size_t space = line.find(' ');
    const std::string verb = line.substr(0, space);
    const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
    const Text text = FromQString(QString::fromStdString(rest));
    if (verb == "decimal") {
      form->Edit1->SetText(text);
    } else if (verb == "hex") {
      form->Edit2->SetText(text);
    } else if (verb == "to-hex") {
      form->SpeedButton1->click();
    } else if (verb == "to-decimal") {
      form->SpeedButton2->click();
    } else if (verb == "type") {
      form->RadioGroup1->Item(std::stoi(rest))->click();
    } else if (verb == "answer") {
      boxes.answers.push_back(rest);
    } else if (verb == "dump") {
      Dump(form.get());
    } else if (verb == "key") {
      static const std::map<std::string, Qt::Key> keys = {{"enter", Qt::Key_Return},
                                                          {"tab", Qt::Key_Tab},
                                                          {"f1", Qt::Key_F1},
                                                          {"down", Qt::Key_Down},
                                                          {"up", Qt::Key_Up}};
      QTest::keyClick(QApplication::focusWidget(), keys.at(rest));
    } else if (verb == "focus") {
      QWidget* focus = QApplication::focusWidget();
      std::string name = "?";
      if (focus == form->Edit1) name = "Edit1";
      if (focus == form->Edit2) name = "Edit2";
      if (focus && focus->parentWidget() == form->RadioGroup1) name = "RadioGroup1";
      std::cout << "focus: " << name << '\n';
    } else if (verb == "mark") {
      form->SetDecimalSeparatorSource([text] { return text; });
    } else if (verb == "fits") {
      Fits(form.get());
    } else if (verb == "size") {
      std::cout << "client: " << form->width() << " x " << form->height() << '\n';
    } else if (!verb.empty() && verb[0] != '#' && verb != "shot") {
      std::fprintf(stderr, "window_transcript: what is '%s'?\n", line.c_str());
      return 2;
    }
    std::cout.flush();
  }
  std::cout << "exit: 0\n";
  return 0;
}

}  // namespace
}  // namespace mantika::test

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("LC_ALL", "ru_RU.UTF-8");
  QApplication application(argc, argv);
  mantika::InstallReadingOrder();
  mantika::ResetModuleValues();
  mantika::test::WrittenBoxes boxes;
  return mantika::test::Run<mantika::MANTIKA_FORM>(boxes);
}
