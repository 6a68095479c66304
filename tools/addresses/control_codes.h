#pragma once
// What an import writes into an entry is text, never a command: a code
// below 32 or 127 is one the printer takes as a command (ESC, a form feed)
// or the entry file as the end of a line, whether it came in as itself, as
// a quoted line break, as a quoted-printable code or as the glyph the PC
// shows for it (the smiley, the note, the arrows). Each becomes a space.
//
// The program's own export writes an entry's codes as those glyphs so that
// an exact round trip can bring them back; only there, and only when asked,
// are they kept. Even then CR, LF and NUL become spaces: an entry has
// exactly five lines.
#include <string>

namespace tvx::addresses {

enum class ControlCodes {
  kAsSpaces,      // every code a space; runs of spaces one, none at the ends
  kAsSpacesExact, // every code a space, each in its place (an export's own line)
  kKept,          // kept but those that would end a line (the export's round trip)
};

// Replaces the codes of a CP437 line; returns how many were replaced.
int replaceControlCodes(std::string& cp437Line, ControlCodes rule);

}  // namespace tvx::addresses
