/*
 * Converts an entry between its five strings in memory and the bytes of its file, and moves those
 * bytes through the DOS layer. Reading splits the whole contents at once and then replaces just
 * the lines found; writing joins all lines before the file is touched. The read, write and delete
 * functions return nothing, so the reporter is the caller's only word of a failure.
 */
#include "maillist/entry_file.h"

#include "kit/files/disk_error_box.h"

namespace tvx {
namespace {

constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';
constexpr char kLineEnd[] = "\r\n";

// An empty reporter is allowed and drops the errors; a count of 0 reports nothing.
void reportEach(const DiskErrorReporter& report, int error, int times) {
  if (!report) return;
  for (int i = 0; i < times; ++i) report(error);
}

}  // namespace

std::string entryFileText(const EntryLines& lines) {
  std::string text;
  size_t size = 0;
  // The 2 is for CR LF, so five empty lines still make 10 bytes.
  for (const std::string& line : lines) size += line.size() + 2;
  text.reserve(size);
  for (const std::string& line : lines) {
    text += line;
    text += kLineEnd;
  }
  return text;
}

int splitEntryFile(std::string_view contents, EntryLines& lines) {
  int found = 0;
  size_t at = 0;
  // For "A", CR LF, "B", LF, LF, "C" the lines are "A", "B", "" and "C", and the result is 4. A
  // line end at the very end of the contents starts no further line, because the loop stops there.
  while (found < kEntryLines && at < contents.size()) {
    size_t end = contents.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = contents.size();
    lines[static_cast<size_t>(found++)] = std::string(contents.substr(at, end - at));
    if (end == contents.size()) break;
    at = end + 1;
    // The LF of a CR LF pair belongs to the line end that the CR began.
    if (contents[end] == kCarriageReturn && at < contents.size() && contents[at] == kLineFeed) ++at;
  }
  return found;
}

void readEntryFile(Dos& dos, const DosFileName& name, EntryLines& entry, const DiskErrorReporter& report) {
  std::string contents;
  if (int error = dos.readFile(name, contents); error != file_error::kNone) {
    reportEach(report, error, 1);
    reportEach(report, disk_error::kFileNotOpen, kEntryLines);
    return;
  }
  EntryLines read;
  const int found = splitEntryFile(contents, read);
  for (int i = 0; i < found; ++i) entry[static_cast<size_t>(i)] = std::move(read[static_cast<size_t>(i)]);
  // A file with three lines gives two reports, and an empty one gives five.
  reportEach(report, file_error::kEndOfFile, kEntryLines - found);
}

void writeEntryFile(Dos& dos, const DosFileName& name, const EntryLines& entry,
                    const DiskErrorReporter& report) {
  if (int error = dos.replaceFile(name, entryFileText(entry)); error != file_error::kNone) {
    reportEach(report, error, 1);
    reportEach(report, disk_error::kFileNotOpen, kEntryLines);
  }
}

void deleteEntryFile(Dos& dos, const DosFileName& name, const DiskErrorReporter& report) {
  if (int error = dos.deleteFile(name); error != file_error::kNone) reportEach(report, error, 1);
}

}  // namespace tvx
