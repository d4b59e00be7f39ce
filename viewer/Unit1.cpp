/*
 * Builds the converter window and ties its two text boxes to the analysis panel. The constructor
 * creates the controls, arranges them for keyboard and screen reader, connects the handlers and
 * runs FormCreate last. Each button reads the type from RadioGroup1, converts one box into the
 * other and hands the stored bytes through AnalyseImage to ApplyAnalysisView. Editing a box or
 * choosing another type converts nothing: it only turns the lamp `correct` red, and the old
 * analysis stays on show until a conversion replaces it.
 */
#include "Unit1.h"

#include "conversions.h"
#include "decimal_box_texts.h"
#include "pictures.h"
#include "reading_order.h"

namespace mantika::mini {

namespace {

// A label with its hint; a screen reader hears `spoken` where the hint's words would not do
// aloud ("!!!").
TLabel* MakeLabel(TWidget* parent, int left, int top, const Text& caption, const Text& hint = U"",
                  const Text& spoken = U"") {
  auto* label = new TLabel(parent, caption);
  label->Move(left, top);
  if (!hint.empty()) label->SetHint(hint);
  // Without `spoken` the hint is read; with neither, no value hint is set. bin1 passes only
  // `spoken`, so it gets words for the reader but no hint.
  if (!spoken.empty() || !hint.empty()) label->SetValueHint(spoken.empty() ? hint : spoken);
  return label;
}

// The hint doubles as the accessible name, so code that changes one later has to change the other,
// as is done for `correct`.
TShape* MakeShape(TWidget* parent, Bounds bounds, TShape::Kind kind, Colour brush,
                  const Text& hint) {
  auto* shape = new TShape(parent, kind, brush);
  shape->SetBounds(bounds);
  shape->SetHint(hint);
  shape->SetAccessibleName(hint);
  return shape;
}

TGroupBox* MakeGroupBox(TWidget* parent, Bounds bounds, const Text& caption) {
  auto* box = new TGroupBox(parent, caption);
  box->SetBounds(bounds);
  return box;
}

}  // namespace

TForm1::TForm1(Boxes* boxes) : TFormBase(U"  Mantika  (версия \"мини\") ", {289, 447}, boxes) {
  using Kind = TShape::Kind;

  SpeedButton1 = new TSpeedButton(this, DecimalToHexPicture());
  SpeedButton1->SetBounds({144, 44, 23, 22});
  SpeedButton1->SetHint(U"получить внутреннее представление");
  SpeedButton2 = new TSpeedButton(this, HexToDecimalPicture());
  SpeedButton2->SetBounds({208, 44, 23, 22});
  SpeedButton2->SetHint(U"преобразовать в десятичное число");

  Label1 = MakeLabel(this, 40, 432, U"Mantika: как числа лежат в памяти");
  Label1->SetFontColour(clGray);

  // The start text and the hint in the mark the window reads.
  Edit1 = new TEdit(this, StartDecimalText(DecimalMark()));
  Edit1->SetBounds({112, 14, 161, 21});
  Edit1->SetHint(DecimalBoxHint(DecimalMark()));
  // No conversion runs at start, so the captions below are the analysis of this pattern written
  // out by hand: sign 0, exponent field 80 hex = 128, less the bias 127 gives 1, full mantissa 80
  // 00 00, so 1,0 * 2^1 = 2. Change one of them and the others must follow, since the lamp starts
  // green.
  Edit2 = new TEdit(this, U"40 00 00 00");
  Edit2->SetBounds({112, 74, 161, 21});
  Edit2->SetFont(WindowFont());
  // In this spacing a single takes 11 characters, but the ten bytes of an extended take 29 in the
  // same box.
  Edit2->ShrinkTextToFit(8);
  Edit2->SetHint(U"внутреннее представление числа");

  // The button handlers pass the item index straight to KindAt, so the captions must stand in the
  // order KindAt counts the types.
  RadioGroup1 = new TRadioGroup(this, U" тип числа: ", {U"single", U"double", U"extended"});
  RadioGroup1->SetBounds({16, 8, 89, 89});
  RadioGroup1->SetItemIndex(Single.named);
  RadioGroup1->SetHint(U"тип вещественного числа");

  Panel1 = new TPanel(this);
  Panel1->SetBounds({8, 104, 273, 321});

  Label2 = MakeLabel(Panel1, 64, 4, U"Анализ");
  Label2->SetFont(BoldFont(19));
  Label2->SetFontColour(clMaroon);

  // The bar is drawn at 8 pixels a bit plus one shared border pixel: 1 bit gives 9, 8 bits 65, 23
  // bits 185. These are single's fields; ApplyAnalysisView does not resize them for the other
  // types.
  Shape1 = MakeShape(Panel1, {8, 64, 9, 17}, Kind::Rectangle, clBlue, U"распределение битов");
  Shape2 = MakeShape(Panel1, {16, 64, 65, 17}, Kind::Rectangle, clGreen, U"распределение битов");
  Shape3 = MakeShape(Panel1, {80, 64, 185, 17}, Kind::Rectangle, clRed, U"распределение битов");

  // The lowest mantissa bit is 0 in every type, so this number is never updated.
  Label3 = MakeLabel(Panel1, 256, 48, U"0", U"номер младшего бита мантиссы");
  Label4 = MakeLabel(Panel1, 80, 48, U"22", U"номер старшего бита мантиссы");
  Label5 = MakeLabel(Panel1, 66, 48, U"23", U"номер младшего бита порядка");
  Label6 = MakeLabel(Panel1, 20, 48, U"30", U"номер старшего бита порядка");
  Label7 = MakeLabel(Panel1, 6, 48, U"31", U"номер знакового бита");
  Label8 = MakeLabel(Panel1, 144, 82, U"мантисса");
  Label9 = MakeLabel(Panel1, 28, 82, U"порядок");
  Label10 = MakeLabel(Panel1, 4, 82, U"знак");  // clear of the panel's border
  Label11 = MakeLabel(Panel1, 64, 28, U"тип:");
  Label_typ = MakeLabel(Panel1, 88, 28, U"single");
  Label_hid1 = MakeLabel(Panel1, 80, 82, U"", U"в extended здесь всегда 1!!!", U"целый бит");
  Label12 = MakeLabel(Panel1, 8, 100, U"0", U"значение знакового бита");
  Label13 = MakeLabel(Panel1, 34, 100, U"80", U"значение порядка");
  Label14 = MakeLabel(Panel1, 106, 100, U"00 00 00", U"значение мантиссы");
  Label20 =
      MakeLabel(Panel1, 140, 188, U"01", U"истинное значение порядка (после вычитания смещения)");
  // Left of where they stood, so that extended's 8 bytes end inside the panel.
  Label21 = MakeLabel(Panel1, 114, 206, U"80 00 00", U"с восстановленной \"скрытой единицей\"",
                      U"полная мантисса со скрытой единицей");
  Label22 = MakeLabel(Panel1, 104, 206, U"+");
  Label22->SetFontColour(clBlack);
  Label25 = MakeLabel(Panel1, 8, 188, U"Несмещенный порядок:");
  Label26 = MakeLabel(Panel1, 8, 206, U"Полная мантисса:");
  for (TLabel* bold : {Label_typ, Label12, Label13, Label14, Label22}) {
    bold->SetFont(BoldFont(11));
  }

  GroupBox1 = MakeGroupBox(Panel1, {8, 232, 257, 81}, U" Двоичное представление ");
  bin1 = MakeLabel(GroupBox1, 8, 20, U"1,00000000000000000000000", U"", U"двоичная мантисса");
  bin2 = MakeLabel(GroupBox1, 8, 36, U"", U"(продолжение числа)", U"продолжение мантиссы");
  Label23 = MakeLabel(GroupBox1, 8, 56, U"* 2");
  Label23->SetFont(BoldFont(16));
  // Stands 4 pixels higher than "* 2", so that it reads as the power.
  bin3 = MakeLabel(GroupBox1, 32, 52, U"1", U"двоичный(!!!) порядок числа", U"двоичный порядок");

  GroupBox2 = MakeGroupBox(Panel1, {168, 2, 96, 41}, U"");
  correct = MakeShape(GroupBox2, {8, 13, 16, 16}, Kind::Circle, clGreen, FreshHint);
  Label27 = MakeLabel(GroupBox2, 28, 8, U"готовность");
  Label28 = MakeLabel(GroupBox2, 28, 20, U"данных");

  GroupBox3 = MakeGroupBox(Panel1, {8, 124, 257, 57}, U" Тип значения ");
  Shape4 = MakeShape(GroupBox3, {16, 16, 20, 20}, Kind::Circle, clGray, U"\"не число\"");
  Shape5 = MakeShape(GroupBox3, {67, 16, 20, 20}, Kind::Circle, clGray, U"бесконечность");
  Shape6 =
      MakeShape(GroupBox3, {118, 16, 20, 20}, Kind::Circle, clGreen, U"нормализованное значение");
  Shape7 =
      MakeShape(GroupBox3, {169, 16, 20, 20}, Kind::Circle, clGray, U"денормализованное значение");
  Shape8 = MakeShape(GroupBox3, {220, 16, 20, 20}, Kind::Circle, clGray, U"машинный ноль");
  Label19 = MakeLabel(GroupBox3, 228, 38, U"0");
  Label18 = MakeLabel(GroupBox3, 160, 38, U"Denorm");
  Label17 = MakeLabel(GroupBox3, 114, 38, U"Norm");
  Label16 = MakeLabel(GroupBox3, 70, 38, U"Inf");
  Label15 = MakeLabel(GroupBox3, 14, 38, U"NaN");

  SetTabOrder({Edit1, Edit2, RadioGroup1, Panel1});
  Edit1->SetFocus();
  NameConverterControls(Edit1, Edit2, SpeedButton1, SpeedButton2, RadioGroup1);
  // What a screen reader meets, in the order the eye reads the window. The captions whose
  // words the values' names carry, the colour bar and the lamps' captions are not read.
  Label_typ->SetValueHint(U"тип");
  Label22->SetValueHint(U"знак полной мантиссы");
  SetReadingOrder(this, {RadioGroup1, Edit1, SpeedButton1, SpeedButton2, Edit2, Panel1, Label1});
  SetReadingOrder(Panel1,
                  {Label_typ, GroupBox2, Label7, Label6, Label5, Label4, Label3, Label12, Label13,
                   Label_hid1, Label14, GroupBox3, Label20, Label22, Label21, GroupBox1},
                  U"Анализ");
  SetReadingOrder(GroupBox2, {correct}, U"готовность данных");
  SetReadingOrder(GroupBox3, {Shape4, Shape5, Shape6, Shape7, Shape8}, U"тип значения");
  SetReadingOrder(GroupBox1, {bin1, bin2, bin3}, U"двоичное представление");
  // One copy is enough, because later only the colours of these five change, not their hints.
  for (TShape* indicator : {Shape4, Shape5, Shape6, Shape7, Shape8}) {
    indicator->SetIndicatorLabel(indicator->Hint());
  }

  // Handlers are connected only once all controls exist: MarkAnalysisStale uses `correct`, which
  // is created long after the boxes and the radio group.
  SpeedButton1->OnClick = [this] { Dispatch([this] { SpeedButton1Click(); }); };
  SpeedButton2->OnClick = [this] { Dispatch([this] { SpeedButton2Click(); }); };
  RadioGroup1->OnClick = [this] { Dispatch([this] { RadioGroup1Click(); }); };
  Edit1->OnChange = [this] { Dispatch([this] { Edit1Change(); }); };
  Edit2->OnChange = [this] { Dispatch([this] { Edit1Change(); }); };

  Dispatch([this] { FormCreate(); });
}

// The position in this list is the index into view.classColours, so reordering it would light the
// wrong lamp. Until this runs the entries are null, and ApplyAnalysisView dereferences them.
void TForm1::FormCreate() { ClassIndicators = {Shape4, Shape5, Shape6, Shape7, Shape8}; }

// The text is set before the analysis is shown: should SetText raise OnChange, the lamp turns red
// first and ApplyAnalysisView then has the last word. An exception from the conversion leaves
// Edit2 and the panel as they were.
void TForm1::SpeedButton1Click() {
  const auto kind = KindAt(RadioGroup1->ItemIndex());
  const DecimalToHexResult result = DecimalTextToHex(kind, Edit1->GetText(), DecimalMark());
  Edit2->SetText(result.hexText);
  ApplyAnalysisView(AnalyseImage(kind, result.image));
}

// HexBoxToDecimalBox is given the boxes themselves, not their texts. When it returns no image, the
// analysis is not replaced.
void TForm1::SpeedButton2Click() {
  const auto kind = KindAt(RadioGroup1->ItemIndex());
  if (const auto image = HexBoxToDecimalBox(kind, *Edit2, *Edit1)) {
    ApplyAnalysisView(AnalyseImage(kind, *image));
  }
}

// Label_typ goes on naming the type last analysed, not the one just chosen.
void TForm1::RadioGroup1Click() { MarkAnalysisStale(); }

void TForm1::Edit1Change() { MarkAnalysisStale(); }

void TForm1::MarkAnalysisStale() {
  correct->SetBrush(clRed);
  correct->SetHint(StaleHint);
  correct->SetAccessibleName(StaleHint);
}

// Copies the finished texts and colours of `view` and computes nothing itself. Captions that are
// the same for all types are left alone.
void TForm1::ApplyAnalysisView(const AnalysisView& view) {
  Label_typ->SetCaption(view.typeName);
  Label7->SetCaption(view.signBitNumber);
  Label6->SetCaption(view.exponentHighBitNumber);
  Label5->SetCaption(view.exponentLowBitNumber);
  Label4->SetCaption(view.mantissaHighBitNumber);
  Label_hid1->SetCaption(view.integerBitMark);
  Label12->SetCaption(view.signBit);
  Label13->SetCaption(view.exponentField);
  Label14->SetCaption(view.mantissaField);
  for (int i = 0; i < ValueClassCount; ++i) ClassIndicators[i]->SetBrush(view.classColours[i]);
  Label22->SetCaption(view.sign);
  Label20->SetCaption(view.unbiasedExponent);
  // Without a colour in the view the label keeps the one it has, even if an earlier view set it.
  if (view.unbiasedExponentColour) Label20->SetFontColour(*view.unbiasedExponentColour);
  Label21->SetCaption(view.fullMantissa);
  bin1->SetCaption(view.binaryMantissa1);
  bin2->SetCaption(view.binaryMantissa2);
  bin3->SetCaption(view.binaryExponent);
  // The lamp's state comes from the view rather than being assumed green, and this undoes what
  // MarkAnalysisStale set.
  correct->SetBrush(view.freshnessColour);
  correct->SetHint(view.freshnessHint);
  correct->SetAccessibleName(view.freshnessHint);
}

}  // namespace mantika::mini
