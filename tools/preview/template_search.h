#pragma once
// Finding label-sheet templates by what a user knows of them: the brand,
// the part number printed on the box, or the label's size ("63.5" for a
// 63.5 x 38.1 mm label). Every word must match; the best matches first.
#include <string>
#include <string_view>
#include <vector>

#include "tools/preview/label_templates.h"

namespace tvx::preview {

// The templates matching every word of `query` (case ignored), best first;
// an empty query lists them all in brand and part order.
std::vector<const LabelTemplate*> searchTemplates(const TemplateDatabase& database, std::string_view query);

// The template named exactly "BRAND PART" (case ignored), or null.
const LabelTemplate* templateByName(const TemplateDatabase& database, std::string_view name);

// One line of --list-templates: brand and part, page, label size, labels
// per sheet, description.
std::string templateLine(const LabelTemplate& t);

// "63.5 x 38.1 mm" or "2.625 x 1 in", as the template's paper is metric or not.
std::string labelSizeText(const LabelTemplate& t);

}  // namespace tvx::preview
