/*
 * Gives the level's components null-safe access to shared state: both functions look up the live
 * model on each call and fall back to a fixed value when it is gone.
 */
#include "Codes/Levels/L028/Container/WaitForParentsLectureContainer.h"

#include <string>

#include "engine/core/Random.h"

namespace Codes::Levels::L028 {

namespace Container {

EGameState CurrentGameState() {
    auto* model = WaitForParentsLectureContainer::LiveModel();
    return model ? model->GameState.Value() : EGameState::Default;
}

std::string GenerateScoldingText() {
    auto* model = WaitForParentsLectureContainer::LiveModel();
    const std::string symbols = model ? model->ScoldingSymbols : std::string("!@#$%^&*?<>");
    const int count = engine::Random::Range(25, 35);
    std::string text;
    text.reserve(static_cast<size_t>(count));
    // The upper bound of Range is exclusive, so the index stays within the symbols.
    for (int i = 0; i < count; ++i) text += symbols[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(symbols.size())))];
    return text;
}

}  // namespace Container

}  // namespace Codes::Levels::L028
