/*
 * Ranks label templates against a typed query. The query is cut into lower-case words, each word
 * is scored against each template by the best field it matches, and the sums decide the order,
 * with ties settled by origin, brand and part. Sizes are compared as text, so the functions that
 * print a length also decide which typed sizes match. The results point into the caller's
 * database, which must outlive them.
 */
#include "tools/preview/template_search.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace tvx::preview {
namespace {

// What a word is worth by the field it matches; a template is listed only
// when every word matches something.
constexpr int kPartExact = 100;
constexpr int kBrandExact = 60;
constexpr int kSizeExact = 50;
constexpr int kPartPrefix = 40;
constexpr int kBrandPrefix = 30;
constexpr int kPartInside = 20;
constexpr int kDescriptionWord = 15;
constexpr int kPaperExact = 10;
constexpr int kDescriptionInside = 8;

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// "63.5", "66.7", "2.625", "1": a length as people write it.
std::string trimmed(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string s = text;
  // Zeros are dropped only after a point, so a whole number printed without decimals would keep
  // its own; "1.000" loses three zeros and then the point.
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  return s;
}

// Rounded to one decimal: 2.625 inches is 66.675 mm and gives "66.7", so a search for "66.68" does
// not match it as a size.
std::string millimetres(double units) { return trimmed(units * 25.4 / kUnitsPerInch, 1); }
std::string inches(double units) { return trimmed(units / kUnitsPerInch, 3); }

// Every other paper name counts as metric, "Other" included.
bool metric(const LabelTemplate& t) { return t.paperName != "US Letter" && t.paperName != "US Legal"; }

// The query's words: spaces separate them, and so does the x of "63.5x38.1";
// units and the x of "63.5 x 38.1" say nothing.
std::vector<std::string> queryWords(std::string_view query) {
  std::string spaced;
  const std::string text = lower(query);
  for (size_t i = 0; i < text.size(); ++i) {
    // An x needs a digit before it and a digit or point after it to separate, so "2x.75" splits
    // while "box" stays whole.
    const bool between = i > 0 && i + 1 < text.size() &&
                         std::isdigit(static_cast<unsigned char>(text[i - 1])) &&
                         (std::isdigit(static_cast<unsigned char>(text[i + 1])) || text[i + 1] == '.');
    spaced += text[i] == 'x' && between ? ' ' : text[i];
  }
  std::vector<std::string> words;
  size_t start = 0;
  while (start < spaced.size()) {
    // Tabs and commas separate too. Without a further separator the word runs to the end of the
    // text, and the start set past it ends the loop.
    const size_t end = std::min(spaced.find_first_of(" \t,", start), spaced.size());
    std::string word = spaced.substr(start, end - start);
    for (const char* unit : {"mm", "in"}) {
      // Only a word that begins with a digit loses its unit: "38.1mm" becomes "38.1", but "main"
      // keeps its ending.
      if (word.size() > 2 && word.ends_with(unit) && std::isdigit(static_cast<unsigned char>(word[0]))) {
        word.resize(word.size() - 2);
      }
    }
    if (!word.empty() && word != "x" && word != "mm" && word != "in") words.push_back(word);
    start = end + 1;
  }
  return words;
}

bool hasWord(const std::string& text, const std::string& word) {
  // A hit inside a longer word does not end the search: in "cdr cd", "cd" fails at 0 and is found
  // at 4.
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    const bool startsWord = at == 0 || !std::isalnum(static_cast<unsigned char>(text[at - 1]));
    const size_t end = at + word.size();
    if (startsWord && (end == text.size() || !std::isalnum(static_cast<unsigned char>(text[end]))))
      return true;
  }
  return false;
}

