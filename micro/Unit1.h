// Form1 of Mantika_micro: the converter alone.
#pragma once

#include "components.h"
#include "form_base.h"

namespace mantika::micro {

class TForm1 : public TFormBase {
 public:
  explicit TForm1(Boxes* boxes = nullptr);

  TSpeedButton* SpeedButton1;
  TSpeedButton* SpeedButton2;
  TLabel* Label1;
  TEdit* Edit1;
  TEdit* Edit2;
  TRadioGroup* RadioGroup1;

  void SpeedButton1Click();
  void SpeedButton2Click();
};

}  // namespace mantika::micro
