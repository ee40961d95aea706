/*
 * Moves the two cutscene panels and splits their frame whenever GameState changes. Set-up stores
 * the home positions, and the handler picks either those or the phone positions as targets, so it
 * can be called repeatedly with the same result.
 */
#include "Codes/Levels/L028/L028LevelFlow.h"

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L028 {

namespace tween = engine::tween;

void L028LevelFlow::InitializeOnEntry() {
    // Home positions are read before subscribing because the subscription calls the handler at
    // once. In the other order the panels would tween to x 0.
    if (auto* c1 = cutsceneControl.cutscene1.get()) cutscene1HomeX = c1->localPosition().x;
    if (auto* c2 = cutsceneControl.cutscene2.get()) cutscene2HomeX = c2->localPosition().x;
    Container::WaitForParentsLectureContainer::StartingModel()->GameState.Subscribe(*this, [this](EGameState s) { OnGameStateChanged(s); });
}

void L028LevelFlow::OnGameStateChanged(EGameState state) {
    const bool phone = state == EGameState::Phone;
    const float x1 = phone ? cutscene1PhoneX : cutscene1HomeX;
    const float x2 = phone ? cutscene2PhoneX : cutscene2HomeX;
    const float split = phone ? phoneSplitValue : 1.0f;
    if (auto* c1 = cutsceneControl.cutscene1.get()) tween::LocalMoveX(*c1, x1, 2.0f).SetEase(engine::Ease::InOutCubic);
    if (auto* c2 = cutsceneControl.cutscene2.get()) tween::LocalMoveX(*c2, x2, 2.0f).SetEase(engine::Ease::InOutCubic);
    // A missing panel is skipped silently, while a missing frame is logged; the panels still move
    // in that case.
    if (auto* frame = cutsceneControl.frameOutlineGroupControl.get()) {
        frame->SplitFrame(split, 2.0f, 0.0f);
    } else {
        engine::Log::Error(name() + " : cutsceneControl.frameOutlineGroupControl is not set");
    }
}

}  // namespace Codes::Levels::L028
