/*
 * Turns a mark string into font items and sends a job in one fixed order: font commands, lines,
 * then the finishing step. The commands go first because they change how the printer sets what
 * follows.
 */
#include "labels/label_job.h"

#include "kit/windows/window_kit.h"
#include "labels/font_table.h"
#include "printer/print_job.h"

namespace tvx {

std::vector<int> markedFonts(const std::string& marks) {
  std::vector<int> fonts;
  const int last = static_cast<int>(fontTable().size());
  int position = 1;
  while (position <= static_cast<int>(marks.size())) {
    const int item = WindowKit::NEXTMARK(marks, position);
    if (item < 1 || item > last) break;
    fonts.push_back(item);
  }
  return fonts;
}

bool sendLabelJob(PrinterChannel& printer, const LabelJob& job) {
  std::string fontBytes;
  // Items must lie between 1 and the table's length, as those from markedFonts do.
  for (int item : job.fonts) fontBytes += fontTable()[static_cast<size_t>(item - 1)].bytes;
  if (!fontBytes.empty()) printer.send(fontBytes);
  if (job.size == LabelSize::ENTRYONE) printOneInchData(printer, job.lines, job.placement, job.copies);
  else printHalfInchData(printer, job.lines, job.copies);
  return !finishPrintJob(printer);
}

}  // namespace tvx
