#include "labels/label_printing.h"

namespace tvx {
namespace {

constexpr int kEnvelopeColumn = 46;
// The address starts this many lines below where the envelope was put in.
constexpr int kEnvelopeLineEnds = 13;
constexpr int kPageColumns = 80;
constexpr char kBackspace = 8;

// (80 - length) / 2 + 1 rounded to the nearest column, halves to the even
// neighbour, counted in half columns to stay exact.
int centredColumn(int length) {
  const int twice = kPageColumns - length + 2;  // twice the exact column
  const int lower = twice >= 0 ? twice / 2 : -((-twice + 1) / 2);  // floor of half
  if (twice % 2 == 0) return lower;
  return lower % 2 == 0 ? lower : lower + 1;
}

}  // namespace

int startColumn(Placement placement, const std::string& line) {
  switch (placement) {
    case Placement::kLowerRight: return kEnvelopeColumn;
    case Placement::kTopCentre: return centredColumn(static_cast<int>(line.size()));
    case Placement::kLabels: break;
  }
  return 1;
}

void moveToColumn(PrinterChannel& printer, int column) {
  const int spaces = column - printer.columnCount();
  if (spaces > 0) printer.send(std::string(static_cast<size_t>(spaces), ' '));
}

void printOneInchData(PrinterChannel& printer, const std::vector<std::string>& lines, Placement placement,
                      int copies) {
  std::vector<int> columns;
  for (const std::string& line : lines) columns.push_back(startColumn(placement, line));

  if (placement == Placement::kLowerRight)
    for (int i = 0; i < kEnvelopeLineEnds; ++i) printer.lineEnd();

  for (int copy = 1; copy <= copies; ++copy) {
    const int backspaces = printer.columnCount() - 1;
    if (backspaces > 0) printer.send(std::string(static_cast<size_t>(backspaces), kBackspace));
    for (size_t i = 0; i < lines.size(); ++i) {
      moveToColumn(printer, columns[i]);
      printer.send(lines[i]);
      printer.lineEnd();
    }
    printer.lineEnd();  // the empty sixth line
  }
}

void printHalfInchData(PrinterChannel& printer, const std::vector<std::string>& lines, int copies) {
  for (int copy = 1; copy <= copies; ++copy) {
    for (const std::string& line : lines) {
      printer.send(line);
      printer.lineEnd();
    }
    printer.lineEnd();  // the empty ninth line
  }
}

}  // namespace tvx