int wordScore(const LabelTemplate& t, const std::string& word) {
  const std::string part = lower(t.part);
  const std::string brand = lower(t.brand);
  const std::string description = lower(t.description);
  int best = 0;
  // Scores of one word do not add up: a part equal to the word also starts with it and contains
  // it, yet counts 100, not 160. A result of 0 means that no field matched.
  auto take = [&](bool matches, int score) {
    if (matches) best = std::max(best, score);
  };
  take(part == word, kPartExact);
  take(brand == word, kBrandExact);
  // Either side may match, so the order in which width and height are typed does not matter.
  for (double length : {t.labelWidth, t.labelHeight}) {
    take(word == millimetres(length) || word == inches(length), kSizeExact);
  }
  take(part.starts_with(word), kPartPrefix);
  take(brand.starts_with(word), kBrandPrefix);
  take(part.find(word) != std::string::npos, kPartInside);
  take(hasWord(description, word), kDescriptionWord);
  // A query word never holds a space, so "US Letter" could not be matched by its full name.
  take(lower(t.paperName) == word || (word == "letter" && t.paperName == "US Letter"), kPaperExact);
  take(word.size() >= 3 && description.find(word) != std::string::npos, kDescriptionInside);
  return best;
}

// Part numbers in the order people count them: 5160 before 15160.
bool partBefore(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

}  // namespace

std::vector<const LabelTemplate*> searchTemplates(const TemplateDatabase& database, std::string_view query) {
  const std::vector<std::string> words = queryWords(query);
  std::vector<std::pair<int, const LabelTemplate*>> found;
  for (const LabelTemplate& t : database.templates) {
    // Without words the total stays 0 and the template is kept; -1 marks one that failed a word.
    int total = 0;
    for (const std::string& word : words) {
      const int score = wordScore(t, word);
      if (score == 0) {
        total = -1;
        break;
      }
      total += score;
    }
    if (total >= 0) found.emplace_back(total, &t);
  }
  // With an empty query all scores are equal, so templates with their own geometry come first,
  // each group by brand and part. Full ties keep the database's order.
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first > b.first;
    // A part of its own before the ones that copy its geometry.
    const bool aOwn = a.second->equivalentOf.empty(), bOwn = b.second->equivalentOf.empty();
    if (aOwn != bOwn) return aOwn;
    if (a.second->brand != b.second->brand) return a.second->brand < b.second->brand;
    return partBefore(a.second->part, b.second->part);
  });
  std::vector<const LabelTemplate*> result;
  result.reserve(found.size());
  for (const auto& [score, t] : found) result.push_back(t);
  return result;
}

const LabelTemplate* templateByName(const TemplateDatabase& database, std::string_view name) {
  const std::string wanted = lower(name);
  for (const LabelTemplate& t : database.templates) {
    if (lower(t.name()) == wanted) return &t;
  }
  return nullptr;
}

std::string labelSizeText(const LabelTemplate& t) {
  const bool mm = metric(t);
  auto length = [&](double units) { return mm ? millimetres(units) : inches(units); };
  // A disc with unequal sides is given by both, as one length would not describe it.
  if (t.shape == LabelShape::Round || (t.shape == LabelShape::Disc && t.labelWidth == t.labelHeight)) {
    return length(t.labelWidth) + (mm ? " mm" : " in") + " round";
  }
  return length(t.labelWidth) + " x " + length(t.labelHeight) + (mm ? " mm" : " in");
}

std::string templateLine(const LabelTemplate& t) {
  std::string line = t.name();
  // Pads to a fixed column but leaves at least one space: a name of 20 characters gets 4, one of
  // 30 gets 1 and pushes the rest of the line right.
  line += std::string(line.size() < 24 ? 24 - line.size() : 1, ' ');
  std::string page = t.paperName == "Other"
                         ? millimetres(t.pageWidth) + "x" + millimetres(t.pageHeight) + "mm"
                         : t.paperName;
  line += page + std::string(page.size() < 11 ? 11 - page.size() : 1, ' ');
  const std::string size = labelSizeText(t);
  line += size + std::string(size.size() < 22 ? 22 - size.size() : 1, ' ');
  const std::string count = std::to_string(t.labelsPerSheet()) + " a sheet";
  line += count + std::string(count.size() < 13 ? 13 - count.size() : 1, ' ');
  line += t.description;
  return line;
}

}  // namespace tvx::preview
