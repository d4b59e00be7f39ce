// The core against the C library: decimal text of extended values per exponent band, reading
// short decimal texts, and the analysis. Compare each Mantika row with its C row.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "analysis.h"
#include "answer_check.h"
#include "calculation.h"
#include "conversions.h"
#include "decimal_reading.h"
#include "decimal_text.h"
#include "exercise.h"
#include "extreme_texts.h"
#include "nearest_value.h"
#include "quad_library.h"
#include "real_bits.h"
#include "real_fields.h"
#include "value_report.h"

namespace mantika {
namespace {

// Normal extended values whose decimal exponent lies in [low, high]; both ends inclusive.
std::vector<ByteImage> Band(int low, int high) {
  std::mt19937_64 random(low * 7919 + high);
  std::vector<ByteImage> images;
  while (images.size() < 4096) {
    RealFields f;
    f.integerBit = true;
    f.fraction = random() >> 1;
    f.exponentField = 1 + random() % 32766;
    f.sign = random() & 1;
    const ByteImage image = EncodeFields(Extended, f);
    const int decimalExponent =
        static_cast<int>((static_cast<int>(f.exponentField) - Bias(Extended)) * 0.30103);
    if (std::abs(decimalExponent) >= low && std::abs(decimalExponent) <= high) {
      images.push_back(image);
    }
  }
  return images;
}

// The C library's long double: the x87 format on x86-64, whichever type Mantika computes with.
long double LibraryValue(const ByteImage& image) {
  long double value = 0;
  std::memcpy(&value, image.data(), ByteSize(Extended));
  return value;
}

const std::pair<int, int> Bands[] = {{0, 20}, {21, 300}, {301, 1000}, {1001, 4000}, {4001, 4932}};

void MantikaDecimalText(benchmark::State& state, int low, int high) {
  const std::vector<ByteImage> images = Band(low, high);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(RealToDecimalText(images[i++ & 4095], U','));
  }
}

void LibraryDecimalText(benchmark::State& state, int low, int high) {
  const std::vector<ByteImage> images = Band(low, high);
  std::size_t i = 0;
  char text[64];
  for (auto _ : state) {
    std::snprintf(text, sizeof text, "%.17Le", LibraryValue(images[i++ & 4095]));
    benchmark::DoNotOptimize(text);
  }
}

// Every exponent field alike: uniformly random normal patterns.
void MantikaDecimalTextUniform(benchmark::State& state) { MantikaDecimalText(state, 0, 4932); }
void LibraryDecimalTextUniform(benchmark::State& state) { LibraryDecimalText(state, 0, 4932); }
BENCHMARK(MantikaDecimalTextUniform);
BENCHMARK(LibraryDecimalTextUniform);

// Everyday texts under 15 digits, with the point as mark for both.
const char* const ShortTexts[] = {
    "0.1",      "2.5",    "-3.14159",      "1e10",   "123456.789", "6.02e23", "1.6e-19", "42",
    "0.000125", "-99.99", "1234567890123", "7.5e-5", "3.4e38",     "1e-300",  "0.5",     "100"};

void MantikaReadDecimal(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(ReadDecimalText(ShortTexts[i++ & 15], U'.'));
}
void MantikaReadWindowText(benchmark::State& state) {
  std::vector<Text> texts;
  for (const char* t : ShortTexts) texts.push_back(FromUtf8(t));
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(DecimalTextToReal(texts[i++ & 15], U'.'));
}
void LibraryReadDecimal(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(std::strtold(ShortTexts[i++ & 15], nullptr));
}
BENCHMARK(MantikaReadDecimal);
BENCHMARK(MantikaReadWindowText);
BENCHMARK(LibraryReadDecimal);

void Analysis(benchmark::State& state) {
  std::mt19937_64 random(3);
  std::vector<ByteImage> images(4096);
  for (auto& image : images) {
    for (auto& b : image) b = static_cast<std::uint8_t>(random());
  }
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(AnalyseImage(Extended, images[i++ & 4095]));
}
BENCHMARK(Analysis);

// One click of a window at the ends of the extended range: the typed text to its bytes, and
// bytes back to their text (the analysis that follows is measured above).
void WindowToHexAtTheExtremes(benchmark::State& state) {
  std::vector<Text> texts;
  for (const char* t : ExtremeTexts) texts.push_back(FromUtf8(t));
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(DecimalTextToHex(Extended, texts[i++ & 3], U','));
}
void WindowToDecimalAtTheExtremes(benchmark::State& state) {
  std::vector<ByteImage> images;
  for (const char* t : ExtremeTexts)
    images.push_back(DecimalTextToHex(Extended, FromUtf8(t), U',').image);
  std::size_t i = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(ImageToDecimalText(Extended, images[i++ & 3], U','));
}
BENCHMARK(WindowToHexAtTheExtremes);
BENCHMARK(WindowToDecimalAtTheExtremes);

// Quad: 36-digit decimal texts near 1 read correctly rounded, by Mantika's integer arithmetic
// and by the C library's own 128-bit type.
struct DecimalInput {
  std::string digits;
  int k;
  std::string text;
};
std::vector<DecimalInput> QuadTexts() {
  std::mt19937_64 random(11);
  std::vector<DecimalInput> inputs(4096);
  for (DecimalInput& in : inputs) {
    in.digits = std::to_string(1 + random() % 9);
    while (in.digits.size() < 36) in.digits += static_cast<char>('0' + random() % 10);
    in.k = static_cast<int>(random() % 81) - 40;
    in.text = "0." + in.digits + "e" + std::to_string(in.k);
  }
  return inputs;
}
void MantikaReadQuad(benchmark::State& state) {
  const std::vector<DecimalInput> inputs = QuadTexts();
  std::size_t i = 0;
  for (auto _ : state) {
    const DecimalInput& in = inputs[i++ & 4095];
    benchmark::DoNotOptimize(NearestImage(Quad, false, in.digits, in.k, false));
  }
}
BENCHMARK(MantikaReadQuad);
#if MANTIKA_HAS_QUAD_LIBRARY
void LibraryReadQuad(benchmark::State& state) {
  const std::vector<DecimalInput> inputs = QuadTexts();
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(ParseQuad(inputs[i++ & 4095].text.c_str()));
}
BENCHMARK(LibraryReadQuad);
#endif

// Everything inspect finds out about one pattern of half (bytes to exact value, neighbours,
// ulp and shortest text): the exhaustive test does this 65,536 times per 16-bit format.
void InspectHalf(benchmark::State& state) {
  std::uint16_t pattern = 0x3C00;
  for (auto _ : state) {
    ByteImage image{};
    image[0] = static_cast<std::uint8_t>(pattern);
    image[1] = static_cast<std::uint8_t>(pattern >> 8);
    pattern = static_cast<std::uint16_t>(pattern * 5 + 1);
    benchmark::DoNotOptimize(InspectImage(Half, image, U'.'));
  }
}
BENCHMARK(InspectHalf);

int Register() {
  for (const auto& [low, high] : Bands) {
    const std::string band = "/exp10_" + std::to_string(low) + "_" + std::to_string(high);
    benchmark::RegisterBenchmark(("MantikaDecimalText" + band).c_str(), MantikaDecimalText, low,
                                 high);
    benchmark::RegisterBenchmark(("LibraryDecimalText" + band).c_str(), LibraryDecimalText, low,
                                 high);
  }
  return 0;
}
const int registered = Register();

// One operation, and one with its report (the exact result in decimal, the kept bits, the
// error in ulps, the result's exact value and shortest text), on random operands of
// everyday size: a product and a sum of values from 2^-20 to 2^20. Beside them the machine's
// own operation, the reference that shows what the report costs.
std::vector<std::array<ByteImage, 2>> EverydayOperands(RealKind kind, int spread) {
  std::mt19937_64 random(static_cast<std::uint64_t>(kind.named) + 99);
  std::vector<std::array<ByteImage, 2>> pairs(1024);
  for (auto& pair : pairs) {
    for (ByteImage& image : pair) {
      RealFields f;
      f.sign = random() & 1;
      f.exponentField = static_cast<std::uint32_t>(
          Bias(kind) + static_cast<int>(random() % (2 * spread + 1)) - spread);
      f.fraction = ((U128{random()} << 64) | random()) & ((U128{1} << FractionBits(kind)) - 1);
      f.integerBit = !HasHiddenBit(kind);
      image = EncodeFields(kind, f);
    }
  }
  return pairs;
}

void OperationOf(benchmark::State& state, RealKind kind, mantika::Operation op, bool report,
                 int spread) {
  const auto pairs = EverydayOperands(kind, spread);
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& pair = pairs[i++ & 1023];
    const Operand operands[] = {{kind, pair[0]}, {kind, pair[1]}};
    if (report) {
      benchmark::DoNotOptimize(OperationStep(kind, op, operands, U'.'));
    } else {
      benchmark::DoNotOptimize(Calculate(kind, op, operands));
    }
  }
}
void MachineOperation(benchmark::State& state) {
  const auto pairs = EverydayOperands(Double, 20);
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& pair = pairs[i++ & 1023];
    double a, b;
    std::memcpy(&a, pair[0].data(), 8);
    std::memcpy(&b, pair[1].data(), 8);
    benchmark::DoNotOptimize(a * b);
  }
}
BENCHMARK_CAPTURE(OperationOf, single_multiply, Single, mantika::Operation::Multiply, false, 20);
BENCHMARK_CAPTURE(OperationOf, double_multiply, Double, mantika::Operation::Multiply, false, 20);
BENCHMARK_CAPTURE(OperationOf, extended_multiply, Extended, mantika::Operation::Multiply, false,
                  20);
