/*
 * Drives the small window with simulated clicks and typing, then checks its boxes, analysis panel,
 * indicators and the stored value of each number type. A typical test puts text in one box,
 * presses a conversion button and compares what the other box and the panel show; the freshness
 * indicator tells whether the panel still matches the boxes. In those tests the dialogs are
 * replaced by a recorder: answers are queued before the click, and questions, messages and errors
 * are read back after it. A second group opens the real message boxes, which block their caller,
 * so what is to happen inside a box is scheduled before it opens.
 */
#include <QAccessible>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <functional>
#include <optional>

#include "Unit1.h"
#include "application.h"
#include "module_values.h"
#include "window_support.h"

namespace mantika::test {

// Each test gets a newly opened form from init() and gives it up in cleanup(), so a test may leave
// the window in any state but must set up its own type, texts and answers.
class MiniWindowTest : public FormTest<mini::TForm1> {
  Q_OBJECT

  QColor Brush(TShape* shape) { return ToQColor(shape->Brush()); }
  // Colour and hint are checked together, so Fresh() and Stale() are not opposites: a green shape
  // with the stale hint satisfies neither. A test should therefore ask for the state it expects
  // instead of negating the other one.
  bool Fresh() {
    return form->correct->Brush() == clGreen &&
           form->correct->toolTip() == QStringLiteral("данные анализа актуальны");
  }
  bool Stale() {
    return form->correct->Brush() == clRed &&
           form->correct->toolTip() == QStringLiteral("данные анализа устарели");
  }
  // The click goes to the radio button itself, so the form reacts as it does to a user; setting an
  // index directly could bypass that. Items count from 0: single, double, extended.
  void Choose(int item) { QTest::mouseClick(form->RadioGroup1->Item(item), Qt::LeftButton); }
  void ClickToHex() { QTest::mouseClick(form->SpeedButton1, Qt::LeftButton); }
  void ClickToDecimal() { QTest::mouseClick(form->SpeedButton2, Qt::LeftButton); }
  // The one lit indicator's class; none when no indicator or more than one is lit, or one
  // has neither colour.
  std::optional<ValueClass> LitClass() {
    // Stays empty if the loop finds all indicators gray, so a comparison with a class fails both
    // for no light and for two.
    std::optional<ValueClass> lit;
    for (int i = 0; i < ValueClassCount; ++i) {
      if (form->ClassIndicators[i]->Brush() == clGreen) {
        if (lit) return std::nullopt;
        // The indicator's index is taken as the class's numeric value, so ClassIndicators must
        // stay in the order of ValueClass.
        lit = static_cast<ValueClass>(i);
      } else if (!(form->ClassIndicators[i]->Brush() == clGray)) {
        return std::nullopt;
      }
    }
    return lit;
  }

  static QString RoleName(QAccessible::Role role) {
    switch (role) {
      case QAccessible::Window:
        return QStringLiteral("окно");
      case QAccessible::Grouping:
        return QStringLiteral("группа");
      case QAccessible::RadioButton:
        return QStringLiteral("переключатель");
      case QAccessible::EditableText:
        return QStringLiteral("поле");
      case QAccessible::Button:
        return QStringLiteral("кнопка");
      case QAccessible::StaticText:
        return QStringLiteral("текст");
      case QAccessible::Graphic:
        return QStringLiteral("рисунок");
      default:
        // An unlisted role appears as its number, so a new kind of element shows up as a readable
        // difference in the tree instead of being hidden.
        return QString::number(role);
    }
  }

 private slots:
  void init() { OpenForm(); }
  void cleanup() { CloseForm(); }

