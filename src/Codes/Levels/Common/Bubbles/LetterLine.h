#pragma once
// A line of random capital letters typed into a manga bubble, one letter a step: the wordless
// talk of the party goers (L047) and the whispers of the hospital corridor (L088). The owner
// keeps the timers; this is the part both type the same way.
#include <string>
#include <string_view>

#include "Codes/Levels/Common/Bubbles/BaseMangaBubble.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/text/WorldText.h"

namespace Codes::Levels::Common::Bubbles {

// The letters the lines are made of.
inline constexpr std::string_view kLetterLineLetters = "ABCDEFGWY";

struct LetterLine {
    // Opens the bubble over `openTime` with no delay, empties the text and draws the line's
    // length from `lengthRange`, both ends included. Returns the length.
    static int Begin(BaseMangaBubble* bubble, engine::WorldText* text, std::string& line, const MorvLib::Types::MinMaxInt& lengthRange,
                     float openTime);
    // Appends one letter drawn uniformly from `letters` and shows the line. Returns whether the
    // line is still shorter than `length` (another letter is due).
    static bool TypeLetter(engine::WorldText* text, std::string& line, int length, std::string_view letters = kLetterLineLetters);
    // Closes the bubble at once, its running tweens stopped.
    static void Close(BaseMangaBubble* bubble);
};

}  // namespace Codes::Levels::Common::Bubbles
