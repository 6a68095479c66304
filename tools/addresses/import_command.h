#pragma once
// torvenix-addresses import: reads the whole input, plans every entry and
// its file name, reports what was cut, changed or skipped per contact, and
// only then writes the entries (see entry_store.h).
#include <iosfwd>

#include "tools/addresses/options.h"

namespace tvx::addresses {

// Returns the exit status. The summary goes to `out`, reports to `err`.
int runImport(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace tvx::addresses
