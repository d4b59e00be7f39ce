#include <gtest/gtest.h>

#include "process_support.h"

namespace mantika::test {
namespace {

std::string Program(const char* name) { return std::string(MANTIKA_CONSOLE_DIR) + "/" + name; }

struct Expected {
  const char* program;
  std::string output;
};

const Expected programs[] = {
    {"limits_s",
     "SINGLE:\r\n"
     "min denormalized:  1.40129846432482E-0045\r\n"
     "max denormalized:  1.17549421069244E-0038\r\n"
     "min normalized:    1.17549435082229E-0038\r\n"
     "n1<n2, dn= 1.40129846432482E-0045\r\n"},
    {"limits_d",
     "DOUBLE:\r\n"
     "min denormalized:  4.94065645841247E-0324\r\n"
     "max denormalized:  2.22507385850720E-0308\r\n"
     "min normalized:    2.22507385850720E-0308\r\n"
     "n1<n2, dn= 4.94065645841247E-0324\r\n"},
    {"limits_e",
     "EXTENDED:\r\n"
     "min denormalized:  3.64519953188247E-4951\r\n"
     "max denormalized:  3.36210314311209E-4932\r\n"
     "min normalized:    3.36210314311209E-4932\r\n"
     "n1<n2, dn= 3.64519953188247E-4951\r\n"},
    {"mantissa", "single: bit N 22\r\ndouble: bit N 51\r\nextended: bit N 63\r\n"},
    {"intbytes", "2147483647\r\n 255 255 255 127"},
    {"truthval", "boolean  TRUE ==> 1\r\nlongbool TRUE ==> -1\r\n"},
};

TEST(ConsolePrograms, ExactBytesToAPipeAndAFile) {
  const std::size_t sizes[] = {173, 173, 175, 56, 28, 43};
  for (std::size_t i = 0; i < std::size(programs); ++i) {
    const auto& p = programs[i];
    SCOPED_TRACE(p.program);
    for (Output output : {Output::Pipe, Output::File}) {
      const Outcome o = RunProcess(Program(p.program), "\r\n", output);
      EXPECT_EQ(o.out, p.output);
      EXPECT_EQ(o.out.size(), sizes[i]);
      EXPECT_EQ(o.err, "");
      EXPECT_EQ(o.exitCode, 0);
    }
  }
}

TEST(ConsolePrograms, ClosingLineEndsAtEndOfInputWhateverItHolds) {
  for (const char* input : {"abc\ndef\r\n", "", "no line end", "\x1a then more", "\r"}) {
    for (const char* program : {"intbytes", "truthval"}) {
      const Outcome o = RunProcess(Program(program), input);
      EXPECT_EQ(o.exitCode, 0) << program << " " << input;
      EXPECT_EQ(o.err, "");
    }
  }
}

TEST(ConsolePrograms, WhichCharacterEndsTheClosingLine) {
  // truthval ends at the first line feed; the other five wait for a carriage return.
  Child truthval(Program("truthval"));
  Child intbytes(Program("intbytes"));
  truthval.Feed("abc\n");
  intbytes.Feed("abc\n");
  EXPECT_EQ(truthval.Wait(), 0);
  Pause(200);
  EXPECT_TRUE(intbytes.Running());
  intbytes.Feed("def\r\n");
  EXPECT_EQ(intbytes.Wait(), 0);

  // A carriage return alone does not end truthval's line; Ctrl+Z ends the input of both.
  Child cr(Program("truthval"));
  cr.Feed("abc\rdef");
  Pause(200);
  EXPECT_TRUE(cr.Running());
  cr.Feed("\x1a");
  EXPECT_EQ(cr.Wait(), 0);
}

TEST(ConsolePrograms, HostileStandardInput) {
  const std::string noLineEnd(20 << 20, 'x');
  const std::string ctrlZ(1 << 20, '\x1a');
  for (const auto& p : programs) {
    SCOPED_TRACE(p.program);
    // A huge input without a line end, or a million Ctrl+Z, is the end of input.
    for (const std::string* input : {&noLineEnd, &ctrlZ}) {
      const Outcome o = RunProcess(Program(p.program), *input);
      EXPECT_EQ(o.exitCode, 0);
      EXPECT_EQ(o.out, p.output);
    }
    // A directory cannot be read: its error number is reported.
    const Outcome dir = RunProcess(Program(p.program), "", Output::Pipe, Input::Directory);
    EXPECT_EQ(dir.signal, 0);
    EXPECT_EQ(dir.exitCode, 1);
    EXPECT_NE((dir.out + dir.err).find("I/O error " + std::to_string(DirectoryReadError) + "."),
              std::string::npos);
  }
}

TEST(ConsolePrograms, StandardInputClosed) {
  const Outcome o = RunProcess(Program("limits_d"), "", Output::Pipe, Input::Closed);
  EXPECT_EQ(o.exitCode, 1);
  const std::string report = "Exception EInOutError in module limits_d" + ProgramSuffix + " at ";
  ASSERT_EQ(o.out.substr(0, programs[1].output.size()), programs[1].output);
  const std::string rest = o.out.substr(programs[1].output.size());
  ASSERT_EQ(rest.substr(0, report.size()), report);
  // Eight upper-case hex digits, ".", a line feed alone, the message, CR LF.
  const std::string place = rest.substr(report.size(), 8);
  EXPECT_EQ(place.find_first_not_of("0123456789ABCDEF"), std::string::npos) << place;
  EXPECT_EQ(rest.substr(report.size() + 8), ".\nI/O error 104.\r\n");

  const Outcome t = RunProcess(Program("truthval"), "", Output::Pipe, Input::Closed);
  EXPECT_EQ(t.exitCode, 1);
  EXPECT_EQ(t.out, programs[5].output);
  const std::string head = "Exception EInOutError in module truthval" + ProgramSuffix + " at ";
  ASSERT_EQ(t.err.substr(0, head.size()), head);
  EXPECT_EQ(t.err.substr(head.size() + 8), ".\r\nI/O error 104.\r\n\r\n");
}

TEST(ConsolePrograms, StandardOutputThatFails) {
  // The report keeps its place on standard output, which has failed, so it is written to
  // standard error as well (truthval writes it there anyway).
  for (const auto& p : programs) {
    SCOPED_TRACE(p.program);
    const std::string head =
        std::string("Exception EInOutError in module ") + p.program + ProgramSuffix + " at ";
    const Outcome closed = RunProcess(Program(p.program), "\r\n", Output::Closed);
    EXPECT_EQ(closed.signal, 0);
    EXPECT_EQ(closed.exitCode, 1);
    EXPECT_EQ(closed.err.rfind(head, 0), 0u) << closed.err;
    EXPECT_NE(closed.err.find("I/O error 105.\r\n"), std::string::npos);

    // /dev/full is a character device: the first statement's hand-over fails at once.
    const Outcome full = RunProcess(Program(p.program), "\r\n", Output::DevFull);
    EXPECT_EQ(full.signal, 0);
    EXPECT_EQ(full.exitCode, 1);
    EXPECT_NE(full.err.find("\nDisk full.\r\n"), std::string::npos) << full.err;

    // To a pipe the output is handed over when the 128-byte buffer is full and at program
    // end; a failure of either is reported.
    const Outcome gone = RunProcess(Program(p.program), "\r\n", Output::ReaderGone);
    EXPECT_EQ(gone.signal, 0);
    EXPECT_EQ(gone.exitCode, 1);
    EXPECT_EQ(gone.err.rfind(head, 0), 0u) << gone.err;
  }
}

}  // namespace
}  // namespace mantika::test

namespace mantika::test {
namespace {

TEST(ConsolePrograms, OnATerminalEveryStatementIsShownAndEnterEndsTheWait) {
#ifdef _WIN32
  GTEST_SKIP() << WithoutTerminal;
#else
  for (const char* program : {"intbytes", "truthval"}) {
    SCOPED_TRACE(program);
    OnTerminal terminal = StartOnTerminal(Program(program));
    ASSERT_GE(terminal.pid, 0);
    // The last statement has no line end, yet it is on the screen before the wait.
    const std::string last = std::string(program) == "intbytes" ? " 255 255 255 127" : "-1";
    EXPECT_NE(ReadTerminalUntil(terminal, last).find(last), std::string::npos);
    EXPECT_EQ(PressEnterAndWait(terminal), 0);
  }
#endif
}

}  // namespace
}  // namespace mantika::test
