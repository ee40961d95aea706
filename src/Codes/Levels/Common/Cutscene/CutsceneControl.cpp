/*
 * Starts the moves as tweens and leaves the clean-up after them to a coroutine. Both sides meet in
 * the shared state: a split starts only while the splitting flag is clear, and its coroutine
 * clears the flag only if the generation is still its own. StopSplitAnimation therefore clears the
 * flag itself and takes a new generation.
 */
#include "Codes/Levels/Common/Cutscene/CutsceneControl.h"

#include <exception>
#include <vector>

#include "engine/async/Async.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenTasks.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::Common::Cutscene {

namespace tween = engine::tween;

namespace {

engine::Task<> MoveLocalX(engine::Transform* target, float x, float duration) {
    // A missing object counts as a move already done, so the wait for the others is not disturbed.
    if (!target) return engine::CompletedTask();
    return engine::AwaitCompletion(tween::LocalMoveX(*target, x, duration).SetEase(engine::Ease::InOutCubic));
}

}  // namespace

engine::Task<> CutsceneControl::PlayCutsceneSplit(float targetClipVal, bool isInTwoFrames, float animDuration) {
    if (state_->splitting) return engine::CompletedTask();
    const float toCutscene1 = isInTwoFrames ? cutscene1SplitX : cutscene1EndX;
    const float toCutscene2 = isInTwoFrames ? cutscene2SplitX : cutscene2EndX;
    const float toCamera = isInTwoFrames ? activeCameraSplitX : activeCameraEndX;
    state_->splitting = true;
    const unsigned generation = ++state_->generation;
    if (auto* frame = frameOutlineGroupControl.get()) frame->SplitFrame(targetClipVal, animDuration, 0.0f);
    std::vector<engine::Task<>> moves;
    moves.push_back(MoveLocalX(cutscene1.get(), toCutscene1, animDuration));
    moves.push_back(MoveLocalX(cutscene2.get(), toCutscene2, animDuration));
    moves.push_back(MoveLocalX(activeShootingCamera.get(), toCamera, animDuration));
    return RunSplit(state_, generation, engine::WhenAll(std::move(moves)));
}

// Static and given the state by value: the coroutine keeps its own share of it and touches no
// member of the control after the wait.
engine::Task<> CutsceneControl::RunSplit(std::shared_ptr<State> state, unsigned generation, engine::Task<> moves) {
    std::exception_ptr failure;
    try {
        co_await moves;
    } catch (...) {
        // Held back so that the flag is dealt with first; the caller still receives the original
        // exception at the end.
        failure = std::current_exception();
    }
    // Free again however the moves ended, unless a stop or a newer split took over meanwhile.
    if (state->generation == generation) state->splitting = false;
    if (failure) std::rethrow_exception(failure);
}

void CutsceneControl::StopSplitAnimation() {
    state_->splitting = false;
    // Done before the kills, so that a task resumed by them already sees the change. A stopped
    // split with number 3 finds at least 4 here and leaves the flag alone, even if a newer split
    // has set it again.
    ++state_->generation;
    for (engine::Transform* t : {cutscene1.get(), cutscene2.get(), activeShootingCamera.get()})
        if (t) tween::Kill(*t);
}

void CutsceneControl::SetCutscenesActive(bool cutscene1Active, bool cutscene2Active) {
    if (auto* c1 = cutscene1.get()) c1->gameObject().SetActive(cutscene1Active);
    if (auto* c2 = cutscene2.get()) c2->gameObject().SetActive(cutscene2Active);
}

}  // namespace Codes::Levels::Common::Cutscene
