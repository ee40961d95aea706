/*
 * Holds no state of its own: the caller keeps the line and the length returned by Begin, then
 * passes both to TypeLetter at each step until it returns false.
 */
#include "Codes/Levels/Common/Bubbles/LetterLine.h"

#include "MorvLib/Types/MinMaxExtensions.h"
#include "engine/core/Random.h"

namespace Codes::Levels::Common::Bubbles {

int LetterLine::Begin(BaseMangaBubble* bubble, engine::WorldText* text, std::string& line, const MorvLib::Types::MinMaxInt& lengthRange,
                      float openTime) {
    if (bubble) bubble->OpenBubble(0.0f, openTime);
    line.clear();
    if (text) text->SetText(line);
    return MorvLib::Types::MinMaxExtensions::RandomInRangeInclusive(lengthRange);
}

bool LetterLine::TypeLetter(engine::WorldText* text, std::string& line, int length, std::string_view letters) {
    // An index is drawn below the size, so `letters` must not be empty.
    line.push_back(letters[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(letters.size())))]);
    if (text) text->SetText(line);
    // Tested after the append, so even a length of 0 shows one letter; a length of 3 returns true,
    // true, false.
    return static_cast<int>(line.size()) < length;
}

void LetterLine::Close(BaseMangaBubble* bubble) {
    if (bubble) bubble->HideBubble(0.0f, true);
}

}  // namespace Codes::Levels::Common::Bubbles
