/*
 * Plays back listings registered under an exact pattern and records what each findFirst asked for.
 * Both search calls work out their natural result first and pass it through step, which counts the
 * call and may put an injected error in its place. The entry is filled and the search moves on
 * only when the final result is kNone.
 */
#include "tests/kit/files/fake_dos.h"

namespace tvx::testing {
namespace {

// The search keeps its own copy of the listing, as DOS keeps its place in
// the search record: a listing changed later is seen by the next findFirst.
struct FakeSearch : DosSearch {
  std::vector<DosDirectoryEntry> entries;
  size_t next = 0;
};

}  // namespace

int FakeDos::step(int result) {
  ++steps_;
  if (auto failure = failures_.find(steps_); failure != failures_.end()) result = failure->second;
  if (auto action = actions_.find(steps_); action != actions_.end()) action->second();
  return result;
}

int FakeDos::findFirst(const std::string& pattern, uint8_t attributes, std::unique_ptr<DosSearch>& search,
                       DosDirectoryEntry& entry, SearchDetail detail) {
  details_.push_back(detail);
  patterns_.push_back(pattern);
  searchAttributes_.push_back(attributes);
  auto listing = listings_.find(pattern);
  auto fakeSearch = std::make_unique<FakeSearch>();
  int result = dos_error::kPathNotFound;
  if (listing != listings_.end()) {
    fakeSearch->entries = listing->second;
    result = fakeSearch->entries.empty() ? dos_error::kNoMoreFiles : dos_error::kNone;
  }
  // The listing is already copied here, so an action that calls setListing during this step
  // changes later searches, not this one.
  result = step(result);
  if (result == dos_error::kNone) {
    entry = fakeSearch->entries[fakeSearch->next++];
    search = std::move(fakeSearch);
  }
  return result;
}

int FakeDos::findNext(DosSearch& search, DosDirectoryEntry& entry) {
  // The cast holds only for a search that a FakeDos findFirst handed out.
  auto& fakeSearch = static_cast<FakeSearch&>(search);
  int result = fakeSearch.next < fakeSearch.entries.size() ? dos_error::kNone : dos_error::kNoMoreFiles;
  result = step(result);
  if (result == dos_error::kNone) entry = fakeSearch.entries[fakeSearch.next++];
  return result;
}

DosDirectoryEntry dosEntry(std::string name, uint8_t attribute, uint32_t size, uint16_t date, uint16_t time) {
  DosDirectoryEntry entry;
  entry.entryName = name;
  entry.name = std::move(name);
  entry.attribute = attribute;
  entry.size = size;
  entry.date = date;
  entry.time = time;
  return entry;
}

uint16_t packedDate(int year, int month, int day) {
  // 31 December 1993 gives 13 << 9 | 12 << 5 | 31 = 7071.
  return static_cast<uint16_t>(((year - 1980) << 9) | (month << 5) | day);
}

uint16_t packedTime(int hour, int minute, int second) {
  // Seconds are stored halved, so 59 becomes 29 and reads back as 58.
  return static_cast<uint16_t>((hour << 11) | (minute << 5) | (second / 2));
}

}  // namespace tvx::testing