  // Every text of the window whole, in each type with its longest texts: no label wider
  // than itself or past its parent's edge or border, the hex box's bytes all in view.
  void everyTextFitsInEachType() {
    // 0,1 gives the widest bytes (letters are wider than digits), the others the longest
    // panel texts.
    const char* numbers[][2] = {{"0,1", "-1,17549435E-38"},
                                {"0,1", "-2,2250738585072014E-308"},
                                {"0,1", "-3,3621031431120935063E-4932"}};
    QStringList problems;
    for (int run = 0; run < 6; ++run) {
      // Six runs cover three types with two numbers each: run 3 gives type 1 and its second
      // number, the double written as -2,2250738585072014E-308.
      const int type = run / 2;
      Choose(type);
      TypeInto(form->Edit1, QString::fromUtf8(numbers[type][run % 2]));
      ClickToHex();
      const QString when = QStringLiteral(" (%1, %2)").arg(type).arg(numbers[type][run % 2]);
      for (QLabel* label : form->findChildren<QLabel*>()) {
        // Hidden and empty labels are passed over, since they show nothing that could be cut off.
        if (!label->isVisible() || label->text().isEmpty()) continue;
        const QFontMetrics metrics(label->font());
        // The text is measured as one unwrapped line and compared with the contents rectangle,
        // which leaves out the label's own frame and margins.
        if (metrics.horizontalAdvance(label->text()) > label->contentsRect().width()) {
          problems << QStringLiteral("too narrow: '") + label->text() + QStringLiteral("'") + when;
        }
        const QWidget* parent = label->parentWidget();
        // The cast gives null for a parent that is not a frame, and the border is then 0. A frame
        // of width 1 gives a border of 3.
        const auto* frame = qobject_cast<const QFrame*>(parent);
        // At least two pixels clear of a frame's border.
        const int border = frame && frame->frameWidth() > 0 ? frame->frameWidth() + 2 : 0;
        // A child's geometry is in its parent's coordinates, the same ones as parent->rect(), so
        // the two rectangles compare without mapping.
        if (!parent->rect()
                 .adjusted(border, border, -border, -border)
                 .contains(label->geometry())) {
          problems << QStringLiteral("past the edge: '") + label->text() + QStringLiteral("'") +
                          when;
        }
      }
      const QLineEdit* hex = form->Edit2;
      // A line edit scrolls text that is too long instead of showing it cut, so the room is worked
      // out by hand from the contents width less the margins on both sides.
      const int room = hex->contentsRect().width() - hex->textMargins().left() -
                       hex->textMargins().right() - 4;  // the frame's inner margins
      if (QFontMetrics(hex->font()).horizontalAdvance(hex->text()) > room) {
        problems << QStringLiteral("hex box scrolls: '") + hex->text() + QStringLiteral("'") + when;
      }
      // The scale is part of the file name, so runs at different screen scales do not overwrite
      // each other: a ratio of 1.5 gives mini_150_0.png to mini_150_5.png.
      const int scale = qRound(form->devicePixelRatioF() * 100);
      form->grab().save(ScreenshotPath(QStringLiteral("mini_%1_%2.png").arg(scale).arg(run)));
    }
    // Problems are gathered over all six runs and reported at once, so one failure lists every
    // text that does not fit, with its type and number.
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("\n"))));
  }

  // The window as a screen reader meets it: top to bottom as it looks, each element named
  // for what it is, values with their names, no decoration.
  void screenReaderReadsTheWindowInOrder() {
    Choose(2);
    TypeInto(form->Edit1, QStringLiteral("0,1"));
    ClickToHex();
    QStringList tree;
    // A std::function and not a plain lambda, because the body calls itself by name through the
    // captured reference.
    std::function<void(QAccessibleInterface*, int)> walk = [&](QAccessibleInterface* node,
                                                               int depth) {
      tree << QString(2 * depth, QLatin1Char(' ')) + RoleName(node->role()) + QStringLiteral(": ") +
                  node->text(QAccessible::Name);
      for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        // Checks that the links agree in both directions: the child's index leads back to it, and
        // its parent is the node being walked. A failed QCOMPARE returns from this call of the
        // lambda, not from the test, so the walk goes on elsewhere while the test is already
        // marked as failed.
        QCOMPARE(node->indexOfChild(child), i);
        QCOMPARE(child->parent()->object(), node->object());
        walk(child, depth + 1);
      }
    };
    walk(QAccessible::queryAccessibleInterface(form), 0);
    // The values follow from 0,1 as an extended. The stored exponent 3FFB less the bias 3FFF is
    // -4, shown as - 0004 in hex and - 100 in binary. The mantissa's top bit is the integer bit 1
    // before the comma; the other 63 bits are split into 38 on the first line and 25 on its
    // continuation. Any change to a label's name, order or grouping in the window has to be
    // repeated here.
    const QStringList expected = {
        QStringLiteral("окно:   Mantika  (версия \"мини\") "),
        QStringLiteral("  группа: тип числа"),
        QStringLiteral("    переключатель: single"),
        QStringLiteral("    переключатель: double"),
        QStringLiteral("    переключатель: extended"),
        QStringLiteral("  поле: десятичное число"),
        QStringLiteral("  кнопка: получить внутреннее представление"),
        QStringLiteral("  кнопка: преобразовать в десятичное число"),
        QStringLiteral("  поле: внутреннее представление числа"),
        QStringLiteral("  группа: Анализ"),
        QStringLiteral("    текст: тип: extended"),
        QStringLiteral("    группа: готовность данных"),
        QStringLiteral("      рисунок: данные анализа актуальны"),
        QStringLiteral("    текст: номер знакового бита: 79"),
        QStringLiteral("    текст: номер старшего бита порядка: 78"),
        QStringLiteral("    текст: номер младшего бита порядка: 64"),
        QStringLiteral("    текст: номер старшего бита мантиссы: 63"),
        QStringLiteral("    текст: номер младшего бита мантиссы: 0"),
        QStringLiteral("    текст: значение знакового бита: 0"),
        QStringLiteral("    текст: значение порядка: 3FFB"),
        QStringLiteral("    текст: целый бит: 1"),
        QStringLiteral("    текст: значение мантиссы: CC CC CC CC CC CC CC CD "),
        QStringLiteral("    группа: тип значения"),
        QStringLiteral("      рисунок: \"не число\": нет"),
        QStringLiteral("      рисунок: бесконечность: нет"),
        QStringLiteral("      рисунок: нормализованное значение: да"),
        QStringLiteral("      рисунок: денормализованное значение: нет"),
        QStringLiteral("      рисунок: машинный ноль: нет"),
        QStringLiteral("    текст: истинное значение порядка (после вычитания смещения): - 0004"),
        QStringLiteral("    текст: знак полной мантиссы: +"),
        QStringLiteral("    текст: полная мантисса со скрытой единицей: CC CC CC CC CC CC CC CD "),
        QStringLiteral("    группа: двоичное представление"),
        QStringLiteral("      текст: двоичная мантисса: 1,10011001100110011001100110011001100110"),
        QStringLiteral("      текст: продолжение мантиссы: 0110011001100110011001101"),
        QStringLiteral("      текст: двоичный порядок: - 100"),
        QStringLiteral("  текст: Mantika: как числа лежат в памяти"),
    };
    QCOMPARE(tree, expected);
  }

  void f1ShowsHelpAndChangesNothing() { CheckHelpKey(); }

  void startState() {
    QCOMPARE(form->windowTitle(), QStringLiteral("  Mantika  (версия \"мини\") "));
    QCOMPARE(form->size(), QSize(289, 447));
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    QCOMPARE(form->minimumSize(), form->maximumSize());
    QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(form->DecimalMark(), U',');
    QCOMPARE(form->Edit1->text(), QStringLiteral("2,0"));
    // No blank at the end here, while a conversion writes one after every byte, the last included.
    // The two forms let other tests tell the start text from a converted one.
    QCOMPARE(form->Edit2->text(), QStringLiteral("40 00 00 00"));
    QCOMPARE(form->RadioGroup1->ItemIndex(), 0);
    QVERIFY(form->Edit1->hasFocus());
    // A button that takes no focus leaves the cursor in the edit box when it is clicked.
    QCOMPARE(form->SpeedButton1->focusPolicy(), Qt::NoFocus);
    QCOMPARE(form->Label_typ->text(), QStringLiteral("single"));
    // The fields of 2 as a single: the stored fraction is 00 00 00, with the hidden one it becomes
    // 80 00 00, and the exponent is 80 - 7F = 01, so the value is 1,0 times 2 to the power 1.
    QCOMPARE(form->Label14->text(), QStringLiteral("00 00 00"));
    QCOMPARE(form->Label21->text(), QStringLiteral("80 00 00"));
    QCOMPARE(form->Label20->text(), QStringLiteral("01"));
    QCOMPARE(form->bin1->text(), QStringLiteral("1,00000000000000000000000"));
    QCOMPARE(form->bin3->text(), QStringLiteral("1"));
    QCOMPARE(LitClass(), std::optional<ValueClass>(ValueClass::Norm));
    QVERIFY(Fresh());
    // Pins both ends of the array to their shapes, since LitClass() relies on its order.
    QCOMPARE(form->ClassIndicators[0], form->Shape4);
    QCOMPARE(form->ClassIndicators[4], form->Shape8);
    QCOMPARE(form->Edit1->toolTip(), QStringLiteral("десятичное число (используйте запятую!!!)"));
    form->grab().save(ScreenshotPath(QStringLiteral("mini_start.png")));
  }

  void toHexAtStartMarksStaleThenFresh() {
    std::vector<bool> staleWhenHexChanged;
    // The slot runs inside the text change, so it sees the indicator as it is in the middle of the
    // conversion, which cannot be observed after the click. The change signal comes although the
    // number is the same, because the new text has a blank at its end. A single true entry means
    // that the box changed once and the panel was marked stale at that moment.
    connect(form->Edit2, &QLineEdit::textChanged, this,
            [&] { staleWhenHexChanged.push_back(Stale()); });
    ClickToHex();
    QCOMPARE(form->Edit2->text(), QStringLiteral("40 00 00 00 "));
    QCOMPARE(staleWhenHexChanged, std::vector<bool>{true});
    QVERIFY(Fresh());
    QCOMPARE(form->Label14->text(), QStringLiteral("00 00 00 "));
    QCOMPARE(form->Label21->text(), QStringLiteral("80 00 00 "));
    QCOMPARE(Variable(Single), QStringLiteral("40 00 00 00 "));
    QVERIFY(boxes.errors.empty());
    form->grab().save(ScreenshotPath(QStringLiteral("mini_after_to_hex.png")));
  }

  void toDecimalAtStart() {
    ClickToDecimal();
    QCOMPARE(form->Edit1->text(), QStringLiteral("2"));
    QVERIFY(Fresh());
    QCOMPARE(LitClass(), std::optional<ValueClass>(ValueClass::Norm));
    // Setting a box to the text it holds is no change.
    form->Edit1->SetText(U"2");
    // Both boxes already hold these texts, so the panel must stay fresh. Then "2,0" replaces "2":
    // the same number, but another text, and that does count as a change.
    form->Edit2->SetText(U"40 00 00 00");
    QVERIFY(Fresh());
    form->Edit1->SetText(U"2,0");
    QVERIFY(Stale());
  }

  void choosingATypeOnlyMarksStale() {
    Choose(1);
    QCOMPARE(form->RadioGroup1->ItemIndex(), 1);
    QVERIFY(Stale());
    // The panel keeps describing the last analysed value; the new type reaches it with the next
    // successful conversion, not with the choice.
    QCOMPARE(form->Label_typ->text(), QStringLiteral("single"));
    QCOMPARE(form->Edit2->text(), QStringLiteral("40 00 00 00"));
  }

  void shortDoubleTextAnsweredYes() {
    Choose(1);
    TypeInto(form->Edit2, QStringLiteral("40 00 00 00 "));
    // The answer has to be queued before the click, because the question is asked during the
    // conversion.
    boxes.answers = {IdYes};
    ClickToDecimal();
    QCOMPARE(boxes.questions,
             std::vector<QString>{QStringLiteral("Строка короткая. Дополнить нулями слева?")});
    // Eight digits are padded on the left to the sixteen of a double. The 40 thereby moves out of
    // the exponent into the fraction; the exponent bits are all 0 and the fraction is not, hence a
    // denormalized value. The sign is bit 63.
    QCOMPARE(form->Edit2->text(), QStringLiteral("00 00 00 00 40 00 00 00 "));
    QCOMPARE(form->Label_typ->text(), QStringLiteral("double"));
    QCOMPARE(LitClass(), std::optional<ValueClass>(ValueClass::Denorm));
    QCOMPARE(form->Label7->text(), QStringLiteral("63"));
    QVERIFY(Fresh());
  }

  void shortDoubleTextCancelled() {
    Choose(1);
    TypeInto(form->Edit2, QStringLiteral("40 00 00 00 "));
    boxes.answers = {IdCancel};
    ClickToDecimal();
    // Cancelling writes this text to the decimal box but leaves the hex text, the stored double
    // and the panel as they were. The panel still says single although double is chosen.
    QCOMPARE(form->Edit1->text(), QStringLiteral("Terminated by user"));
    QCOMPARE(form->Edit2->text(), QStringLiteral("40 00 00 00 "));
    QVERIFY(Stale());
    QCOMPARE(form->Label_typ->text(), QStringLiteral("single"));
    QCOMPARE(Variable(Double), QStringLiteral("00 00 00 00 00 00 00 00 "));
    QVERIFY(HexError);
  }

  void badCharacter() {
    TypeInto(form->Edit2, QStringLiteral("3F 8G 00 00"));
    ClickToDecimal();
    QCOMPARE(boxes.messages, std::vector<QString>{QStringLiteral("плохой символ: \"G\"")});
    // The pair 8G is read as 00, so 3F 8G 00 00 is stored as 3F 00 00 00, which is 0,5. Its
    // exponent is 7E - 7F = -1, shown in red as - 01. Unlike a cancelled conversion, this one
    // still analyses the stored bytes, so the panel ends up fresh while the decimal box says
    // Error!.
    QCOMPARE(Variable(Single), QStringLiteral("3F 00 00 00 "));
    QCOMPARE(form->Edit1->text(), QStringLiteral("Error!"));
    QCOMPARE(LitClass(), std::optional<ValueClass>(ValueClass::Norm));
    QCOMPARE(form->Label20->text(), QStringLiteral("- 01"));
    QCOMPARE(form->Label20->FontColour(), ToQColor(clRed));
    QVERIFY(Fresh());
  }

  void signallingNaN() {
    // The exponent bits are all 1, the fraction is not 0 and its top bit is 0, which makes the NaN
    // a signalling one. The bytes are stored before the conversion to decimal fails, so the
    // variable changes, while the decimal box keeps its text and the panel still shows the
    // exponent 80 of the start value 2.
    TypeInto(form->Edit2, QStringLiteral("7F 80 00 01"));
    TypeInto(form->Edit1, QStringLiteral("before"));
    ClickToDecimal();
    QCOMPARE(boxes.errors,
             std::vector<QString>{QStringLiteral("Invalid floating point operation.")});
    QCOMPARE(form->Edit1->text(), QStringLiteral("before"));
    QCOMPARE(Variable(Single), QStringLiteral("7F 80 00 01 "));
    QCOMPARE(form->Label13->text(), QStringLiteral("80"));  // the panel is not refreshed
    QVERIFY(Stale());
  }

  void extendedTwoAndAnUnnormal() {
    Choose(2);
    TypeInto(form->Edit2, QStringLiteral("40 00 80 00 00 00 00 00 00 00"));
    ClickToDecimal();
    QCOMPARE(form->Edit1->text(), QStringLiteral("2"));
    QCOMPARE(LitClass(), std::optional<ValueClass>(ValueClass::Norm));
    QCOMPARE(form->Label_hid1->text(), QStringLiteral("1"));
    QCOMPARE(form->bin2->text(), QString(25, QLatin1Char('0')));
    QVERIFY(Fresh());

    // The exponent is not 0 but the integer bit is, a pattern that the x87 rejects as an invalid
    // operand. As with a signalling NaN, the bytes are stored and the rest stays: the decimal box
    // and the exponent 4000 still belong to the 2 converted before.
    TypeInto(form->Edit2, QStringLiteral("3F FF 00 00 00 00 00 00 00 00"));
    ClickToDecimal();
    QCOMPARE(boxes.errors,
             std::vector<QString>{QStringLiteral("Invalid floating point operation.")});
    QCOMPARE(Variable(Extended), QStringLiteral("3F FF 00 00 00 00 00 00 00 00 "));
    QCOMPARE(form->Edit1->text(), QStringLiteral("2"));
    QCOMPARE(form->Label13->text(), QStringLiteral("4000"));
    QVERIFY(Stale());
  }

  void overflowAndRejectedTextChangeNothing() {
    // Converting the start value first gives the hex box and the panel their texts with a blank at
    // the end, so the comparisons below show that the two failures left the results of this
    // conversion alone.
    ClickToHex();
    TypeInto(form->Edit1, QStringLiteral("1e39"));
    ClickToHex();
    TypeInto(form->Edit1, QStringLiteral("1.5"));
    ClickToHex();
    // 1e39 is above the largest single, about 3,4e38. 1.5 is refused because the decimal mark in
    // use is the comma.
    QCOMPARE(boxes.errors,
             (std::vector<QString>{QStringLiteral("Floating point overflow."),
                                   QStringLiteral("'1.5' is not a valid floating point value.")}));
    QCOMPARE(form->Edit2->text(), QStringLiteral("40 00 00 00 "));
    QCOMPARE(Variable(Single), QStringLiteral("40 00 00 00 "));
    QCOMPARE(form->Label14->text(), QStringLiteral("00 00 00 "));
    QVERIFY(Stale());  // from typing
  }

  void tinySingles() {
    // The smallest denormalized single is about 1,4e-45, and 1e-46 is less than half of it, so it
    // rounds to 0 without an error. 1e-40 lies between that and the smallest normalized single,
    // about 1,18e-38, so it is stored as denormalized.
    TypeInto(form->Edit1, QStringLiteral("1e-46"));
    ClickToHex();
    QCOMPARE(form->Edit2->text(), QStringLiteral("00 00 00 00 "));
    QCOMPARE(LitClass(), std::optional<ValueClass>(ValueClass::Zero));
    QCOMPARE(form->Label20->text(), QString());
    TypeInto(form->Edit1, QStringLiteral("1e-40"));
    ClickToHex();
    QCOMPARE(LitClass(), std::optional<ValueClass>(ValueClass::Denorm));
    QVERIFY(boxes.errors.empty());
  }

  void unbiasedExponentColourSurvivesNaNAndInf() {
    // The order of the steps is the test. Infinity and NaN show no exponent and leave the label's
    // colour as they find it: first the palette's colour, then the red set by 0,1 with its
    // exponent -4, and last the black set by 2 with its exponent 1.
    QCOMPARE(form->Label20->FontColour(), form->palette().color(QPalette::WindowText));
    TypeInto(form->Edit2, QStringLiteral("7F 80 00 00"));
    ClickToDecimal();
    QCOMPARE(form->Label20->text(), QStringLiteral("?"));
    QCOMPARE(form->Label20->FontColour(), form->palette().color(QPalette::WindowText));

    TypeInto(form->Edit1, QStringLiteral("0,1"));
    ClickToHex();
    QCOMPARE(form->Label20->FontColour(), ToQColor(clRed));
    TypeInto(form->Edit2, QStringLiteral("FF C0 00 00"));
    ClickToDecimal();
    QCOMPARE(form->Edit1->text(), QStringLiteral("NAN"));
    QCOMPARE(LitClass(), std::optional<ValueClass>(ValueClass::NaN));
    QCOMPARE(form->Label20->FontColour(), ToQColor(clRed));

    TypeInto(form->Edit1, QStringLiteral("2"));
    ClickToHex();
    TypeInto(form->Edit2, QStringLiteral("7F 80 00 00"));
    ClickToDecimal();
    QCOMPARE(form->Edit1->text(), QStringLiteral("INF"));
    QCOMPARE(form->Label20->FontColour(), ToQColor(clBlack));
  }

  void keyboardOnly() {
    // Enter in an edit box does what its speed button does.
    TypeInto(form->Edit1, QStringLiteral("0,5"));
    // Qt has two codes for this key: Key_Return is the one of the main keyboard, Key_Enter the one
    // of the keypad. Each is tried in one of the boxes.
    QTest::keyClick(form->Edit1, Qt::Key_Return);
    QCOMPARE(form->Edit2->text(), QStringLiteral("3F 00 00 00 "));
    QVERIFY(Fresh());
    TypeInto(form->Edit2, QStringLiteral("3F C0 00 00"));
    QTest::keyClick(form->Edit2, Qt::Key_Enter);
    QCOMPARE(form->Edit1->text(), QStringLiteral("1,5"));
    QVERIFY(boxes.errors.empty());
  }

  void aVeryLongTextStopsTheCursorsBlinking() {
    const int flash = QApplication::cursorFlashTime();
    // If blinking were already off, the comparisons with 0 below would prove nothing.
    QVERIFY(flash > 0);
    // The flash time belongs to the whole application and not to one box, so it may come back only
    // when neither box holds a long text. The two boxes are filled and emptied in overlapping
    // order to show that.
    form->Edit2->SetText(Text(1 << 20, U'F'));
    QCOMPARE(QApplication::cursorFlashTime(), 0);
    form->Edit1->SetText(Text(20000, U'7'));
    form->Edit2->SetText(U"40 00 00 00");
    QCOMPARE(QApplication::cursorFlashTime(), 0);  // one box still holds a long text
    form->Edit1->SetText(U"2,0");
    QCOMPARE(QApplication::cursorFlashTime(), flash);
  }

  void everyControlHasAName() {
    QCOMPARE(NamelessControls(form), QStringList());
    QCOMPARE(AccessibleName(form->SpeedButton1),
             QStringLiteral("получить внутреннее представление"));
    QCOMPARE(AccessibleName(form->Edit1), QStringLiteral("десятичное число"));
    QCOMPARE(QAccessible::queryAccessibleInterface(form->Edit1)->text(QAccessible::Description),
             QStringLiteral("десятичное число (используйте запятую!!!)"));
    QCOMPARE(AccessibleName(form->Shape6), QStringLiteral("нормализованное значение: да"));
    QCOMPARE(AccessibleName(form->Label12), QStringLiteral("значение знакового бита: 0"));
    QCOMPARE(AccessibleName(form->correct), QStringLiteral("данные анализа актуальны"));

    // The indicators' state follows the analysis.
    TypeInto(form->Edit2, QStringLiteral("00 00 00 01"));
    QCOMPARE(AccessibleName(form->correct), QStringLiteral("данные анализа устарели"));
    ClickToDecimal();
    QCOMPARE(AccessibleName(form->Shape6), QStringLiteral("нормализованное значение: нет"));
    QCOMPARE(AccessibleName(form->Shape7), QStringLiteral("денормализованное значение: да"));
    QCOMPARE(AccessibleName(form->Label13), QStringLiteral("значение порядка: 00"));
    QCOMPARE(AccessibleName(form->correct), QStringLiteral("данные анализа актуальны"));
  }

  void decimalMarkIsReadAgainWhenTheLocaleChanges() {
    QString mark = QStringLiteral(",");
    // The source reads the variable by reference, so the new mark is there as soon as it is
    // assigned, but the form has to ask again to see it. The event sent to the application makes
    // it do so; sendEvent returns after delivery, so the mark can be checked on the next line.
    form->SetDecimalSeparatorSource([&mark] { return FromQString(mark); });
    mark = QStringLiteral(".");
    QEvent change(QEvent::LocaleChange);
    QApplication::sendEvent(qApp, &change);
    QCOMPARE(form->DecimalMark(), U'.');
    TypeInto(form->Edit1, QStringLiteral("0.5"));
    ClickToHex();
    QCOMPARE(form->Edit2->text(), QStringLiteral("3F 00 00 00 "));
    TypeInto(form->Edit2, QStringLiteral("3F C0 00 00"));
    ClickToDecimal();
    QCOMPARE(form->Edit1->text(), QStringLiteral("1.5"));
  }
};

