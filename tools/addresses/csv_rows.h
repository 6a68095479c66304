#pragma once
// RFC 4180 records of a CSV text, read with libcsv in its strict mode: a
// quote inside an unquoted field, text after a closing quote and a quoted
// field that never closes are faults of the file, told with their line.
#include <string>
#include <string_view>
#include <vector>

namespace tvx::addresses {

struct CsvRow {
  int line = 0;  // the line the record begins on, from 1
  std::vector<std::string> fields;
};

struct CsvRows {
  bool ok = true;
  char separator = ',';
  std::vector<CsvRow> rows;
  int errorLine = 0;
  std::string error;
};

// The separator of a CSV text: the one of comma, semicolon and tab that
// occurs most often outside quotes in its first record; comma on a tie.
char detectSeparator(std::string_view text);

// Every record of `text` (UTF-8). Records with no fields, blank lines among
// them, are left out. Fields of unquoted text lose their surrounding spaces.
CsvRows readCsvRows(std::string_view text, char separator);

}  // namespace tvx::addresses
