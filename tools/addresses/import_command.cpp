/*
 * Imports an address book in two readings of the same input. The first looks for faults and counts
 * the contacts; the second has ImportPlanner turn each contact into a planned entry or a reason to
 * skip it. Planned entries gather in memory and go to storeEntries() together, so a fault found in
 * either reading ends the import before the directory is changed. A dry run takes the same path
 * but prints the plan instead of storing it.
 */
#include "tools/addresses/import_command.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "maillist/entry_file.h"
#include "platform/cp437.h"
#include "platform/posix/dos_posix.h"
#include "tools/addresses/address_book.h"
#include "tools/addresses/byte_source.h"
#include "tools/addresses/import_plan.h"

namespace tvx::addresses {
namespace {

// A progress line is worth showing from this many contacts on.
constexpr size_t kLargeImport = 2000;
// The most contacts one import takes: its plan stays well within memory.
constexpr size_t kContactLimit = 100000;

// StoreProgress is a plain function pointer that carries no context, so showProgress() finds its
// stream here. It must be set before storeEntries() is called.
std::ostream* progressStream = nullptr;

// The carriage return redraws the same line. A total of 0 is divided by as 1.
void showProgress(size_t done, size_t total) {
  *progressStream << "\rtorvenix-addresses: writing entries " << done * 100 / (total == 0 ? 1 : total) << "%"
                  << std::flush;
}

std::string plural(size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string displayLines(const PlannedContact& planned) {
  std::string text;
  for (size_t i = 0; i < planned.lines.size(); ++i) {
    if (i > 0) text += " | ";
    text += cp437::toUtf8(planned.lines[i]);
  }
  return text;
}

}  // namespace

namespace {

// A skipped contact gives one report and nothing else: its notes are dropped, and a dry run does
// not list it. Reports go to `err`, so `out` holds just the plan and the summary.
void reportPlanned(const PlannedContact& planned, const std::string& source, const Options& options,
                   std::ostream& out, std::ostream& err) {
  const std::string where = source + ":" + std::to_string(planned.line) + ": ";
  if (!planned.skipped.empty()) {
    err << where << "skipped";
    if (!planned.displayName.empty()) err << " (" << planned.displayName << ")";
    err << ": " << planned.skipped << "\n";
    return;
  }
  for (const std::string& note : planned.notes) err << where << planned.linuxName << ": " << note << "\n";
  if (options.dryRun)
    out << planned.linuxName << (planned.replaces ? " (replaces)" : "") << "  " << displayLines(planned)
        << "\n";
}

// A PlannedEntry keeps only the file's bytes, so the name for a late report is split out of them
// again.
std::string lineOneOf(const std::string& contents) {
  EntryLines lines;
  splitEntryFile(contents, lines);
  return cp437::toUtf8(lines[0]);
}

// A read that found a fault, told with its line; nothing is written.
int refuseRead(const std::string& source, const ReadResult& read, std::ostream& err) {
  // A line number of 0 means that the fault has no line, and it is left out.
  err << "torvenix-addresses: " << source;
  if (read.errorLine > 0) err << ":" << read.errorLine;
  err << ": " << read.error << "\nNothing was written.\n";
  return kExitFailure;
}

// The whole input is read for its faults first, so that a broken file is
// told alone, before anything is said of its contacts. 0 when it may be
// imported, with `checked` the first reading; else the exit status, told.
int checkAddressBook(InputSource& input, const Options& options, const std::string& source, std::ostream& err,
                     ReadResult& checked) {
  // The count may go one past the limit: contact 100001 is counted and answered with false. That
  // tells a book of exactly 100000, which is accepted, from a larger one.
  size_t counted = 0;
  checked = readAddressBook(input, options.columns, [&](Contact&) { return ++counted <= kContactLimit; });
  if (!checked.ok) return refuseRead(source, checked, err);
  for (const auto& [line, note] : checked.notes) err << source << ":" << line << ": " << note << "\n";
  if (counted > kContactLimit) {
    err << "torvenix-addresses: " << source << " holds more than " << kContactLimit
        << " contacts, the most one import takes; import it in parts\nNothing was written.\n";
    return kExitFailure;
  }
  return 0;
}

}  // namespace

int runImport(const Options& options, std::ostream& out, std::ostream& err) {
  // One branch makes a new string, so the result is a temporary either way; binding it to the
  // const reference keeps it alive until the function ends.
  const std::string& source = options.input == "-" ? std::string("standard input") : options.input;
  std::string error;
  InputSource input;
  if (!input.open(options.input, error)) {
    err << "torvenix-addresses: cannot read " << source << ": " << error << "\n";
    return kExitFailure;
  }
  if (input.size() == 0) {
    err << "torvenix-addresses: " << source << " is empty: no contacts to import\n";
    return kExitFailure;
  }
  ReadResult checked;
  // Runs before the directory is read, so a faulty input is reported first. The contacts
  // themselves are not kept from this reading.
  if (const int status = checkAddressBook(input, options, source, err, checked)) return status;

  DirectoryNames existing;
  if (!readDirectoryNames(options.directory, existing, error)) {
    err << "torvenix-addresses: " << error << "\nNothing was written.\n";
    return kExitFailure;
  }
  // The planner's name picker holds references to `settings` and `existing`, so both must outlive
  // the planner and are declared before it.
  PlanSettings settings{options.address, options.homeCountry, options.replace, options.directory,
                        options.keepControlCodes};
  ImportPlanner planner(settings, existing, readExistingEntry);
  size_t skipped = 0, cut = 0, shortened = 0, transliterated = 0;
  std::vector<PlannedEntry> entries;
  // The first reading's count is enough room, as a contact gives at most one entry and a skipped
  // one gives none.
  entries.reserve(checked.contacts);
  const ReadResult read = readAddressBook(input, options.columns, [&](Contact& contact) {
    const PlannedContact planned = planner.plan(contact);
    reportPlanned(planned, source, options, out, err);
    if (!planned.skipped.empty()) {
      ++skipped;
      return true;
    }
    cut += planned.cut ? 1 : 0;
    shortened += planned.shortened ? 1 : 0;
    transliterated += planned.transliterated ? 1 : 0;
    // Kept in input order with the contact's line, so that an entry refused at storing can still
    // be reported by its place in the input.
    entries.push_back({planned.linuxName, entryFileText(planned.lines), planned.replaces, planned.line});
    return true;
  });
  if (!read.ok) return refuseRead(source, read, err);  // the file changed since it was first read

  size_t written = 0;
  if (!options.dryRun && !entries.empty()) {
    // Progress is shown only on a terminal and from 2000 entries on; otherwise the store gets a
    // null callback.
    const bool showing = ::isatty(STDERR_FILENO) == 1 && entries.size() >= kLargeImport;
    progressStream = &err;
    stopStoringOnSignals();
    StoreResult stored = storeEntries(options.directory, entries, showing ? showProgress : nullptr);
    // Clears the progress line, so that the reports below do not run on behind it.
    if (showing) err << "\r\033[K" << std::flush;
    if (!stored.ok) {
      err << "torvenix-addresses: " << stored.error << "\nNothing was written.\n";
      return kExitFailure;
    }
    // The store answers with indexes into `entries`, so the vector must not be reordered or
    // shortened before this loop.
    for (size_t index : stored.notWritten) {
      const PlannedEntry& entry = entries[index];
      err << source << ":" << entry.line << ": skipped (" << lineOneOf(entry.contents)
          << "): " << entry.linuxName << " appeared in the directory meanwhile, or is no plain file\n";
      // Counted with those skipped in planning: of 10 contacts, one without an address and one
      // whose name was taken meanwhile give 8 written and 2 skipped.
      ++skipped;
    }
    written = stored.written;
  } else if (options.dryRun) {
    // Counts what was planned. When there are no entries at all and it is no dry run, `written`
    // stays 0 and the summary is still printed.
    written = entries.size();
  }

  out << source << ": " << read.format << "\n"
      << plural(read.contacts, "contact", "contacts") << " read, "
      << plural(written, options.dryRun ? "entry would be written" : "entry written",
                options.dryRun ? "entries would be written" : "entries written")
      << ", " << skipped << " skipped, " << cut << " cut, " << shortened << " shortened, " << transliterated
      << " transliterated\n";
  // Lines that were cut, shortened or transliterated do not change the status; only skipped
  // contacts do.
  return skipped > 0 ? kExitSkipped : kExitOk;
}

}  // namespace tvx::addresses
