/*
 * Turns a directory of XML label descriptions into a list of templates with lengths in model
 * units, plus a list of problems in words. The paper sizes are read first, because templates name
 * their page by id. Each file is then parsed and its templates read one by one; a faulty template
 * becomes a problem and the others are still kept. Templates that just point to another part pass
 * through without geometry until a last step copies it in, once the templates of all files are in
 * the database.
 */
#include "tools/preview/label_templates.h"

#include <dirent.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

namespace tvx::preview {
namespace {

struct Unit {
  std::string_view suffix;
  double units;  // model units in one of it
};
// One point is exactly 30 model units; a pica is 12 points.
constexpr Unit kUnits[] = {
    {"pt", 30},  {"in", kUnitsPerInch}, {"mm", kUnitsPerInch / 25.4}, {"cm", kUnitsPerInch / 2.54},
    {"pc", 360},
};

// Frees the whole tree at once. Node pointers taken from a document point into that tree, so the
// owning unique_ptr must outlive them.
struct DocumentDeleter {
  void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};

// xmlGetProp hands back a copy that the caller must release with xmlFree. A missing attribute and
// an empty one both come back as ""; hasAttribute tells them apart where it matters.
std::string attribute(const xmlNode* node, const char* name) {
  xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
  if (!value) return "";
  std::string text(reinterpret_cast<const char*>(value));
  xmlFree(value);
  return text;
}

bool hasAttribute(const xmlNode* node, const char* name) {
  return xmlHasProp(node, reinterpret_cast<const xmlChar*>(name)) != nullptr;
}

// The type is tested first because the children of an element also include the text and comments
// between its tags.
bool named(const xmlNode* node, std::string_view name) {
  return node->type == XML_ELEMENT_NODE && name == reinterpret_cast<const char*>(node->name);
}

std::unique_ptr<xmlDoc, DocumentDeleter> parse(std::string_view xml) {
  // No network, no entity expansion, and the library's own messages off:
  // a broken file is reported once, in our words.
  return std::unique_ptr<xmlDoc, DocumentDeleter>(
      xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, nullptr,
                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
}

// Reads one template's element into `t`; on a fault returns what is wrong.
class TemplateReader {
 public:
  TemplateReader(LabelTemplate& t, const std::vector<PaperSize>& papers) : t_(t), papers_(papers) {}

  // Returns an empty string on success. On a fault `t_` stays partly filled; brand and part are
  // read before anything can fail, so that the caller can name the template in its report.
  std::string read(const xmlNode* node) {
    t_.brand = attribute(node, "brand");
    t_.part = attribute(node, "part");
    t_.equivalentOf = attribute(node, "equiv");
    t_.description = hasAttribute(node, "_description") ? attribute(node, "_description")
                                                        : attribute(node, "description");
    if (t_.brand.empty() || t_.part.empty()) return "a template without brand or part";
    // An equivalent has no need of a page or label of its own, so it is accepted here and gets
    // both in resolveEquivalents.
    if (!t_.equivalentOf.empty()) return "";
    if (std::string fault = readPage(node); !fault.empty()) return fault;
    bool labelSeen = false;
    for (const xmlNode* child = node->children; child; child = child->next) {
      if (named(child, "Meta") && hasAttribute(child, "category")) {
        // Categories are gathered wherever they stand among the children, before or after the
        // label, while just the first Label- element is read.
        t_.categories.push_back(attribute(child, "category"));
      } else if (child->type == XML_ELEMENT_NODE && !labelSeen &&
                 std::string_view(reinterpret_cast<const char*>(child->name)).starts_with("Label-")) {
        if (std::string fault = readLabel(child); !fault.empty()) return fault;
        labelSeen = true;
      }
    }
    if (!labelSeen) return "no label";
    if (t_.grids.empty()) return "no layout";
    return "";
  }

 private:
  // An optional length that is missing leaves `into` as it was, so a value set beforehand serves
  // as the default. One that is present but empty, or a unit alone, overwrites it with 0.
  std::string length(const xmlNode* node, const char* name, double& into, bool required = true) {
    if (!hasAttribute(node, name)) return required ? std::string("no ") + name : "";
    const std::string text = attribute(node, name);
    // gLabels reads an empty length, or a unit alone, as nothing at all.
    const bool bare =
        std::any_of(std::begin(kUnits), std::end(kUnits), [&](const Unit& u) { return text == u.suffix; });
    if (text.empty() || bare) {
      into = 0;
      return "";
    }
    if (!parseTemplateLength(text, into)) return "bad " + std::string(name) + " '" + text + "'";
    return "";
  }

  // A page of size "Other", or without a size, must give its own width and height; a named one
  // takes them from the paper list.
  std::string readPage(const xmlNode* node) {
    const std::string size = attribute(node, "size");
    if (size == "Other" || size.empty()) {
      t_.paperName = "Other";
      if (std::string fault = length(node, "width", t_.pageWidth); !fault.empty()) return fault;
      return length(node, "height", t_.pageHeight);
    }
    for (const PaperSize& paper : papers_) {
      if (paper.id == size) {
        t_.paperName = paper.name;
        t_.pageWidth = paper.width;
        t_.pageHeight = paper.height;
        return "";
      }
    }
    return "unknown page size '" + size + "'";
  }

  std::string readShape(const xmlNode* label) {
    const std::string_view kind = reinterpret_cast<const char*>(label->name);
    if (kind == "Label-rectangle" || kind == "Label-ellipse") {
      t_.shape = kind == "Label-rectangle" ? LabelShape::Rectangle : LabelShape::Ellipse;
      if (std::string fault = length(label, "width", t_.labelWidth); !fault.empty()) return fault;
      if (std::string fault = length(label, "height", t_.labelHeight); !fault.empty()) return fault;
      return length(label, "round", t_.cornerRadius, false);
    }
    if (kind == "Label-round" || kind == "Label-cd") {
      t_.shape = kind == "Label-round" ? LabelShape::Round : LabelShape::Disc;
      double radius = 0;
      if (std::string fault = length(label, "radius", radius); !fault.empty()) return fault;
      // The diameter is set first so that the optional width and height can replace it. A radius
      // of 10pt is 300 units and gives 600 by 600; a width of 15pt then makes it 450 by 600.
      t_.labelWidth = t_.labelHeight = 2 * radius;
      // A disc cut square (a business-card CD) gives its own width and height.
      if (std::string fault = length(label, "width", t_.labelWidth, false); !fault.empty()) return fault;
      return length(label, "height", t_.labelHeight, false);
    }
    return "unknown label shape <" + std::string(kind) + ">";
  }

  std::string readLabel(const xmlNode* label) {
    if (std::string fault = readShape(label); !fault.empty()) return fault;
    // Catches the zero that length() accepts for an empty attribute.
    if (!(t_.labelWidth > 0 && t_.labelHeight > 0)) return "a label of no size";
    for (const xmlNode* child = label->children; child; child = child->next) {
      if (named(child, "Markup-margin")) {
        if (std::string fault = length(child, "size", t_.markupMargin); !fault.empty()) return fault;
      } else if (named(child, "Layout")) {
        if (std::string fault = readGrid(child); !fault.empty()) return fault;
      }
    }
    return "";
  }

  // A missing nx or ny reads as empty text, which from_chars refuses, so both are required. The
  // limit of 1000 keeps nx * ny within a million, well inside an int.
  std::string readGrid(const xmlNode* layout) {
    LabelGrid grid;
    for (auto [name, into] : {std::pair{"nx", &grid.nx}, std::pair{"ny", &grid.ny}}) {
      const std::string text = attribute(layout, name);
      const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *into);
      if (ec != std::errc() || end != text.data() + text.size() || *into < 1 || *into > 1000) {
        return "bad " + std::string(name) + " '" + text + "'";
      }
    }
    for (auto [name, into] : {std::pair{"x0", &grid.x0}, std::pair{"y0", &grid.y0}, std::pair{"dx", &grid.dx},
                              std::pair{"dy", &grid.dy}}) {
      // A step matters just where there is a second label to reach: with nx = 1 and ny = 8, dy
      // must be given and dx may be left out. Both counts must therefore be read before the
      // lengths. A missing x0 or y0 stays 0.
      const bool needed = (name[0] == 'd' && (name[1] == 'x' ? grid.nx : grid.ny) > 1);
      if (std::string fault = length(layout, name, *into, needed); !fault.empty()) return fault;
    }
    t_.grids.push_back(grid);
    return "";
  }

  LabelTemplate& t_;
  const std::vector<PaperSize>& papers_;
};

// `ok` turns false when the file cannot be opened. An empty file is still ok: the failed insertion
// marks the output stream, not `in`.
std::string readFile(const std::string& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  ok = static_cast<bool>(in) || in.eof();
  return text.str();
}

}  // namespace

int LabelTemplate::labelsPerSheet() const {
  int count = 0;
  for (const LabelGrid& grid : grids) count += grid.nx * grid.ny;
  return count;
}

// Takes off the size of each grid that lies before the label. With a 3 x 2 grid followed by a 2 x
// 1 grid, index 7 becomes 1 in the second, which is column 1, row 0. An index past the last label
// gives (0, 0).
void LabelTemplate::labelCorner(int index, double& x, double& y) const {
  for (const LabelGrid& grid : grids) {
    if (index < grid.nx * grid.ny) {
      x = grid.x0 + (index % grid.nx) * grid.dx;
      y = grid.y0 + (index / grid.nx) * grid.dy;
      return;
    }
    index -= grid.nx * grid.ny;
  }
  x = y = 0;
}

// Strips the unit, then the spaces before it, and needs the rest to be one whole number: "12 pt"
// gives 12 * 30 = 360. `units` is written only on success.
bool parseTemplateLength(std::string_view text, double& units) {
  double perUnit = 30;  // points
  for (const Unit& unit : kUnits) {
    if (text.ends_with(unit.suffix)) {
      text.remove_suffix(unit.suffix.size());
      perUnit = unit.units;
      break;
    }
  }
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The test is written as !(value >= 0) to refuse NaN too, which from_chars can read. The upper
  // bound applies to the number as written, before the unit is applied.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !(value >= 0) || value > 1e4) {
    return false;
  }
  units = value * perUnit;
  return true;
}

