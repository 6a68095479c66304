#pragma once
// A regular-labels print job as plain data, and the one function that sends
// it. The label menu's print items and `torvenix print label` both build a
// LabelJob, so that the two print the same bytes.
#include <string>
#include <vector>

#include "labels/font_list.h"
#include "labels/label_printing.h"
#include "labels/label_visit.h"
#include "printer/printer_channel.h"

namespace tvx {

struct LabelJob {
  LabelSize size = LabelSize::ENTRYONE;
  // Five lines for the one-inch label, eight for the larger one.
  std::vector<std::string> lines;
  // Items of the font table (1 to 12), in item order: the order they go out.
  std::vector<int> fonts;
  // Labels, or an envelope of the one-inch lines.
  Placement placement = Placement::kLabels;
  int copies = 1;
};

// The most fonts one job can carry: as many as the panel's font list shows.
inline constexpr int kMostFonts = kFontListLines;

// The font items a mark string of the font menu chooses, in item order.
std::vector<int> markedFonts(const std::string& marks);

// Sends the fonts' bytes in one run, then the labels or the envelope, and
// hands the job over. True when every write went out.
bool sendLabelJob(PrinterChannel& printer, const LabelJob& job);

}  // namespace tvx
