// The run-time's start of a process, in this process.
#include <gtest/gtest.h>

#include <thread>

#include "system.h"
#ifdef _WIN32
#include <windows.h>
#endif

namespace mantika::test {
namespace {

#if defined(__x86_64__) && !MANTIKA_SOFT_EXTENDED

void SetPrecisionControl(unsigned short bits) {
  const unsigned short control = static_cast<unsigned short>((0x037F & ~0x0300) | bits);
  asm volatile("fldcw %0" : : "m"(control));
}

unsigned short PrecisionControl() {
  unsigned short control;
  asm volatile("fnstcw %0" : "=m"(control));
  return control & 0x0300;
}

// 1 + 2^-63 in extended: itself with 64-bit significands, 1 again with double's 53.
long double OnePlusTheLastBit() {
  volatile long double one = 1.0L, last = 0x1p-63L;
  return one + last;
}

TEST(Runtime, StartingAProcessMakesExtendedArithmeticExtended) {
  std::thread([] {
    SetPrecisionControl(0x0200);  // 53 bits, as Windows starts its threads
    EXPECT_EQ(OnePlusTheLastBit(), 1.0L);
    runtime::StartProcess();
    EXPECT_EQ(PrecisionControl(), 0x0300);
    EXPECT_EQ(OnePlusTheLastBit() - 1.0L, 0x1p-63L);
  }).join();
}

#ifdef _WIN32
// A thread Windows starts itself computes at 53 bits until told otherwise.
TEST(Runtime, AThreadWindowsStartsIsSetTo64Bits) {
  struct Seen {
    unsigned short before, after;
    long double sum;
  } seen{};
  const auto body = [](void* data) -> DWORD {
    auto* s = static_cast<Seen*>(data);
    s->before = PrecisionControl();
    runtime::UseFullExtendedPrecision();
    s->after = PrecisionControl();
    s->sum = OnePlusTheLastBit();
    return 0;
  };
  const HANDLE thread = CreateThread(nullptr, 0, body, &seen, 0, nullptr);
  ASSERT_NE(thread, nullptr);
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
  EXPECT_EQ(seen.before, 0x0200);
  EXPECT_EQ(seen.after, 0x0300);
  EXPECT_EQ(seen.sum - 1.0L, 0x1p-63L);
}
#endif

#endif

}  // namespace
}  // namespace mantika::test
