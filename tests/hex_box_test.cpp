// The way from the hex box back to the decimal box that both windows share: what the user
// is asked and shown, in order, and what lands in the module variables.
#include "extended_support.h"
#include "form_base.h"
#include "window_support.h"

namespace mantika::test {

// A bare form with the two edit boxes, over scripted boxes.
class HexBoxForm : public TFormBase {
 public:
  explicit HexBoxForm(Boxes* boxes) : TFormBase(U"test", {300, 80}, boxes) {
    decimalBox = new TEdit(this, U"before");
    hexBox = new TEdit(this, U"");
    hexBox->move(0, 40);
    SetDecimalSeparatorSource([] { return Text(U","); });
    connect(decimalBox, &QLineEdit::textChanged, [this](const QString& t) { decimalTexts << t; });
    connect(hexBox, &QLineEdit::textChanged, [this](const QString& t) { hexTexts << t; });
  }
  TEdit* decimalBox;
  TEdit* hexBox;
  QStringList decimalTexts;  // every change of the decimal box, in order
  QStringList hexTexts;      // every change of the hex box made after SetUp

  std::optional<ByteImage> Read(RealKind kind, const Text& hex) {
    hexBox->SetText(hex);
    hexTexts.clear();
    return HexBoxToDecimalBox(kind, *hexBox, *decimalBox);
  }
};

class HexBoxTest : public FormTest<HexBoxForm> {
  Q_OBJECT

 private slots:
  void init() { OpenForm(); }
  void cleanup() { CloseForm(); }

  void badCharactersZeroTheRestAndEndInError() {
    const auto image = form->Read(Single, U"3F 8G 00 FF");
    QVERIFY(image);
    QCOMPARE(ToQString(ImageToHexText(Single, *image)), QStringLiteral("3F 00 00 00 "));
    QCOMPARE(boxes.messages, std::vector<QString>{QStringLiteral("плохой символ: \"G\"")});
    QCOMPARE(Variable(Single), QStringLiteral("3F 00 00 00 "));
    QCOMPARE(form->decimalTexts, (QStringList{QStringLiteral("0,5"), QStringLiteral("Error!")}));
    QVERIFY(HexError);
  }

  void theShortTextOfTheCompactWindowAtStart() {
    boxes.answers = {IdYes};
    form->Read(Single, U"Edit2");
    QCOMPARE(form->hexTexts, QStringList{QStringLiteral("00 0E di t2 ")});
    QCOMPARE(boxes.messages, (std::vector<QString>{QStringLiteral("плохой символ: \"i\""),
                                                   QStringLiteral("плохой символ: \"t\"")}));
    QCOMPARE(Variable(Single), QStringLiteral("00 0E 00 00 "));
    QCOMPARE(form->decimalBox->text(), QStringLiteral("Error!"));
  }

  void aRefusedLengthChangesNothingButTheDecimalBox() {
    StoreValue(Double, X(0.1L));
    boxes.answers = {IdCancel};
    QVERIFY(!form->Read(Double, U"40 00 00 00 "));
    QCOMPARE(boxes.questions,
             std::vector<QString>{QStringLiteral("Строка короткая. Дополнить нулями слева?")});
    QCOMPARE(form->decimalTexts, QStringList{QStringLiteral("Terminated by user")});
    QVERIFY(form->hexTexts.isEmpty());
    QVERIFY(HexError);
    QCOMPARE(Variable(Double), QStringLiteral("3F B9 99 99 99 99 99 9A "));

    // A fitted text clears the flag again; only 6 is consent.
    boxes.answers = {7};
    QVERIFY(!form->Read(Double, U"40 00 00 00 "));
    boxes.answers = {IdYes};
    QVERIFY(form->Read(Double, U"40 00 00 00 "));
    QVERIFY(!HexError);
    QCOMPARE(form->hexTexts, QStringList{QStringLiteral("00 00 00 00 40 00 00 00 ")});
    QCOMPARE(Variable(Double), QStringLiteral("00 00 00 00 40 00 00 00 "));
  }

  void longAndForeignHexTexts() {
    // A pasted megabyte is cut to its first eight characters after one question.
    boxes.answers = {IdYes};
    form->Read(Single, Text(1 << 20, U'7') + U"ж");
    QCOMPARE(boxes.questions, std::vector<QString>{QStringLiteral("Строка длинная. Укоротить?")});
    QCOMPARE(Variable(Single), QStringLiteral("77 77 77 77 "));

    // Eight characters of which two are not ASCII: no question, two messages.
    boxes.Clear();
    form->Read(Single, U"4ж00000😀");
    QVERIFY(boxes.questions.empty());
    QCOMPARE(boxes.messages, (std::vector<QString>{QStringLiteral("плохой символ: \"ж\""),
                                                   QStringLiteral("плохой символ: \"😀\"")}));
  }

  void everyByteIsWrittenBeforeAValueWithoutDecimalTextIsRefused() {
    const std::pair<RealKind, const char32_t*> cases[] = {
        {Single, U"7F 80 00 01"},
        {Double, U"7F F0 00 00 00 00 00 01"},
        {Extended, U"3F FF 00 00 00 00 00 00 00 00"},
    };
    for (const auto& [kind, hex] : cases) {
      form->decimalTexts.clear();
      bool refused = false;
      try {
        form->Read(kind, hex);
      } catch (const EInvalidOp&) {
        refused = true;
      }
      QVERIFY(refused);
      QCOMPARE(Variable(kind), ToQString(hex) + QStringLiteral(" "));
      QVERIFY(form->decimalTexts.isEmpty());
      QVERIFY(!HexError);
    }
  }
};

}  // namespace mantika::test

int main(int argc, char** argv) {
  return mantika::test::RunWindowTests<mantika::test::HexBoxTest>(argc, argv);
}
#include "hex_box_test.moc"
