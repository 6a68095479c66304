#include "tools/addresses/csv_rows.h"

#include <csv.h>

namespace tvx::addresses {
namespace {

struct Collector {
  std::vector<CsvRow>* rows;
  CsvRow current;
  int recordLine = 1;
  bool inRecord = false;
};

void onField(void* data, size_t length, void* context) {
  Collector& collector = *static_cast<Collector*>(context);
  if (!collector.inRecord) {
    collector.current.line = collector.recordLine;
    collector.inRecord = true;
  }
  collector.current.fields.emplace_back(static_cast<const char*>(data), length);
}

void onRecord(int, void* context) {
  Collector& collector = *static_cast<Collector*>(context);
  if (!collector.inRecord) return;
  collector.rows->push_back(std::move(collector.current));
  collector.current = CsvRow{};
  collector.inRecord = false;
}

// Spaces only: with tab as the separator a tab must never be trimmed away.
int isSpaceOnly(unsigned char c) { return c == ' ' ? 1 : 0; }

}  // namespace

char detectSeparator(std::string_view text) {
  int commas = 0, semicolons = 0, tabs = 0;
  bool quoted = false;
  for (char c : text) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\n' || c == '\r') break;
    if (c == ',') ++commas;
    else if (c == ';') ++semicolons;
    else if (c == '\t') ++tabs;
  }
  if (semicolons > commas && semicolons >= tabs) return ';';
  if (tabs > commas && tabs > semicolons) return '\t';
  return ',';
}

CsvRows readCsvRows(std::string_view text, char separator) {
  CsvRows result;
  result.separator = separator;
  csv_parser parser;
  if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) {
    result.ok = false;
    result.error = "out of memory";
    return result;
  }
  csv_set_delim(&parser, static_cast<unsigned char>(separator));
  if (separator == '\t') csv_set_space_func(&parser, isSpaceOnly);

  Collector collector{&result.rows, {}, 1, false};
  // One physical line at a time, so that a fault is known by its line; a
  // line that ends outside quotes ends its record, so the next begins there.
  int line = 1;
  bool insideQuotes = false;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    end = end == std::string_view::npos ? text.size() : end + 1;
    std::string_view piece = text.substr(at, end - at);
    if (!insideQuotes) collector.recordLine = line;
    for (char c : piece)
      if (c == '"') insideQuotes = !insideQuotes;
    if (csv_parse(&parser, piece.data(), piece.size(), onField, onRecord, &collector) != piece.size()) {
      result.ok = false;
      result.errorLine = line;
      result.error =
          csv_error(&parser) == CSV_EPARSE
              ? "broken quoting: a double quote inside a field that does not begin with one, " "or text after a field's closing quote"
              : csv_strerror(csv_error(&parser));
      csv_free(&parser);
      return result;
    }
    at = end;
    ++line;
  }
  if (csv_fini(&parser, onField, onRecord, &collector) != 0 || csv_error(&parser) == CSV_EPARSE) {
    result.ok = false;
    result.errorLine = collector.recordLine;
    result.error = "broken quoting: a quoted field of the record that begins here is never closed";
  }
  csv_free(&parser);
  return result;
}

}  // namespace tvx::addresses
