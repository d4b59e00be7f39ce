// A window's response to one click at the ends of the extended range: the conversion, the
// analysis panel, and the whole window drawn again (offscreen), as a user waits for it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QRadioButton>
#include <QTest>
#include <cstdlib>

#include "Unit1.h"
#include "extreme_texts.h"
#include "module_values.h"

namespace mantika {
namespace {

struct Window {
  mini::TForm1 form;
  Window() {
    ResetModuleValues();
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) std::abort();
    QTest::mouseClick(form.RadioGroup1->Item(2), Qt::LeftButton);  // extended
  }
  void Click(QWidget* button) {
    QTest::mouseClick(button, Qt::LeftButton);
    benchmark::DoNotOptimize(form.grab());
  }
};

void ClickToHexAtTheExtremes(benchmark::State& state) {
  Window window;
  std::size_t i = 0;
  for (auto _ : state) {
    window.form.Edit1->setText(QString::fromUtf8(ExtremeTexts[i++ & 3]));
    window.Click(window.form.SpeedButton1);
  }
}
BENCHMARK(ClickToHexAtTheExtremes)->Unit(benchmark::kMillisecond);

void ClickToDecimalAtTheExtremes(benchmark::State& state) {
  Window window;
  QStringList hexTexts;
  for (const char* text : ExtremeTexts) {
    window.form.Edit1->setText(QString::fromUtf8(text));
    window.Click(window.form.SpeedButton1);
    hexTexts << window.form.Edit2->text();
  }
  std::size_t i = 0;
  for (auto _ : state) {
    window.form.Edit2->setText(hexTexts[i++ & 3]);
    window.Click(window.form.SpeedButton2);
  }
}
BENCHMARK(ClickToDecimalAtTheExtremes)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mantika

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("LC_ALL", "ru_RU.UTF-8");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
