/*
 * Writes the entry files of a directory to a stream as CSV records or vCards. runExport() lists
 * and sorts the names, reads each file, splits it into five lines and passes them to the function
 * for the chosen format. Those turn the CP437 lines into UTF-8 with shownText() before they escape
 * them, so the escaping works on the text as it is written out. Entries that cannot be read are
 * reported and left out, and the exit status tells of them at the end.
 */
#include "tools/addresses/export_command.h"

#include <sys/stat.h>

#include <csv.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "kit/files/directory_reader.h"
#include "maillist/entry_file.h"
#include "maillist/entry_list.h"
#include "platform/cp437.h"
#include "platform/posix/posix_services.h"
#include "tools/addresses/lines_as_address.h"
#include "tools/addresses/text_decoding.h"

namespace tvx::addresses {
namespace {

constexpr char kLineEnd[] = "\r\n";
constexpr size_t kVcardLineOctets = 75;
constexpr char kArchiveOnly[] = "A";
constexpr int kIgnoreCase = 0;

// The first call has no buffer and only returns the length needed; the second fills a string of
// just that size. csv_write() adds the surrounding quotes and doubles those inside.
std::string csvField(const std::string& utf8) {
  std::string field(csv_write(nullptr, 0, utf8.data(), utf8.size()), '\0');
  csv_write(field.data(), field.size(), utf8.data(), utf8.size());
  return field;
}

// Escapes what would otherwise end a component or a list item. Text must go through here once,
// before separators are added, or the separators would be escaped too.
std::string vcardText(const std::string& utf8) {
  std::string out;
  for (char c : utf8) {
    if (c == '\\' || c == ',' || c == ';') out.push_back('\\');
    out.push_back(c);
  }
  return out;
}

// A parameter value in double quotes: a caret, a line break and a double
// quote written as the caret escapes of RFC 6868 say.
std::string parameterText(const std::string& utf8) {
  // The caret itself is doubled, so a "^n" in the text becomes "^^n" and is not read back as a
  // line break.
  std::string out;
  for (char c : utf8) {
    if (c == '^') out += "^^";
    else if (c == '"') out += "^'";
    else if (c == '\n') out += "^n";
    else out.push_back(c);
  }
  return out;
}

// Content lines longer than 75 octets are folded, never inside a character.
std::string folded(const std::string& line) {
  std::string out;
  size_t start = 0;
  size_t limit = kVcardLineOctets;
  while (line.size() - start > limit) {
    // When the cut falls on a UTF-8 continuation byte (binary 10xxxxxx), it moves back to the
    // first byte of that character. A two-byte character at octets 74 and 75, counted from 0, thus
    // goes whole to the next line.
    size_t cut = start + limit;
    while (cut > start && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    out += line.substr(start, cut - start) + kLineEnd + " ";
    start = cut;
    limit = kVcardLineOctets - 1;  // the leading space counts
  }
  return out + line.substr(start) + kLineEnd;
}

// Every code as the character the PC shows for it, control codes too, so
// that the text holds no control characters and reads back to the same codes.
std::string shownText(const std::string& cp437Text) {
  std::string out;
  out.reserve(cp437Text.size() + cp437Text.size() / 4);
  for (unsigned char code : cp437Text) {
    // Printable ASCII is the same in both encodings. The rest, 0x7F included, goes through the
    // CP437 table and may grow to several bytes.
    if (code >= 0x20 && code < 0x7F) out.push_back(static_cast<char>(code));
    else out += cp437::encodeUtf8(cp437::toUnicode(code));
  }
  return out;
}

}  // namespace

std::string csvExportHeader() {
  std::string header;
  for (const char* name : {"File", "Line 1", "Line 2", "Line 3", "Line 4", "Line 5"})
    header += (header.empty() ? "" : ",") + csvField(name);
  return header + kLineEnd;
}

std::string csvExportRecord(const std::string& fileName, const std::array<std::string, 5>& lines) {
  // The file name is already UTF-8, so it skips shownText(), which would take its bytes for CP437
  // codes.
  std::string record = csvField(fileName);
  for (const std::string& line : lines) record += "," + csvField(shownText(line));
  return record + kLineEnd;
}

std::string vcardExportCard(const std::string& fileName, const std::array<std::string, 5>& lines,
                            const std::string& homeCountry) {
  std::array<std::string, 5> shown;
  for (size_t i = 0; i < lines.size(); ++i) shown[i] = shownText(lines[i]);
  const LinesAsAddress address = linesAsAddress(shown, homeCountry);
  // The "\n" between street lines is put in after vcardText(), which would double its backslash.
  std::string street;
  for (const std::string& line : address.streetLines)
    street += (street.empty() ? "" : "\\n") + vcardText(line);
  std::string label;
  // The "^n" is likewise added outside parameterText(), so that its caret stays single. Empty
  // lines are joined too, which keeps each line's place among the five.
  for (size_t i = 0; i < shown.size(); ++i) label += (i == 0 ? "" : "^n") + parameterText(shown[i]);
  std::string card = "BEGIN:VCARD\r\nVERSION:4.0\r\n";
  card += folded("FN:" + vcardText(shown[0]));
  // The order is family, given, additional names, prefix, suffix; the additional names stay empty.
  card += folded("N:" + vcardText(address.family) + ";" + vcardText(address.given) + ";;" +
                 vcardText(address.prefix) + ";" + vcardText(address.suffix));
  if (!address.organisation.empty()) card += folded("ORG:" + vcardText(address.organisation));
  // The five lines as they are, also for the import that takes them back.
  card += folded("ADR;LABEL=\"" + label + "\":;;" + street + ";" + vcardText(address.locality) + ";" +
                 vcardText(address.region) + ";" + vcardText(address.postcode) + ";" +
                 vcardText(address.country));
  card += folded("X-TORVENIX-FILE:" + vcardText(fileName));
  return card + "END:VCARD\r\n";
}

int runExport(const Options& options, std::ostream& out, std::ostream& err) {
  // Checked before listing, because the code below takes "path not found" for an empty directory;
  // a missing one would otherwise export nothing and report success.
  struct stat info{};
  if (::stat(options.directory.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    err << "torvenix-addresses: cannot read the directory " << options.directory << ": "
        << (errno != 0 && !S_ISDIR(info.st_mode) && info.st_mode != 0 ? "not a directory"
                                                                      : std::strerror(errno))
        << "\n";
    return kExitFailure;
  }
  std::unique_ptr<Dos> dos = makePosixDos(options.directory);
  DirectoryReader reader(*dos);
  int failure = 0;
  // Must be set before readDirectory(), whose faults are seen only through this callback; the last
  // one reported is kept.
  reader.setErrorReporter([&](int error) { failure = error; });
  const int count = reader.readDirectory(entrySearchPattern(reader.currentDirectory()), kArchiveOnly);
  // An empty directory is reported as a name not found; any other fault is one.
  if (failure != 0 && failure != directory_error::kPathNotFound) {
    err << "torvenix-addresses: cannot read the directory " << options.directory << " (error " << failure
        << ")\n";
    return kExitFailure;
  }
  reader.sortNames(kIgnoreCase);

  if (options.format == ExportFormat::kCsv) out << csvExportHeader();
  int unreadable = 0;
  for (int i = 1; i <= count; ++i) {
    // Entries run from 1 to `count`, and both lists are read at the same index, so the two names
    // belong to one file.
    const std::string& shown = reader.names()[static_cast<size_t>(i)];
    const std::string& own = reader.entryNames()[static_cast<size_t>(i)];
    // The entry's own name where it is text; else as the list shows it.
    const std::string name = isValidUtf8(own) ? own : cp437::toUtf8(shown);
    if (name != own)
      err << "torvenix-addresses: " << name << ": its name is no UTF-8 text; exported as it shows\n";
    std::string contents;
    // Opened by the name as listed, not by `name`, which may have been converted for display and
    // then matches no file.
    if (int error = dos->readFile(DosFileName::listed(own), contents); error != 0) {
      err << "torvenix-addresses: " << name << ": cannot be read (error " << error << "); left out\n";
      ++unreadable;
      continue;
    }
    EntryLines lines;
    // The lines are put together again and compared with the bytes read. A difference means that
    // the file is not in the exact five-line form; it is exported all the same, with a warning.
    const int found = splitEntryFile(contents, lines);
    if (entryFileText(lines) != contents)
      err << "torvenix-addresses: " << name << ": "
          << (found < kEntryLines ? "fewer than five lines" : "not five lines ended by CR LF")
          << "; exported as the mailing list reads it\n";
    out << (options.format == ExportFormat::kCsv ? csvExportRecord(name, lines)
                                                 : vcardExportCard(name, lines, options.homeCountry));
  }
  // Flushed before the test, so that a write that fails only when the buffer is emptied, as on a
  // full disk, still changes the exit status.
  out.flush();
  if (!out) {
    err << "torvenix-addresses: cannot write the export: " << std::strerror(errno) << "\n";
    return kExitFailure;
  }
  // Only entries left out count here; the warnings about names and line form do not change the
  // status.
  return unreadable > 0 ? kExitSkipped : kExitOk;
}

}  // namespace tvx::addresses
