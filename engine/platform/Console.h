#pragma once
// The console the log lines go to. Lines keep their exact text; on a terminal the rich-text
// colour tags "<color=#RRGGBB>" (or #RRGGBBAA) ... "</color>" show as terminal colours instead
// (24-bit colour escapes; a closing tag brings back the colour around it). Other tags, and
// colour tags of another form, stay as they are.
#include <string>
#include <string_view>

namespace engine::Console {

// The text with its colour tags turned into terminal escapes.
std::string ToTerminalColors(std::string_view text);
// Whether standard output is a terminal.
bool StdoutIsTerminal();

}  // namespace engine::Console
