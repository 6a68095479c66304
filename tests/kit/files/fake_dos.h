#pragma once
// A DOS of the test's own making, for what a real Linux directory cannot
// show: volume labels, DOS error codes of its choosing at any search step,
// and a directory that changes between two searches.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/dos.h"

namespace tvx::testing {

class FakeDos : public Dos {
 public:
  // The entries a search for exactly this pattern returns, in this order.
  void setListing(const std::string& pattern, std::vector<DosDirectoryEntry> entries) {
    listings_[pattern] = std::move(entries);
  }
  // Search step number `step` (1 is the first findFirst or findNext call
  // from now on) fails with `error`.
  void failAtStep(int step, int error) { failures_[steps_ + step] = error; }
  // Runs after search step number `step` from now on.
  void afterStep(int step, std::function<void()> action) { actions_[steps_ + step] = std::move(action); }
  void setCurrentDirectory(std::string directory) { currentDirectory_ = std::move(directory); }

  using Dos::findFirst;
  int findFirst(const std::string& pattern, uint8_t attributes, std::unique_ptr<DosSearch>& search,
                DosDirectoryEntry& entry, SearchDetail detail) override;
  int findNext(DosSearch& search, DosDirectoryEntry& entry) override;
  // The detail each findFirst asked for, in order.
  const std::vector<SearchDetail>& searchDetails() const { return details_; }
  std::string currentDirectory() override { return currentDirectory_; }
  int readFile(const DosFileName&, std::string&) override { return file_error::kOther; }
  int replaceFile(const DosFileName&, const std::string&) override { return file_error::kOther; }
  int deleteFile(const DosFileName&) override { return file_error::kOther; }

  // What the program asked for.
  const std::vector<std::string>& patterns() const { return patterns_; }
  const std::vector<uint8_t>& searchAttributes() const { return searchAttributes_; }
  int findFirstCalls() const { return static_cast<int>(patterns_.size()); }
  int steps() const { return steps_; }

 private:
  // Runs one step: the injected failure or action of its number, if any.
  int step(int result);

  std::map<std::string, std::vector<DosDirectoryEntry>> listings_;
  std::map<int, int> failures_;
  std::map<int, std::function<void()>> actions_;
  std::string currentDirectory_ = "C:\\";
  std::vector<std::string> patterns_;
  std::vector<uint8_t> searchAttributes_;
  int steps_ = 0;
  std::vector<SearchDetail> details_;
};

// A DOS directory entry in one line.
DosDirectoryEntry dosEntry(std::string name, uint8_t attribute, uint32_t size = 0, uint16_t date = 0,
                           uint16_t time = 0);
uint16_t packedDate(int year, int month, int day);
uint16_t packedTime(int hour, int minute, int second = 0);

}  // namespace tvx::testing