// Entries whose width or height cannot be read are left out, and a document that does not parse
// gives an empty list. A template that names an absent size is then reported by readPage.
std::vector<PaperSize> readPaperSizesXml(std::string_view xml) {
  std::vector<PaperSize> papers;
  const auto document = parse(xml);
  if (!document) return papers;
  for (const xmlNode* node = xmlDocGetRootElement(document.get())->children; node; node = node->next) {
    if (!named(node, "Paper-size")) continue;
    PaperSize paper{attribute(node, "id"), attribute(node, "_name"), 0, 0};
    if (paper.name.empty()) paper.name = paper.id;
    if (parseTemplateLength(attribute(node, "width"), paper.width) &&
        parseTemplateLength(attribute(node, "height"), paper.height)) {
      papers.push_back(paper);
    }
  }
  return papers;
}

void readTemplateXml(std::string_view xml, std::string_view source, const std::vector<PaperSize>& papers,
                     TemplateDatabase& into) {
  const auto document = parse(xml);
  const xmlNode* root = document ? xmlDocGetRootElement(document.get()) : nullptr;
  if (!root || !named(root, "Glabels-templates")) {
    into.problems.push_back(std::string(source) + ": not a gLabels template file");
    return;
  }
  for (const xmlNode* node = root->children; node; node = node->next) {
    if (!named(node, "Template")) continue;
    LabelTemplate t;
    const std::string fault = TemplateReader(t, papers).read(node);
    if (fault.empty()) {
      into.templates.push_back(std::move(t));
    } else {
      // The line number stands in when neither brand nor part is there to name the template.
      const std::string name = t.brand.empty() && t.part.empty() ? "line " + std::to_string(node->line)
                                                                 : t.name();
      into.problems.push_back(std::string(source) + ": " + name + ": " + fault);
    }
  }
}

