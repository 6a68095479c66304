#pragma once
// The hidden files a run writes before they are put in place, known by
// name so that SIGTERM, SIGINT or SIGHUP removes them before the program
// ends by the signal, as it would have ended without them.
#include <string>

namespace tvx::preview {

// Takes effect for the whole process; call once, before any worker thread.
void removeTemporariesOnSignals();

// False when no more names can be kept (far more than a job's pages).
bool rememberTemporary(const std::string& path);
void forgetTemporary(const std::string& path);

}  // namespace tvx::preview
