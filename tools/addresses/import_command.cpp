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
#include "tools/addresses/csv_contacts.h"
#include "tools/addresses/import_plan.h"
#include "tools/addresses/text_decoding.h"
#include "tools/addresses/vcard_contacts.h"

namespace tvx::addresses {
namespace {

// An address book larger than this is no address book.
constexpr size_t kInputLimit = size_t{512} << 20;
// A progress line is worth showing from this many contacts on.
constexpr size_t kLargeImport = 2000;

bool readInput(const std::string& name, std::string& bytes, std::string& error) {
  dos_posix::UniqueFd file(name == "-" ? ::dup(STDIN_FILENO)
                                       : ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
  if (!file) {
    error = std::strerror(errno);
    return false;
  }
  struct stat info{};
  if (::fstat(file.get(), &info) == 0 && S_ISDIR(info.st_mode)) {
    error = "it is a directory";
    return false;
  }
  char buffer[1 << 16];
  for (;;) {
    ssize_t n = ::read(file.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = std::strerror(errno);
      return false;
    }
    if (n == 0) return true;
    bytes.append(buffer, static_cast<size_t>(n));
    if (bytes.size() > kInputLimit) {
      error = "it is larger than 512 MB";
      return false;
    }
  }
}

ReadResult readContacts(const std::string& bytes, const Options& options) {
  const DecodedText decoded = decodeText(bytes);
  if (!decoded.ok) {
    ReadResult failed;
    failed.ok = false;
    failed.errorLine = decoded.errorLine;
    failed.error = decoded.error;
    return failed;
  }
  if (looksLikeVcard(decoded.utf8)) {
    // A vCard says the character set of each value itself: its values are
    // read from the bytes as written, not as the file was guessed to be.
    const bool guessed = decoded.encoding == "Windows-1252";
    ReadResult result = readVcardContacts(guessed ? std::string_view(bytes) : std::string_view(decoded.utf8));
    if (result.ok) result.format += " (" + decoded.encoding + ")";
    return result;
  }
  ReadResult result = readCsvContacts(decoded.utf8, options.columns);
  if (result.ok) result.format += " (" + decoded.encoding + ")";
  return result;
}

std::ostream* progressStream = nullptr;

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

int runImport(const Options& options, std::ostream& out, std::ostream& err) {
  const std::string& source = options.input == "-" ? std::string("standard input") : options.input;
  std::string bytes, error;
  if (!readInput(options.input, bytes, error)) {
    err << "torvenix-addresses: cannot read " << source << ": " << error << "\n";
    return kExitFailure;
  }
  if (bytes.empty()) {
    err << "torvenix-addresses: " << source << " is empty: no contacts to import\n";
    return kExitFailure;
  }
  const ReadResult read = readContacts(bytes, options);
  if (!read.ok) {
    err << "torvenix-addresses: " << source;
    if (read.errorLine > 0) err << ":" << read.errorLine;
    err << ": " << read.error << "\nNothing was written.\n";
    return kExitFailure;
  }

  DirectoryNames existing;
  if (!readDirectoryNames(options.directory, existing, error)) {
    err << "torvenix-addresses: " << error << "\nNothing was written.\n";
    return kExitFailure;
  }
  PlanSettings settings{options.address, options.homeCountry, options.replace, options.directory};
  std::vector<PlannedContact> plan = planImport(read.contacts, settings, existing, readExistingEntry);

  size_t skipped = 0, cut = 0, transliterated = 0;
  std::vector<PlannedEntry> entries;
  std::vector<size_t> entryContact;
  for (size_t i = 0; i < plan.size(); ++i) {
    const PlannedContact& planned = plan[i];
    const std::string where = source + ":" + std::to_string(planned.line) + ": ";
    if (!planned.skipped.empty()) {
      ++skipped;
      err << where << "skipped";
      if (!planned.displayName.empty()) err << " (" << planned.displayName << ")";
      err << ": " << planned.skipped << "\n";
      continue;
    }
    for (const std::string& note : planned.notes) err << where << planned.linuxName << ": " << note << "\n";
    cut += planned.cut ? 1 : 0;
    transliterated += planned.transliterated ? 1 : 0;
    if (options.dryRun)
      out << planned.linuxName << (planned.replaces ? " (replaces)" : "") << "  " << displayLines(planned)
          << "\n";
    entries.push_back({planned.linuxName, entryFileText(planned.lines), planned.replaces});
    entryContact.push_back(i);
  }

  size_t written = 0;
  if (!options.dryRun && !entries.empty()) {
    const bool showing = ::isatty(STDERR_FILENO) == 1 && entries.size() >= kLargeImport;
    progressStream = &err;
    stopStoringOnSignals();
    StoreResult stored = storeEntries(options.directory, entries, showing ? showProgress : nullptr);
    if (showing) err << "\r\033[K" << std::flush;
    if (!stored.ok) {
      err << "torvenix-addresses: " << stored.error << "\nNothing was written.\n";
      return kExitFailure;
    }
    for (size_t index : stored.notWritten) {
      const PlannedContact& planned = plan[entryContact[index]];
      err << source << ":" << planned.line << ": skipped (" << planned.displayName
          << "): " << planned.linuxName << " appeared in the directory meanwhile, or is no plain file\n";
      ++skipped;
    }
    written = stored.written;
  } else if (options.dryRun) {
    written = entries.size();
  }

  out << source << ": " << read.format << "\n"
      << plural(read.contacts.size(), "contact", "contacts") << " read, "
      << plural(written, options.dryRun ? "entry would be written" : "entry written",
                options.dryRun ? "entries would be written" : "entries written")
      << ", " << skipped << " skipped, " << cut << " cut, " << transliterated << " transliterated\n";
  return skipped > 0 ? kExitSkipped : kExitOk;
}

}  // namespace tvx::addresses
