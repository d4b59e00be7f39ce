// Form1 of Mantika_mini: the converter with the analysis panel.
#pragma once

#include <array>

#include "analysis.h"
#include "components.h"
#include "form_base.h"

namespace mantika::mini {

class TForm1 : public TFormBase {
 public:
  explicit TForm1(Boxes* boxes = nullptr);

  // The components, named as on the form.
  TSpeedButton* SpeedButton1;
  TSpeedButton* SpeedButton2;
  TLabel* Label1;
  TEdit* Edit1;
  TEdit* Edit2;
  TRadioGroup* RadioGroup1;
  TPanel* Panel1;
  TLabel* Label2;
  TShape* Shape1;
  TShape* Shape2;
  TShape* Shape3;
  TLabel* Label3;
  TLabel* Label4;
  TLabel* Label5;
  TLabel* Label6;
  TLabel* Label7;
  TLabel* Label8;
  TLabel* Label9;
  TLabel* Label10;
  TLabel* Label11;
  TLabel* Label_typ;
  TLabel* Label_hid1;
  TLabel* Label12;
  TLabel* Label13;
  TLabel* Label14;
  TLabel* Label20;
  TLabel* Label21;
  TLabel* Label22;
  TLabel* Label25;
  TLabel* Label26;
  TGroupBox* GroupBox1;
  TLabel* bin1;
  TLabel* bin2;
  TLabel* Label23;
  TLabel* bin3;
  TGroupBox* GroupBox2;
  TShape* correct;
  TLabel* Label27;
  TLabel* Label28;
  TGroupBox* GroupBox3;
  TShape* Shape4;
  TShape* Shape5;
  TShape* Shape6;
  TShape* Shape7;
  TShape* Shape8;
  TLabel* Label19;
  TLabel* Label18;
  TLabel* Label17;
  TLabel* Label16;
  TLabel* Label15;

  // The class indicators in ValueClass order: NaN, Inf, Norm, Denorm, Zero.
  std::array<TShape*, ValueClassCount> ClassIndicators{};

  // Event handlers.
  void FormCreate();
  void SpeedButton1Click();
  void SpeedButton2Click();
  void RadioGroup1Click();
  void Edit1Change();

  void MarkAnalysisStale();
  void ApplyAnalysisView(const AnalysisView& view);
};

}  // namespace mantika::mini
