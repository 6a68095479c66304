// What DOS reports about one entry, derived from a stat: Linux keeps no DOS
// attribute bits, so each bit is given the meaning closest to it here.
#include <unistd.h>

#include "platform/dos.h"
#include "platform/posix/dos_posix.h"

namespace tvx::dos_posix {
namespace {

bool inGroup(const UserIdentity& user, gid_t group) {
  if (group == user.gid) return true;
  for (gid_t member : user.groups)
    if (member == group) return true;
  return false;
}

// Whether the permission bits let the user write. The superuser may write
// anything; isReadOnly holds it to the owner's bit all the same.
bool userMayWrite(const struct stat& info, const UserIdentity& user) {
  if (user.uid == 0) return true;
  if (info.st_uid == user.uid) return (info.st_mode & S_IWUSR) != 0;
  if (inGroup(user, info.st_gid)) return (info.st_mode & S_IWGRP) != 0;
  return (info.st_mode & S_IWOTH) != 0;
}

}  // namespace

bool isReadOnly(const struct stat& info, const UserIdentity& user) {
  return (info.st_mode & S_IWUSR) == 0 || !userMayWrite(info, user);
}

UserIdentity UserIdentity::current() {
  UserIdentity user;
  user.uid = ::geteuid();
  user.gid = ::getegid();
  int count = ::getgroups(0, nullptr);
  if (count > 0) {
    user.groups.resize(static_cast<size_t>(count));
    count = ::getgroups(count, user.groups.data());
    user.groups.resize(count > 0 ? static_cast<size_t>(count) : 0);
  }
  return user;
}

uint8_t entryAttribute(const struct stat& info, std::string_view linuxName, const UserIdentity& user,
                       bool readOnlyFileSystem) {
  uint8_t attribute = 0;
  if (S_ISREG(info.st_mode)) {
    // Linux keeps no "changed since the last backup" bit: every file counts
    // as such, which is what the mailing list looks for.
    attribute |= dos_attribute::kArchive;
  } else if (S_ISDIR(info.st_mode)) {
    attribute |= dos_attribute::kDirectory;
  } else {
    attribute |= dos_attribute::kSystem;
  }
  if (!linuxName.empty() && linuxName[0] == '.' && linuxName != "." && linuxName != "..")
    attribute |= dos_attribute::kHidden;
  if (readOnlyFileSystem || isReadOnly(info, user)) attribute |= dos_attribute::kReadOnly;
  return attribute;
}

PackedDateTime packDosDateTime(time_t timestamp) {
  struct tm local{};
  if (::localtime_r(&timestamp, &local) == nullptr) return {0x21, 0};  // 1 January 1980
  int year = local.tm_year + 1900;
  if (year < 1980) return {(0 << 9) | (1 << 5) | 1, 0};
  if (year > 2107) return {(127 << 9) | (12 << 5) | 31, (23 << 11) | (59 << 5) | 29};
  PackedDateTime packed;
  packed.date = static_cast<uint16_t>(((year - 1980) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
  // A leap second (60) is held to 59, since the two-second count stops at 29.
  int seconds = local.tm_sec > 59 ? 59 : local.tm_sec;
  packed.time = static_cast<uint16_t>((local.tm_hour << 11) | (local.tm_min << 5) | (seconds / 2));
  return packed;
}

}  // namespace tvx::dos_posix
