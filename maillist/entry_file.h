#pragma once
// Entry files: one mailing-list entry per file, five lines, each ended by
// CR LF, with nothing before, between or after them. The lines are bytes of
// the PC character set, written exactly as held: no quoting, no padding, no
// trimming, so a file written here reads back unchanged.
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "maillist/mailing_list_data.h"
#include "platform/dos.h"

namespace tvx {

inline constexpr char kEntryExtension[] = ".ML6";

using EntryLines = std::array<std::string, kEntryLines>;

// The bytes of an entry file for these lines: each line and CR LF.
std::string entryFileText(const EntryLines& lines);

// The lines at the start of a file's contents. A line ends at CR LF, at a
// CR alone or at an LF alone (editors on Linux end lines with LF); the last
// line may also end at the end of the file. Up to five lines are taken into
// `lines`, the rest of the file is ignored; returns how many there were.
int splitEntryFile(std::string_view contents, EntryLines& lines);

// Receives the program's error number of each failed step and shows it.
using DiskErrorReporter = std::function<void(int error)>;

// Reads the file (a typed bare name or a listed entry of the current
// directory) into `entry`.
// Every line read replaces its line of the entry; each line the file lacks is
// reported as an end of file and keeps its old text. A file that cannot be
// opened is reported once for the opening and once for each of the five
// reads, and the entry keeps all its lines.
void readEntryFile(Dos& dos, const DosFileName& name, EntryLines& entry, const DiskErrorReporter& report);

// Writes `entry` to the named file, replacing a file of that name without a
// question; the old file is replaced only once the new one is complete. A
// file that cannot be written is reported once for its creation and once for
// each of the five line writes, and the old file, if any, stays as it was.
void writeEntryFile(Dos& dos, const DosFileName& name, const EntryLines& entry,
                    const DiskErrorReporter& report);

// Deletes the named file; a failure is reported once.
void deleteEntryFile(Dos& dos, const DosFileName& name, const DiskErrorReporter& report);

}  // namespace tvx
