/*
 * Drives the micro window as a user would, by typing, clicking and pressing Enter, and checks the
 * two edit boxes, the recorded message boxes and the module variables. Edit1 holds the decimal
 * text and Edit2 the hex text; SpeedButton1 converts from the first to the second and SpeedButton2
 * back. Questions are answered from a script, so a test fills boxes.answers before the click that
 * raises the question.
 */
#include <QAccessible>
#include <QRadioButton>

#include "Unit1.h"
#include "module_values.h"
#include "window_support.h"

namespace mantika::test {

class MicroWindowTest : public FormTest<micro::TForm1> {
  Q_OBJECT

  void Choose(int item) { QTest::mouseClick(form->RadioGroup1->Item(item), Qt::LeftButton); }
  void ToHex(const QString& decimal) {
    TypeInto(form->Edit1, decimal);
    QTest::mouseClick(form->SpeedButton1, Qt::LeftButton);
  }
  void ToDecimal(const QString& hex) {
    TypeInto(form->Edit2, hex);
    QTest::mouseClick(form->SpeedButton2, Qt::LeftButton);
  }

 private slots:
  // Qt Test calls init before and cleanup after each test slot and each data row, so the tests can
  // count on the start texts and on single being chosen.
  void init() { OpenForm(); }
  void cleanup() { CloseForm(); }

  // A screen reader meets the window as a window, its parts in the order the eye reads them.
  void screenReaderReadsTheWindowInOrder() {
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form);
    QCOMPARE(window->role(), QAccessible::Window);
    QStringList names;
    // Only the direct children are listed, in the order the accessibility interface gives them.
    for (int i = 0; i < window->childCount(); ++i)
      names << window->child(i)->text(QAccessible::Name);
    QCOMPARE(names, (QStringList{QStringLiteral("тип числа"), QStringLiteral("десятичное число"),
                                 QStringLiteral("получить внутреннее представление"),
                                 QStringLiteral("преобразовать в десятичное число"),
                                 QStringLiteral("внутреннее представление числа"),
                                 QStringLiteral("Mantika: как числа лежат в памяти")}));
  }

  void f1ShowsHelpAndChangesNothing() { CheckHelpKey(); }

  void startState() {
    QCOMPARE(form->windowTitle(), QStringLiteral("  Mantika  (версия \"микро\") "));
    QCOMPARE(form->size(), QSize(275, 122));
    QCOMPARE(form->Edit1->text(), QStringLiteral("Edit1"));
    QCOMPARE(form->Edit2->text(), QStringLiteral("Edit2"));
    QCOMPARE(form->RadioGroup1->ItemIndex(), 0);
    QVERIFY(form->Edit1->hasFocus());
    // This window has no tooltips at all.
    for (QWidget* w : form->findChildren<QWidget*>()) QVERIFY(w->toolTip().isEmpty());
    form->grab().save(ScreenshotPath(QStringLiteral("micro_start.png")));
  }

  // The start text Edit1 is no number, so the click ends in an error box and neither the hex box
  // nor the variable changes.
  void toHexAtStart() {
    QTest::mouseClick(form->SpeedButton1, Qt::LeftButton);
    QCOMPARE(boxes.errors,
             std::vector<QString>{QStringLiteral("'Edit1' is not a valid floating point value.")});
    QCOMPARE(form->Edit2->text(), QStringLiteral("Edit2"));
    QCOMPARE(Variable(Single), QStringLiteral("00 00 00 00 "));
  }

  // Edit2 has five characters where a single needs eight, so Yes pads it to 000Edit2. The pair
  // "di" holds a bad character, which makes it and the pair after it zero in the variable, while
  // the box still shows the padded text.
  void toDecimalAtStartAnsweredYes() {
    boxes.answers = {IdYes};
    QTest::mouseClick(form->SpeedButton2, Qt::LeftButton);
    QCOMPARE(form->Edit2->text(), QStringLiteral("00 0E di t2 "));
    QCOMPARE(boxes.messages, (std::vector<QString>{QStringLiteral("плохой символ: \"i\""),
                                                   QStringLiteral("плохой символ: \"t\"")}));
    QCOMPARE(Variable(Single), QStringLiteral("00 0E 00 00 "));
    QCOMPARE(form->Edit1->text(), QStringLiteral("Error!"));
  }

  // Cancel writes its notice into the decimal box and leaves the hex text and the variable alone.
  void toDecimalAtStartCancelled() {
    boxes.answers = {IdCancel};
    QTest::mouseClick(form->SpeedButton2, Qt::LeftButton);
    QCOMPARE(form->Edit1->text(), QStringLiteral("Terminated by user"));
    QCOMPARE(form->Edit2->text(), QStringLiteral("Edit2"));
    QCOMPARE(Variable(Single), QStringLiteral("00 00 00 00 "));
  }

