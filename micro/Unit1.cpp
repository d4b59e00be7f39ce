/*
 * Builds a small converter window and answers its two buttons. The first button turns the decimal
 * text of Edit1 into hex text in Edit2, and the second goes the other way. Both clicks pass
 * through Dispatch, and both read the type from the radio group at the moment of the click.
 */
#include "Unit1.h"

#include "conversions.h"
#include "pictures.h"
#include "reading_order.h"

namespace mantika::micro {

TForm1::TForm1(Boxes* boxes) : TFormBase(U"  Mantika  (версия \"микро\") ", {275, 122}, boxes) {
  SpeedButton1 = new TSpeedButton(this, DecimalToHexPicture());
  SpeedButton1->SetBounds({136, 44, 23, 22});
  SpeedButton2 = new TSpeedButton(this, HexToDecimalPicture());
  SpeedButton2->SetBounds({200, 44, 23, 22});

  Label1 = new TLabel(this, U"Mantika: как числа лежат в памяти");
  Label1->Move(32, 104);

  Edit1 = new TEdit(this, U"Edit1");
  Edit1->SetBounds({104, 16, 161, 21});
  Edit2 = new TEdit(this, U"Edit2");
  Edit2->SetBounds({104, 72, 161, 21});
  Edit2->SetFont(WindowFont());
  Edit2->ShrinkTextToFit(8);

  RadioGroup1 = new TRadioGroup(this, U" тип числа: ", {U"single", U"double", U"extended"});
  RadioGroup1->SetBounds({8, 8, 89, 89});
  // The row number is the link to the type: the handlers pass ItemIndex to KindAt, so the rows
  // must stand in KindAt's order.
  RadioGroup1->SetItemIndex(Single.named);

  SetTabOrder({Edit1, Edit2, RadioGroup1});
  Edit1->SetFocus();
  NameConverterControls(Edit1, Edit2, SpeedButton1, SpeedButton2, RadioGroup1);
  SetReadingOrder(this, {RadioGroup1, Edit1, SpeedButton1, SpeedButton2, Edit2, Label1});

  SpeedButton1->OnClick = [this] { Dispatch([this] { SpeedButton1Click(); }); };
  SpeedButton2->OnClick = [this] { Dispatch([this] { SpeedButton2Click(); }); };
}

void TForm1::SpeedButton1Click() {
  const auto kind = KindAt(RadioGroup1->ItemIndex());
  Edit2->SetText(DecimalTextToHex(kind, Edit1->GetText(), DecimalMark()).hexText);
}

void TForm1::SpeedButton2Click() {
  const auto kind = KindAt(RadioGroup1->ItemIndex());
  HexBoxToDecimalBox(kind, *Edit2, *Edit1);
}

}  // namespace mantika::micro