// The real dialogs, answered by key presses and the close box.
class RealBoxesTest : public QObject {
  Q_OBJECT

  // Runs `act` on the box once it is open; closes it afterwards if `act` did not.
  void WhenOpen(std::function<void(QMessageBox*)> act) {
    // Must be called before the box is opened, since opening it blocks the caller until it closes.
    // The timer fires in the box's own event loop and tries again every 10 ms until a message box
    // is active and visible.
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, [timer, act] {
      QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      // Stopped before `act` runs, because events handled inside `act` could otherwise fire the
      // timer again and run it a second time. deleteLater is used because the timer is still
      // emitting the signal being handled.
      timer->stop();
      timer->deleteLater();
      act(box);
      // The QPointer turns null if the box is destroyed during `act`. Closing a box that is still
      // open matters when a check in `act` fails and returns early: without it the caller would
      // wait forever.
      if (box && box->isVisible()) box->close();
    });
    timer->start(10);
  }
  static QStringList ButtonTexts(QMessageBox* box) {
    QStringList texts;
    for (QAbstractButton* b : box->buttons()) texts << b->text();
    return texts;
  }

 private slots:
  void confirmationDialog() {
    QWidget owner;
    QtBoxes boxes(&owner);
    // Set after the checks in the box, so it stays false if the action never ran or one of its
    // checks failed and returned early.
    bool checked = false;
    WhenOpen([&](QMessageBox* box) {
      QCOMPARE(box->windowTitle(), QStringLiteral("Confirm"));
      QCOMPARE(box->icon(), QMessageBox::Question);
      QCOMPARE(box->text(), QStringLiteral("Строка длинная. Укоротить?"));
      QCOMPARE(ButtonTexts(box), (QStringList{QStringLiteral("&Yes"), QStringLiteral("Cancel")}));
      QCOMPARE(box->defaultButton()->text(), QStringLiteral("&Yes"));
      QCOMPARE(box->escapeButton()->text(), QStringLiteral("Cancel"));
      checked = true;
      QTest::keyClick(box, Qt::Key_Escape);
    });
    QCOMPARE(boxes.ConfirmationDialog(U"Строка длинная. Укоротить?"), IdCancel);
    QVERIFY(checked);

    // The ways to answer are tried one by one: Escape above, then the window's close box, then
    // Return, which presses the default button Yes, and last a click on the second button, Cancel.
    WhenOpen([](QMessageBox* box) { box->close(); });
    QCOMPARE(boxes.ConfirmationDialog(U"?"), IdCancel);
    WhenOpen([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); });
    QCOMPARE(boxes.ConfirmationDialog(U"?"), IdYes);
    WhenOpen([](QMessageBox* box) { box->buttons().at(1)->click(); });
    QCOMPARE(boxes.ConfirmationDialog(U"?"), IdCancel);
  }

  void standardButtonsInTheLanguageOfTheLocale() {
    QTranslator qtWords;
    QVERIFY(LoadQtTranslations(qtWords));  // the tests run under ru_RU.UTF-8
    QCoreApplication::installTranslator(&qtWords);
    QWidget owner;
    QtBoxes boxes(&owner);
    // The texts are copied while each box is open and compared only after both have closed and the
    // translator is removed.
    QStringList confirm, plain;
    WhenOpen([&](QMessageBox* box) {
      confirm = ButtonTexts(box);
      QTest::keyClick(box, Qt::Key_Escape);
    });
    boxes.ConfirmationDialog(U"Строка длинная. Укоротить?");
    WhenOpen([&](QMessageBox* box) {
      plain = ButtonTexts(box);
      QTest::keyClick(box, Qt::Key_Return);
    });
    boxes.PlainMessageBox(U"плохой символ: \"G\"");
    QCoreApplication::removeTranslator(&qtWords);
    QCOMPARE(confirm, (QStringList{QStringLiteral("&Да"), QStringLiteral("Отмена")}));
    QCOMPARE(plain, QStringList{QStringLiteral("OK")});
  }

  void longMessagesAreElidedToFitTheScreen() {
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    const QFont font = QApplication::font("QMessageBox");
    const QString fits = QStringLiteral("'1,5' is not a valid floating point value.");
    // A text that fits must come back unchanged; shortening starts only where it is needed.
    QCOMPARE(FitOnScreen(fits, font, screen), fits);
    const QString tenK = QString(10000, QLatin1Char('7'));
    const QString elided = FitOnScreen(tenK, font, screen);
    QVERIFY(elided.size() < tenK.size());
    QVERIFY(elided.contains(QChar(0x2026)));

    // A megabyte: the real box opens, fits on the screen, and shows both ends of the text.
    QWidget owner;
    QtBoxes boxes(&owner);
    bool checked = false;
    WhenOpen([&](QMessageBox* box) {
      QVERIFY(box->width() <= screen.width());
      QVERIFY(box->height() <= screen.height());
      QVERIFY(box->text().startsWith(QStringLiteral("'777")));
      // The text ends in 8 after a million sevens, so finding the 8 shows that the real end was
      // kept and the cut lies in the middle. The full stop is added by ErrorBox.
      QVERIFY(box->text().endsWith(QStringLiteral("8' is not a valid floating point value.")));
      // An unbroken run is never wrapped: every line of the text fits the label's width, so
      // the "…" and the closing quote are seen.
      const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
      QVERIFY(label != nullptr);
      const QFontMetrics metrics(label->font());
      // Lines can break at blanks, so each piece between them has to fit the label's width by
      // itself.
      for (const QString& run : box->text().split(QLatin1Char(' '))) {
        QVERIFY2(metrics.horizontalAdvance(run) <= label->contentsRect().width(),
                 qPrintable(run.left(20)));
      }
      QVERIFY(box->text().contains(QChar(0x2026)));
      checked = true;
      QTest::keyClick(box, Qt::Key_Return);
    });
    boxes.ErrorBox(U"'" + Text(1 << 20, U'7') + U"8' is not a valid floating point value");
    QVERIFY(checked);
  }

  void plainMessageAndErrorBoxes() {
    QWidget owner;
    QtBoxes boxes(&owner);
    const QString title = ProgramTitleText();
    QVERIFY(!title.isEmpty());
    bool checked = false;
    WhenOpen([&](QMessageBox* box) {
      QCOMPARE(box->windowTitle(), title);
      QCOMPARE(box->icon(), QMessageBox::NoIcon);
      QCOMPARE(box->text(), QStringLiteral("плохой символ: \"g\""));
      QCOMPARE(ButtonTexts(box), QStringList{QStringLiteral("OK")});
      // The single OK button serves both as the default and as the answer to Escape, so either key
      // closes the box.
      QCOMPARE(box->escapeButton(), box->defaultButton());
      checked = true;
      QTest::keyClick(box, Qt::Key_Escape);
    });
    boxes.PlainMessageBox(U"плохой символ: \"g\"");
    QVERIFY(checked);

    // Reset so that the second box has to prove by itself that its checks ran.
    checked = false;
    WhenOpen([&](QMessageBox* box) {
      QCOMPARE(box->windowTitle(), title);
      QCOMPARE(box->icon(), QMessageBox::Critical);
      QCOMPARE(box->text(), QStringLiteral("Floating point overflow."));
      QCOMPARE(box->buttons().size(), 1);
      checked = true;
      box->close();
    });
    boxes.ErrorBox(U"Floating point overflow");
    QVERIFY(checked);
  }
};

}  // namespace mantika::test

int main(int argc, char** argv) {
  // Both classes are declared in this .cpp file with Q_OBJECT, so the moc output has to be
  // included at its end, after their definitions; without it the program would not link.
  return mantika::test::RunWindowTests<mantika::test::MiniWindowTest, mantika::test::RealBoxesTest>(
      argc, argv);
}
#include "mini_window_test.moc"
