#pragma once
// The directory printout's pure pieces: the search pattern made from the
// name the user typed, the on-screen preview and the bytes of the printout.
#include <string>
#include <vector>

namespace tvx {

inline constexpr int kPrintoutNameWidth = 12;  // each name cut or filled to this
inline constexpr int kPrintoutNameGap = 2;
inline constexpr int kPreviewNamesPerLine = 4;
inline constexpr int kPreviewMostNames = 60;
inline constexpr int kPrintoutNamesPerLine = 6;
inline constexpr char kDirectoryOf[] = "Directory of: ";

// The search pattern for a directory name: "*.*" appended to a name of
// fewer than four characters ("A:", "C:\", "DOS"), "\*.*" to any other, even
// one that already ends in a backslash (the doubled backslash is harmless).
std::string directorySearchPattern(const std::string& directoryName);

// A name as a field of 12 characters, then the two-space gap.
std::string printoutField(const std::string& name);

// The preview's lines of names 1 to `count` of a listing table (element 0
// unused): four fields to a line, at most 60 names.
std::vector<std::string> previewLines(const std::vector<std::string>& names, int count);

// The whole printout, as written to the printer channel (which adds LF after
// each CR): condensed on, the heading, 1/8-inch lines, six names to a line,
// condensed off and 1/6-inch lines, and a last line end.
std::string printoutText(const std::string& directoryName, const std::vector<std::string>& names, int count);

}  // namespace tvx
