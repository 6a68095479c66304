#pragma once
// Label sheets as the gLabels template database describes them: each
// template a brand and part number, the page it is printed on, the shape
// and size of one label, the margin inside it that print should keep to,
// and one or more grids of labels on the page. Read from the XML files
// that Debian's glabels-data installs; a template that only names an
// equivalent part takes that part's geometry.
#include <string>
#include <string_view>
#include <vector>

#include "tools/preview/units.h"

namespace tvx::preview {

enum class LabelShape { Rectangle, Round, Ellipse, Disc };

// A grid of nx x ny labels, the first at (x0, y0) from the page's top-left
// corner, the next ones dx across and dy down. Lengths in model units.
struct LabelGrid {
  int nx = 1;
  int ny = 1;
  double x0 = 0;
  double y0 = 0;
  double dx = 0;
  double dy = 0;
};

struct LabelTemplate {
  std::string brand;
  std::string part;
  std::string equivalentOf;  // the part whose geometry this one takes, or empty
  std::string description;
  std::string paperName;  // "A4", "US Letter", or "Other"
  double pageWidth = 0;
  double pageHeight = 0;
  LabelShape shape = LabelShape::Rectangle;
  double labelWidth = 0;  // round labels and discs: the diameter
  double labelHeight = 0;
  double cornerRadius = 0;
  double markupMargin = 0;
  std::vector<LabelGrid> grids;
  std::vector<std::string> categories;

  int labelsPerSheet() const;
  // Top-left corner of label `index` (0-based), grid by grid, row by row.
  void labelCorner(int index, double& x, double& y) const;
  std::string name() const { return brand + " " + part; }
};

// A length as gLabels writes it: a number with "pt", "in", "mm", "cm" or
// "pc", points when it has no unit. False for anything else.
bool parseTemplateLength(std::string_view text, double& units);

struct PaperSize {
  std::string id;
  std::string name;
  double width = 0;
  double height = 0;
};

struct TemplateDatabase {
  std::vector<LabelTemplate> templates;
  std::vector<std::string> problems;  // "file: template: what is wrong", one each
};

// Reads the templates of one XML document (`source` names it in problems).
// `papers` gives the page sizes that templates name by id. Templates that
// name an equivalent part are kept as they are; resolveEquivalents fills
// them in once every file is read.
void readTemplateXml(std::string_view xml, std::string_view source, const std::vector<PaperSize>& papers,
                     TemplateDatabase& into);
std::vector<PaperSize> readPaperSizesXml(std::string_view xml);
void resolveEquivalents(TemplateDatabase& database);

// Where glabels-data installs its templates.
constexpr const char* kTemplateDirectory = "/usr/share/libglabels-3.0/templates";

// Every *-templates.xml in `directory`, with its paper-sizes.xml; a
// missing directory gives an empty database with one problem saying so.
TemplateDatabase loadTemplateDirectory(const std::string& directory = kTemplateDirectory);

}  // namespace tvx::preview
