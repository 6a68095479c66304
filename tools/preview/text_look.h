#pragma once
// How the preview draws the printer's built-in characters.

namespace tvx::preview {

// In the printer's own dots (the default), or in smooth fonts, the look of
// a laser print.
enum class TextLook { Dots, Smooth };

}  // namespace tvx::preview
