#pragma once
// Closing a font file that was opened once (a tool, a fuzz target): faces otherwise live for the
// whole process (Font.h).
#include <string>

namespace engine {

// Closes the faces opened from that file (FontAsset::FromFile, and the bold and italic made from
// them) and frees its bytes, and forgets the registered assets whose faces come from it. An asset
// made from it, its faces and their glyph images must not be used afterwards.
void CloseFontFile(const std::string& path);

}  // namespace engine