BENCHMARK_CAPTURE(OperationOf, single_add_report, Single, mantika::Operation::Add, true, 20);
BENCHMARK_CAPTURE(OperationOf, double_add_report, Double, mantika::Operation::Add, true, 20);
BENCHMARK_CAPTURE(OperationOf, extended_add_report, Extended, mantika::Operation::Add, true, 20);
BENCHMARK_CAPTURE(OperationOf, single_multiply_report, Single, mantika::Operation::Multiply, true,
                  20);
BENCHMARK_CAPTURE(OperationOf, double_multiply_report, Double, mantika::Operation::Multiply, true,
                  20);
BENCHMARK_CAPTURE(OperationOf, extended_multiply_report, Extended, mantika::Operation::Multiply,
                  true, 20);
BENCHMARK_CAPTURE(OperationOf, double_divide_report, Double, mantika::Operation::Divide, true, 20);
BENCHMARK_CAPTURE(OperationOf, extended_divide_report, Extended, mantika::Operation::Divide, true,
                  20);
// An extended division anywhere in the range: exact results of thousands of digits.
BENCHMARK_CAPTURE(OperationOf, extended_divide_report_whole_range, Extended,
                  mantika::Operation::Divide, true, 16000);
BENCHMARK(MachineOperation);

// The rounding mode is one more argument of the one rounding: each mode against to nearest,
// for an operation and for a correctly rounded reading.
void OperationInMode(benchmark::State& state, mantika::Operation op, RoundingMode mode) {
  const auto pairs = EverydayOperands(Double, 20);
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& pair = pairs[i++ & 1023];
    const Operand operands[] = {{Double, pair[0]}, {Double, pair[1]}};
    benchmark::DoNotOptimize(Calculate(Double, op, operands, mode));
  }
}
void ReadInMode(benchmark::State& state, RoundingMode mode) {
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ReadDecimal(Double, ShortTexts[i++ & 15], U'.', mode));
  }
}
BENCHMARK_CAPTURE(OperationInMode, multiply_even, mantika::Operation::Multiply,
                  RoundingMode::TiesToEven);