// Copies the geometry of the named part of the same brand into each equivalent, keeping the order
// of the list. Equivalents whose part is not found are dropped with a problem.
void resolveEquivalents(TemplateDatabase& database) {
  std::map<std::pair<std::string, std::string>, size_t> primary;
  for (size_t i = 0; i < database.templates.size(); ++i) {
    const LabelTemplate& t = database.templates[i];
    // Equivalents are not entered, so one that points to another equivalent is not followed and
    // counts as unknown. When a brand and part occur twice, emplace keeps the first.
    if (t.equivalentOf.empty()) primary.emplace(std::pair{t.brand, t.part}, i);
  }
  std::vector<LabelTemplate> kept;
  kept.reserve(database.templates.size());
  for (const LabelTemplate& t : database.templates) {
    if (t.equivalentOf.empty()) {
      kept.push_back(t);
      continue;
    }
    const auto found = primary.find({t.brand, t.equivalentOf});
    if (found == primary.end()) {
      database.problems.push_back(t.name() + ": the equivalent part " + t.equivalentOf + " is not known");
      continue;
    }
    // Starts from a full copy, so page, shape, grids and categories all come from the primary; the
    // part number, and the description if there is one, are the template's own.
    LabelTemplate resolved = database.templates[found->second];
    resolved.part = t.part;
    resolved.equivalentOf = t.equivalentOf;
    if (!t.description.empty()) resolved.description = t.description;
    kept.push_back(std::move(resolved));
  }
  // Replaced only after the loop, as the map holds positions in the old list.
  database.templates = std::move(kept);
}

TemplateDatabase loadTemplateDirectory(const std::string& directory) {
  TemplateDatabase database;
  std::vector<std::string> files;
  if (DIR* dir = ::opendir(directory.c_str())) {
    while (const dirent* entry = ::readdir(dir)) {
      const std::string_view name = entry->d_name;
      if (name.ends_with("-templates.xml")) files.emplace_back(name);
    }
    ::closedir(dir);
  } else {
    database.problems.push_back(directory + ": no label templates (is glabels-data installed?)");
    return database;
  }
  // readdir gives names in no set order. Sorting makes the order of templates and problems
  // repeatable, and with it which of two duplicates resolveEquivalents uses.
  std::sort(files.begin(), files.end());
  bool ok = true;
  const std::vector<PaperSize> papers = readPaperSizesXml(readFile(directory + "/paper-sizes.xml", ok));
  for (const std::string& file : files) {
    const std::string text = readFile(directory + "/" + file, ok);
    if (!ok) {
      database.problems.push_back(file + ": cannot be read");
      continue;
    }
    readTemplateXml(text, file, papers, database);
  }
  // Must wait for the last file, since a part may be described in a later file than its
  // equivalent.
  resolveEquivalents(database);
  return database;
}

}  // namespace tvx::preview
