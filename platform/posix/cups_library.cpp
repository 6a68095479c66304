/*
 * Opens the CUPS library at run time and fills one table of function pointers that callers share
 * for the rest of the run. The loader opens the library, then has each name looked up into its
 * field, and hands out the table once the whole set is there. The outcome, good or bad, is kept in
 * static variables, so later calls repeat it without another attempt.
 */
#include "platform/posix/cups_library.h"

#include <dlfcn.h>

namespace tvx::printer_port {
namespace {

// Function is deduced from the table field, so the pointer takes the signature that the CUPS
// header declares. Nothing checks that the name and the field belong together: a wrong pairing
// would compile and go wrong when called.
template <typename Function>
bool resolve(void* library, const char* name, Function& function, std::string& error) {
  void* symbol = ::dlsym(library, name);
  if (symbol == nullptr) {
    error = std::string(kCupsSoname) + " has no " + name;
    return false;
  }
  function = reinterpret_cast<Function>(symbol);
  return true;
}

// The && chain stops at the first missing name, so the error tells of that one and the fields
// after it stay null. A field added to CupsLibrary needs its own line here, or it stays null even
// though loading succeeds.
bool resolveAll(void* library, CupsLibrary& cups, std::string& error) {
  return resolve(library, "cupsServer", cups.server, error) &&
         resolve(library, "ippPort", cups.port, error) &&
         resolve(library, "cupsEncryption", cups.encryption, error) &&
         resolve(library, "cupsUser", cups.user, error) &&
         resolve(library, "httpConnect2", cups.connect, error) &&
         resolve(library, "httpSetTimeout", cups.setTimeout, error) &&
         resolve(library, "httpClose", cups.close, error) &&
         resolve(library, "cupsGetNamedDest", cups.getNamedDest, error) &&
         resolve(library, "cupsGetDefault2", cups.getDefault, error) &&
         resolve(library, "cupsGetOption", cups.getOption, error) &&
         resolve(library, "cupsFreeDests", cups.freeDests, error) &&
         resolve(library, "cupsCreateJob", cups.createJob, error) &&
         resolve(library, "cupsStartDocument", cups.startDocument, error) &&
         resolve(library, "cupsWriteRequestData", cups.writeRequestData, error) &&
         resolve(library, "cupsFinishDocument", cups.finishDocument, error) &&
         resolve(library, "cupsCancelJob2", cups.cancelJob, error) &&
         resolve(library, "cupsLastError", cups.lastError, error) &&
         resolve(library, "cupsLastErrorString", cups.lastErrorString, error) &&
         resolve(library, "cupsDoRequest", cups.doRequest, error) &&
         resolve(library, "ippNewRequest", cups.newRequest, error) &&
         resolve(library, "ippAddString", cups.addString, error) &&
         resolve(library, "ippFindAttribute", cups.findAttribute, error) &&
         resolve(library, "ippGetInteger", cups.getInteger, error) &&
         resolve(library, "ippGetString", cups.getString, error) &&
         resolve(library, "ippDelete", cups.deleteMessage, error) &&
         resolve(library, "ippFirstAttribute", cups.firstAttribute, error) &&
         resolve(library, "ippNextAttribute", cups.nextAttribute, error) &&
         resolve(library, "ippGetName", cups.getName, error) &&
         resolve(library, "ippAddStrings", cups.addStrings, error);
}

}  // namespace

const CupsLibrary* loadCupsLibrary(std::string& error) {
  static CupsLibrary cups{};
  static bool loaded = false;
  static std::string failure;
  // A non-empty failure marks an attempt already made and lost, so each path that fails has to
  // leave a text there; resolve does so for a missing name.
  if (!loaded && failure.empty()) {
    // Kept for the rest of the run: the port's calls go into it until exit.
    void* library = ::dlopen(kCupsSoname, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
      failure = std::string("a CUPS queue needs the CUPS library ") + kCupsSoname +
                " (Debian package libcups2), which cannot be loaded";
    } else if (!resolveAll(library, cups, failure)) {
      ::dlclose(library);
    } else {
      // Set last, after all names resolved. When one is missing, the table may hold pointers into
      // the library just closed, and this flag staying false keeps them from callers.
      loaded = true;
    }
  }
  // On success the caller's error string is left as it was, so the returned pointer is what tells
  // the outcome.
  if (!loaded) error = failure;
  return loaded ? &cups : nullptr;
}

}  // namespace tvx::printer_port
