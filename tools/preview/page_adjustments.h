#pragma once
// Changes to each page of a job on its way to the writer: the address
// blocks of an envelope job moved to the envelope's own size, and the
// distances down the page stretched or shrunk for a printer that feeds
// long or short; and the count of pages or labels with ink off the stock.
#include "tools/preview/escp_interpreter.h"
#include "tools/preview/page_model.h"
#include "tools/preview/paper_stock.h"

namespace tvx::preview {

// TORVENIX lays envelopes out for a #10 envelope: the return address in
// its upper left quarter, the addressee block from the middle across and
// lower down. Printed for `envelope` instead, the return address keeps its
// distances from the top and left edges and the addressee block its
// distances from the right and bottom edges; on an envelope narrower or
// lower than #10 the block keeps its place from the middle instead, where
// it starts on the #10, so that it stays in the lower right quarter. A
// block at the top that reaches across the middle was centred on the #10
// and is centred on `envelope`. `page` was laid out on the #10's page.
Page placedOnEnvelope(const Sheet& sheet, const Page& page, const PaperStock& envelope);

// The stock TORVENIX's envelope jobs are laid out for.
const PaperStock& layoutEnvelope();

// The page with every position's distance from its top times `scale`.
Page feedScaled(const Page& page, double scale);

// Adjusts each page for `stock` and hands it on to `next`: onto the
// envelope when `stock` is one (the job laid out for layoutEnvelope()),
// with the feed scaled; counts what has ink off the stock on the way.
class PageAdjuster : public PageSink {
 public:
  PageAdjuster(PageSink& next, const PaperStock& stock, double feedScale);
  void takePage(const Sheet& sheet, Page&& page) override;
  // Pages with ink off the paper, or on continuous stock labels off their label.
  int inkOffStock() const { return inkOff_; }

 private:
  PageSink& next_;
  const PaperStock& stock_;
  double feedScale_;
  int inkOff_ = 0;
};

}  // namespace tvx::preview
