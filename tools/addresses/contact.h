#pragma once
// A contact as the address books describe one, in UTF-8, before it is laid
// out as the five lines of an entry.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tvx::addresses {

enum class AddressKind { kHome, kWork, kOther };

struct PostalAddress {
  AddressKind kind = AddressKind::kOther;
  bool kindKnown = false;  // the book said home, work or other
  int preference = 0;      // 0: not preferred; 1 is the most preferred
  std::vector<std::string> streetLines;  // in the order the book writes them
  std::string poBox;
  std::string city;
  std::string region;
  std::string postcode;
  std::string country;

  bool empty() const {
    return streetLines.empty() && poBox.empty() && city.empty() && region.empty() && postcode.empty() &&
           country.empty();
  }
};

// An entry exactly as this program exported it: its file name and lines.
struct ExportedEntry {
  std::string fileName;  // UTF-8, as the export wrote it
  std::array<std::string, 5> lines;
};

struct Contact {
  int line = 0;  // where the contact begins in the input, from 1
  std::string fullName;
  std::string prefix;
  std::string given;
  std::string middle;
  std::string family;
  std::string suffix;
  std::string organisation;
  std::vector<PostalAddress> addresses;
  std::optional<ExportedEntry> exported;
  std::vector<std::string> notes;  // what the reading cut or left out of it
};

// Takes each contact as it is read; false stops the reading.
using ContactSink = std::function<bool(Contact&)>;

// What reading an input gives: how many contacts it held, or the first
// fault that makes the input unusable, with its line.
struct ReadResult {
  size_t contacts = 0;
  std::string format;  // how the input was read, for the summary
  bool ok = true;
  int errorLine = 0;   // 0: the fault belongs to no one line
  std::string error;
  // What the reader tells of the input as a whole (columns it does not
  // read), each with its line.
  std::vector<std::pair<int, std::string>> notes;
};

}  // namespace tvx::addresses
