// The console output of the demonstrations: number forms, buffering of standard output, the
// closing wait for Enter, and the failure report.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "extended_real.h"

namespace console {

// How a program's closing line ends and where its failure report goes.
enum class LineEnd { CarriageReturn, LineFeed };
enum class Report { ThroughStandardOutput, OnStandardError };

// Called first by every program.
void Start(LineEnd lineEnd, Report report);

void WriteText(std::string_view text);
void WriteInteger(std::int32_t value, int width = 0);
// A single or double argument widens to extended exactly.
void WriteReal(mantika::ExtendedReal value);
void WriteBoolean(bool value);
void WriteLineEnd();
void EndWrite();
// Ends the program with the failure report and exit code 1 when an I/O error is pending.
void CheckIo();
// Reads standard input up to the end of the current line and discards it.
void WaitForLine();
// Hands over what is still buffered and gives exit code 0; when that fails, the failure
// report as after any statement, and exit code 1.
int EndProgram();

// The forms themselves.
std::string IntegerText(std::int32_t value, int width);
std::string RealText(mantika::ExtendedReal value);  // always 23 characters
std::string BooleanText(bool value);

}  // namespace console
