#pragma once
// The pieces of the DOS services over a POSIX file system: DOS names and
// patterns, DOS paths resolved against real directories, and the attribute
// and time stamp of an entry as DOS would report them. Names here are CP437,
// as the program holds them; Linux names are UTF-8 and cross over only here.
#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace tvx::dos_posix {

// ---- Names and patterns (dos_pattern.cpp) ----

// The upper-case form of a CP437 letter: ASCII letters and the accented
// letters that CP437 holds in both cases (ü/Ü, é/É, ä/Ä, å/Å, æ/Æ, ç/Ç, ö/Ö,
// ñ/Ñ), so that MÜLLER.ML6 and müller.ml6 are one name, as on DOS.
uint8_t upperCase(uint8_t code);

bool sameNameIgnoringCase(std::string_view left, std::string_view right);

// A bare file name the file operations accept (dos_files.cpp): nothing that
// could reach outside the current directory or that no DOS name may hold.
bool isBareFileName(std::string_view name);

// Writes all of `bytes` to `fd`, going on after interruptions: 0, or the
// errno of the write that failed (EIO for a write that took nothing).
int writeAllBytes(int fd, std::string_view bytes);

// DOS wildcard match without regard to case: `?` is one character, `*` any
// run of characters (dots included, since Linux names are not 8.3). As on
// DOS, a trailing ".*" also matches a name with no dot, so "*.*" matches every
// name, and a run of `?` before a dot or at the end may also match fewer
// characters ("A???.ML6" matches "AB.ML6").
bool matchesPattern(std::string_view pattern, std::string_view name);

// ---- Paths (dos_paths.cpp) ----

// A DOS path or search pattern taken apart.
struct DosPath {
  bool otherDrive = false;  // names a drive other than C:
  bool absolute = false;    // from the root of C:, else from the current directory
  std::vector<std::string> directories;
  std::string name;         // the last component (may hold wildcards; may be empty)
};

// Backslashes and slashes alike separate components; empty components (a
// doubled separator) are skipped.
DosPath parseDosPath(std::string_view path);

// A file descriptor closed on destruction.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept;
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd() { reset(); }

  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  int release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
  }
  void reset(int fd = -1);

 private:
  int fd_ = -1;
};

// The current directory of drive C: held open from the start, so that it
// stays the same directory however it is renamed or removed and however
// deep it lies; its path is what the program shows and what a DOS path
// names it by.
struct WorkingDirectory {
  UniqueFd fd;        // invalid when it could not be opened
  int openError = 0;  // the errno of that failed opening
  std::string path;   // absolute Linux path, without a trailing slash (but "/")
  std::string shown;  // as DOS gives it: "C:\" or "C:\home\ann\labels", in CP437
  std::vector<std::string> components;  // of `shown`, as parseDosPath splits it

  // Opens `where` (relative to the process's working directory) and names it.
  static WorkingDirectory open(const std::string& where);
  // A descriptor of its own on the held directory (its own reading
  // position), or -1 with errno set.
  int reopen() const;
};

// Opens the directory that `path.directories` names: from the working
// directory when relative, or when absolute and beginning with the working
// directory's own path (so that the path shown always means the held
// directory, even once another directory has taken its place), else from "/". Each component is taken as written where an
// entry has exactly that name, else the entry that matches it without regard
// to case. Returns 0 or the errno of the step that failed (ENOENT for a
// component that matches nothing, ENOTDIR for one that is no directory).
int openDosDirectory(const WorkingDirectory& working, const DosPath& path, UniqueFd& directory);

// The Linux name of the entry of `directoryFd` that the CP437 name `name`
// stands for: the exact name when it exists, else the entry whose CP437 form
// equals `name` exactly, else one that equals it without regard to case.
// Returns 0 and sets `linuxName`, ENOENT when there is none, or the errno of
// a failed directory read.
int findEntry(int directoryFd, std::string_view name, std::string& linuxName);

// ---- Entries (dos_entry.cpp) ----

// Saves first write a file without a name (O_TMPFILE); where the file system
// cannot, or while a new file is put in place of an old one, the file has a
// hidden name of this form for a moment: the prefix, the writing process's
// id and a dash, then random digits.
inline constexpr std::string_view kSavePrefix = ".tvx-save-";

// Removes the files of that form in `directoryFd` left by processes that no
// longer run (a save cut short by SIGKILL or a power cut).
void removeStraySaves(int directoryFd);

// Gives the nameless (O_TMPFILE) file `file` the name `name` in `directory`:
// 0, EEXIST when that name is taken, or the errno of the failure.
int linkNameless(int file, int directory, const std::string& name);

// The user whose permissions decide the read-only bit.
struct UserIdentity {
  uid_t uid = 0;
  gid_t gid = 0;
  std::vector<gid_t> groups;
  static UserIdentity current();
};

// The six DOS attribute bits of an entry: archive for every regular file,
// directory for directories, system for anything else (devices, pipes,
// sockets, dangling links); hidden for a name that begins with a dot (not
// "." and ".."); read-only as isReadOnly says.
// A file is read-only, as a DOS file with that attribute, when its owner has
// no write permission or the user may not write it by its permission bits,
// whoever the user is (the superuser too).
bool isReadOnly(const struct stat& info, const UserIdentity& user);

uint8_t entryAttribute(const struct stat& info, std::string_view linuxName, const UserIdentity& user,
                       bool readOnlyFileSystem);

// DOS packed date and time of a time stamp in local time, held to the range
// DOS can show (1 January 1980 to 31 December 2107).
struct PackedDateTime {
  uint16_t date = 0;
  uint16_t time = 0;
};
PackedDateTime packDosDateTime(time_t timestamp);

// ---- Errors (dos_errors.cpp) ----

// The DOS error code of a failed directory step.
int dosErrorFromErrno(int error);
// The program's file error number of a failed file step.
int fileErrorFromErrno(int error);

}  // namespace tvx::dos_posix
