// A format's table as aligned text lines with its summary, and as CSV.
#pragma once

#include "json_writer.h"
#include "value_table.h"
#include "words.h"

namespace mantika {

// A head line, the column names, a line a pattern, then the summary; numbers with the mark,
// exact decimals cut past TableDigits significant digits.
void WriteTableLines(TextSink& out, const ValueTable& table, char32_t mark, Language language);

// A row of column names, then a row a pattern; "." the point and every digit, so that a
// spreadsheet reads the numbers whatever its locale's mark; no summary.
void WriteTableCsv(TextSink& out, const ValueTable& table);

}  // namespace mantika