BENCHMARK_CAPTURE(OperationInMode, multiply_zero, mantika::Operation::Multiply,
                  RoundingMode::TowardZero);
BENCHMARK_CAPTURE(OperationInMode, multiply_up, mantika::Operation::Multiply,
                  RoundingMode::TowardPositive);
BENCHMARK_CAPTURE(OperationInMode, divide_even, mantika::Operation::Divide,
                  RoundingMode::TiesToEven);
BENCHMARK_CAPTURE(OperationInMode, divide_away, mantika::Operation::Divide,
                  RoundingMode::TiesToAway);
BENCHMARK_CAPTURE(OperationInMode, divide_down, mantika::Operation::Divide,
                  RoundingMode::TowardNegative);
BENCHMARK_CAPTURE(ReadInMode, even, RoundingMode::TiesToEven);
BENCHMARK_CAPTURE(ReadInMode, zero, RoundingMode::TowardZero);
BENCHMARK_CAPTURE(ReadInMode, away, RoundingMode::TiesToAway);

// Practice: a task made from its id, and an answer checked (a wrong one, so that the
// mistakes are tried), by kind over every type and level.
void TaskOf(benchmark::State& state, TaskKind kind, bool check) {
  std::vector<Task> tasks;
  for (int type = 0; type < RealKindCount; ++type) {
    for (int level = 1; level <= MaxLevel; ++level) {
      for (int i = 1; i <= 4; ++i) {
        tasks.push_back(MakeTask({{KindAt(type), kind, level, 11}, i}));
      }
    }
  }
  // The right answer with its last digit changed.
  std::vector<std::string> wrong;
  for (const Task& t : tasks) {
    std::string answer = AnswerText(t, U'.');
    if (t.asks == Asks::Class) {
      answer = answer == "zero" ? "normal" : "zero";
    } else {
      answer.back() = answer.back() == '1' ? '2' : '1';
    }
    wrong.push_back(answer);
  }
  std::size_t i = 0;
  for (auto _ : state) {
    const std::size_t at = i++ % tasks.size();
    const Task& t = tasks[at];
    if (check) {
      benchmark::DoNotOptimize(CheckAnswer(t, wrong[at], U'.'));
    } else {
      benchmark::DoNotOptimize(MakeTask(t.id));
    }
  }
}
BENCHMARK_CAPTURE(TaskOf, to_bytes, TaskKind::ToBytes, false);
BENCHMARK_CAPTURE(TaskOf, to_decimal, TaskKind::ToDecimal, false);
BENCHMARK_CAPTURE(TaskOf, classify, TaskKind::Classify, false);
BENCHMARK_CAPTURE(TaskOf, neighbour, TaskKind::Neighbour, false);
BENCHMARK_CAPTURE(TaskOf, operation, TaskKind::Operation, false);
BENCHMARK_CAPTURE(TaskOf, to_bytes_check, TaskKind::ToBytes, true);
BENCHMARK_CAPTURE(TaskOf, to_decimal_check, TaskKind::ToDecimal, true);
BENCHMARK_CAPTURE(TaskOf, neighbour_check, TaskKind::Neighbour, true);
BENCHMARK_CAPTURE(TaskOf, operation_check, TaskKind::Operation, true);

}  // namespace
}  // namespace mantika

BENCHMARK_MAIN();
