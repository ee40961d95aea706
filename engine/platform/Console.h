#pragma once
// The console the log lines go to. Lines keep their exact text; on a terminal that takes colours
// the rich-text colour tags "<color=#RRGGBB>" (or #RRGGBBAA) ... "</color>" show as terminal
// colours instead (24-bit colour escapes; a closing tag brings back the colour around it). White
// and near-white tags (every channel 0xE0 or more) show in the terminal's own default colour, so
// they stay readable on a light background. Other tags, and colour tags of another form, stay as
// they are.
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace engine::Console {

// The text with its colour tags turned into terminal escapes.
std::string ToTerminalColors(std::string_view text);
// Whether standard output is a terminal.
bool StdoutIsTerminal();
// Whether lines printed on this output get colours: a terminal, NO_COLOR unset or empty, and TERM
// other than "dumb" (https://no-color.org). The arguments are the environment's values (null when
// unset); the overload without them reads standard output and the environment.
bool ColorsWanted(bool terminal, const char* noColor, const char* term);
bool ColorsWanted();
// One log line as the executable prints it, without its line end: the severity's prefix, then the
// text. Without colours the text is exact; with colours its tags become escapes, and an "[Error] "
// or "[Warning] " prefix takes red or yellow when the text brings no colour of its own.
std::string FormatLine(LogType type, std::string_view text, bool colors);
// Registers the sink that prints every log line on standard output (colours as ColorsWanted()).
void AddStdoutLogSink();

}  // namespace engine::Console
