// Linux errors in the terms the program knows: DOS error codes for the
// directory search, the program's own file error numbers for file steps.
#include <cerrno>

#include "platform/dos.h"
#include "platform/posix/dos_posix.h"

namespace tvx::dos_posix {

// For the directory search, a missing entry, an overlong name and a link loop all come out as a
// path not found; the file mapping below tells them apart.
int dosErrorFromErrno(int error) {
  switch (error) {
    case 0: return dos_error::kNone;
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return dos_error::kPathNotFound;
    case EACCES:
    case EPERM: return dos_error::kAccessDenied;
    case EMFILE:
    case ENFILE: return dos_error::kTooManyOpenFiles;
    case ENOMEDIUM:
    case EIO:
    case ENXIO:
    case ENODEV:
    case ESTALE:
    case ENOTCONN: return dos_error::kNotReady;
    default: return dos_error::kGeneralFailure;
  }
}

// Expects a saved errno value, since a later call may change errno. A missing directory has to be
// caught before this, as locate does, because ENOENT here means the file.
int fileErrorFromErrno(int error) {
  switch (error) {
    case 0: return file_error::kNone;
    case ENOENT: return file_error::kFileNotFound;
    case ENOTDIR:
    case ELOOP: return file_error::kPathNotFound;
    case ENOSPC:
    case EDQUOT:
    // Reached when a write passes the file size limit, which makePosixDos turns from a signal into
    // this error.
    case EFBIG: return file_error::kDiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
    case EBUSY: return file_error::kPermissionDenied;
    case ENOMEDIUM: return file_error::kDiskNotReady;
    case ENXIO:
    case ENODEV:
    case ESTALE:
    case ENOTCONN: return file_error::kDeviceUnavailable;
    case ENAMETOOLONG:
    case EILSEQ:
    case EINVAL: return file_error::kBadFileName;
    // EIO lands here, unlike in the search mapping, and so does a write that makes no progress,
    // which writeAllBytes reports as EIO.
    default: return file_error::kOther;
  }
}

}  // namespace tvx::dos_posix