  // Qt Test calls this first and then runs conversions once for each row; kind is the index in the
  // radio group.
  void conversions_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QString>("decimal");
    QTest::newRow("0,1 double") << 1 << "3F B9 99 99 99 99 99 9A"
                                << "0,1";
    // The single nearest to 0,1 is slightly larger, and 15 significant digits are enough to show
    // it.
    QTest::newRow("lower-case single") << 0 << "3d cc cc cd"
                                       << "0,100000001490116";
    QTest::newRow("extended 2") << 2 << "40 00 80 00 00 00 00 00 00 00"
                                << "2";
    QTest::newRow("extended INF") << 2 << "7F FF 80 00 00 00 00 00 00 00"
                                  << "INF";
    QTest::newRow("extended NAN") << 2 << "7F FF C0 00 00 00 00 00 00 00"
                                  << "NAN";
    QTest::newRow("single INF") << 0 << "7F 80 00 00"
                                << "INF";
    QTest::newRow("blanks anywhere") << 0 << "4 0 0 0 0 0 0 0"
                                     << "2";
  }
  void conversions() {
    QFETCH(int, kind);
    QFETCH(QString, hex);
    QFETCH(QString, decimal);
    // Single is already chosen at the start, so kind 0 needs no click.
    if (kind != 0) Choose(kind);
    ToDecimal(hex);
    QCOMPARE(form->Edit1->text(), decimal);
    QVERIFY(boxes.errors.empty());
    QVERIFY(boxes.messages.empty());
  }

  void roundTripOfTwo() {
    ToHex(QStringLiteral("2,0"));
    QCOMPARE(form->Edit2->text(), QStringLiteral("40 00 00 00 "));
    QTest::mouseClick(form->SpeedButton2, Qt::LeftButton);
    QCOMPARE(form->Edit1->text(), QStringLiteral("2"));
  }

  // The smallest extended step is about 3,6E-4951, so 1E-4950 is some 2,7 steps and is stored as
  // 3. On the way back the decimal text is 0 although the bytes are not zero.
  void extendedDenormal() {
    Choose(2);
    ToHex(QStringLiteral("1E-4950"));
    QCOMPARE(form->Edit2->text(), QStringLiteral("00 00 00 00 00 00 00 00 00 03 "));
    QTest::mouseClick(form->SpeedButton2, Qt::LeftButton);
    QCOMPARE(form->Edit1->text(), QStringLiteral("0"));
  }

  // An extended with exponent 3FFF but integer bit 0, and a signalling NaN, are both refused as
  // invalid operations. The bytes reach the variables before that, and the decimal box keeps its
  // old text.
  void valuesWithoutDecimalText() {
    Choose(2);
    TypeInto(form->Edit1, QStringLiteral("kept"));
    ToDecimal(QStringLiteral("3F FF 00 00 00 00 00 00 00 00"));
    Choose(0);
    ToDecimal(QStringLiteral("7F 80 00 01"));
    QCOMPARE(boxes.errors,
             (std::vector<QString>{QStringLiteral("Invalid floating point operation."),
                                   QStringLiteral("Invalid floating point operation.")}));
    QCOMPARE(form->Edit1->text(), QStringLiteral("kept"));
    QCOMPARE(Variable(Extended), QStringLiteral("3F FF 00 00 00 00 00 00 00 00 "));
    QCOMPARE(Variable(Single), QStringLiteral("7F 80 00 01 "));
  }

  // 1e39 is above the largest single, about 3,4e38, and is refused. 1e-46 is below half the
  // smallest denormal, about 1,4e-45, and quietly becomes zero.
  void overflowAndTinyValues() {
    ToHex(QStringLiteral("1e39"));
    QCOMPARE(boxes.errors, std::vector<QString>{QStringLiteral("Floating point overflow.")});
    QCOMPARE(form->Edit2->text(), QStringLiteral("Edit2"));
    ToHex(QStringLiteral("1e-46"));
    QCOMPARE(form->Edit2->text(), QStringLiteral("00 00 00 00 "));
  }

  // Without blanks the text has ten digits; Yes keeps the first eight.
  void longTextQuestion() {
    boxes.answers = {IdYes};
    ToDecimal(QStringLiteral("40 00 00 00 00"));
    QCOMPARE(boxes.questions, std::vector<QString>{QStringLiteral("Строка длинная. Укоротить?")});
    QCOMPARE(form->Edit2->text(), QStringLiteral("40 00 00 00 "));
    QCOMPARE(form->Edit1->text(), QStringLiteral("2"));
  }

  // Enter converts away from the box that has the focus: from Edit1 to hex, from Edit2 to decimal.
  void keyboardOnlyAndNames() {
    TypeInto(form->Edit1, QStringLiteral("2,0"));
    QTest::keyClick(form->Edit1, Qt::Key_Return);
    QCOMPARE(form->Edit2->text(), QStringLiteral("40 00 00 00 "));
    TypeInto(form->Edit2, QStringLiteral("3F C0 00 00"));
    QTest::keyClick(form->Edit2, Qt::Key_Return);
    QCOMPARE(form->Edit1->text(), QStringLiteral("1,5"));
    QCOMPARE(NamelessControls(form), QStringList());
    QCOMPARE(AccessibleName(form->SpeedButton2),
             QStringLiteral("преобразовать в десятичное число"));
    QCOMPARE(AccessibleName(form->Edit2), QStringLiteral("внутреннее представление числа"));
  }

  // The type takes effect at the next conversion; choosing it rewrites neither box.
  void choosingATypeChangesNothing() {
    Choose(2);
    QCOMPARE(form->Edit1->text(), QStringLiteral("Edit1"));
    QCOMPARE(form->Edit2->text(), QStringLiteral("Edit2"));
    QVERIFY(boxes.errors.empty());
  }
};

}  // namespace mantika::test

// The include after main brings in the moc output that a Q_OBJECT class defined in a source file
// needs.
int main(int argc, char** argv) {
  return mantika::test::RunWindowTests<mantika::test::MicroWindowTest>(argc, argv);
}
#include "micro_window_test.moc"
