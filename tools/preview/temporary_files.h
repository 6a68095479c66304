#pragma once
// The hidden files a run writes before they are put in place, known by
// name so that SIGTERM, SIGINT or SIGHUP removes them before the program
// ends by the signal, as it would have ended without them.
#include <string>

namespace tvx::preview {

// Takes effect for the whole process; call once, before any worker thread.
void removeTemporariesOnSignals();

// mkstemp of PATTERN, its name kept from the moment the file exists: a
// signal taken in any thread waits for a making under way in another, and
// no file is made once the run is ending. -1 with errno on failure.
int makeTemporary(std::string& pattern);
void forgetTemporary(const std::string& path);

}  // namespace tvx::preview
