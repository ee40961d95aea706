/*
 * Runs the sheep chain, the fence that blocks sheep, and the label that counts the blocks. The
 * manager and the fence both follow sheepGameState but do not know each other: a sheep's collider
 * enters either the passed trigger or the block trigger, and each controller keeps its own count.
 * Blocked sheep lead to a start message for another minigame, passed sheep to the request to end
 * the level. Sheep are recognised by the SheepLocator on their collider, so other colliders
 * entering the triggers are ignored.
 */
#include "Codes/Levels/L084/Container/ViewController/SheepGameControllers.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "Codes/Modules/InputSystem/GameInput.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L084::Gameplay::SheepGame {

namespace tween = engine::tween;

void JumpingSheep::Activate() {
    if (auto* a = sheepAnimator.get()) a->SetTrigger(kRun);
}

void JumpingSheep::HitFence() {
    if (auto* a = sheepAnimator.get()) a->SetTrigger(kPoof);
}

void DestroyCounter::ShowNumber(int value) {
    if (auto* text = destroyCountText.get()) text->SetText(std::to_string(value));
}

// Shows the number of blocks still wanted and slides the label in on the first call after it was
// hidden. A 0 is shown first and then starts the tick back up to maxVal, so SetMaxVal has to come
// before it.
void DestroyCounter::SetVal(int value) {
    ShowNumber(value);
    if (value == 0) TickUp();
    if (!shown) {
        shown = true;
        SlideIn();
    }
}

void DestroyCounter::Disable() {
    // Lets Off arrive for a label that was not shown, as happens when the fence subscribes at the
    // start, without a needless slide.
    if (!shown) return;
    shown = false;
    SlideOut();
}

// Queues one step per number. With maxVal 5 the label stays at 0 for 0.8 s, shows 1, then goes up
// every 0.15 s and reaches 5 about 1.4 s after the call.
void DestroyCounter::TickUp() {
    curCount = 0;
    auto sequence = tween::NewSequence();
    sequence.AppendInterval(tickUpDelay);
    for (int i = 0; i < maxVal; ++i) {
        sequence.AppendCallback(*this, [this] { TickStep(); });
        sequence.AppendInterval(tickStepDelay);
    }
    sequence.SetTarget(*this);
}

void DestroyCounter::TickStep() {
    ++curCount;
    ShowNumber(curCount);
}

void DestroyCounter::SlideIn() {
    auto* root = textRoot.get();
    auto* target = showTarget.get();
    if (!root || !target) return;
    // Ends a slide still under way in the other direction; otherwise two tweens would pull the
    // label towards different targets.
    tween::Kill(*root);
    tween::LocalMove(*root, target->localPosition(), tweenTime).SetEase(engine::Ease::InOutQuad);
}

void DestroyCounter::SlideOut() {
    auto* root = textRoot.get();
    auto* target = hideTarget.get();
    if (!root || !target) return;
    tween::Kill(*root);
    tween::LocalMove(*root, target->localPosition(), tweenTime).SetEase(engine::Ease::InOutQuad);
}

}  // namespace Codes::Levels::L084::Gameplay::SheepGame

namespace Codes::Levels::L084::Container::ViewController::SheepGame {

using Gameplay::SheepGame::JumpingSheep;
using Gameplay::SheepGame::SheepLocator;
using TesskUtil::Core::FluentExt::RxTimerExtension;

void SheepGameManagerController::Start() {
    MidlifeCrisisContainer::StartingModel()->sheepGameState.Subscribe(*this, [this](EMiniGameState s) { OnSheepGameStateChanged(s); });
    if (auto* trigger = passedFenceTrigger.get())
        engine::OnTriggerEnter2DAsObservable(trigger->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (other && other->gameObject().GetComponent<SheepLocator>()) CountPassedSheep();
        });
}

void SheepGameManagerController::OnSheepGameStateChanged(EMiniGameState miniGameState) {
    switch (miniGameState) {
        case EMiniGameState::On: ScheduleNextSheep(); return;
        // Each timer sends one sheep and then sets the next, so disposing the pending one is
        // enough to break the chain.
        case EMiniGameState::Off: sheepTimer.DisposableTimer.Dispose(); return;
    }
    throw std::out_of_range("miniGameState");
}

void SheepGameManagerController::ScheduleNextSheep() {
    // The first sheep also waits a full sheepInterval after On.
    sheepTimer = RxTimerExtension::AttachRxTimer(*this, sheepInterval, [this] { SendNextSheep(); });
}

void SheepGameManagerController::SendNextSheep() {
    auto* sheep = TakeNextSheep();
    if (!sheep) {
        // No sheep to send: the chain of sheep stops here.
        MorvLib::Core::Logger::D::Err("SheepGameManagerController: " + gameObject().name() + " has no sheep to send");
        return;
    }
    sheep->Activate();
    ScheduleNextSheep();
}

// Hands out the sheep in list order and starts over at the end: three sheep go 0, 1, 2, 0. The
// check before the read brings an index past the end of the list back to 0. Returns null for an
// empty list or an unset entry.
JumpingSheep* SheepGameManagerController::TakeNextSheep() {
    if (allSheep.empty()) return nullptr;
    if (sheepIndex >= static_cast<int>(allSheep.size())) sheepIndex = 0;
    auto* sheep = allSheep[static_cast<std::size_t>(sheepIndex)].get();
    ++sheepIndex;
    if (sheepIndex >= static_cast<int>(allSheep.size())) sheepIndex = 0;
    return sheep;
}

void SheepGameManagerController::CountPassedSheep() {
    ++sheepPassed;
    // Equality, not >=, makes this a single request: with 25 wanted, the 26th sheep is counted but
    // asks for nothing.
    if (sheepPassed == sheepToEndLevel) SendWhileLive(Command::TryEndLevelCommand());
}

void FenceActorController::InitActor() {
    MidlifeCrisisActor::InitActor();
    if (auto* counter = destroyCounter.get()) counter->SetMaxVal(numSheepToStartMiniGame);
    // The current state arrives during this call. An Off at the start runs the ordinary Off path,
    // so the fence resets and hides resetDelay later.
    MidlifeCrisisContainer::StartingModel()->sheepGameState.Subscribe(*this, [this](EMiniGameState s) { OnMiniGameStatePropChanged(s); });
    if (auto* trigger = blockTrigger.get())
        engine::OnTriggerEnter2DAsObservable(trigger->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (other && other->gameObject().GetComponent<SheepLocator>()) OnSheepHitFence(*other);
        });
}

void FenceActorController::OnPerformMove(engine::Vector2 v) {
    // activated stays true until Reset, so the player can still move the fence during the
    // resetDelay after Off.
    if (activated) inputY = v.y;
}

void FenceActorController::OnCancelMove(engine::Vector2 v) {
    if (activated) inputY = v.y;
}

void FenceActorController::Update() {
    UpdateFenceHeight(engine::Time::deltaTime());
    if (sheepDestroyed >= numSheepToStartMiniGame) {
        // Cleared before sending, so that the same blocks do not send a second message on the next
        // frame.
        sheepDestroyed = 0;
        SendWhileLive(Command::StartMiniGameCommand());
    }
}

void FenceActorController::UpdateFenceHeight(float dt) {
    auto* fence = fenceRenderer.get();
    if (!fence) return;
    const engine::Vector2 size = fence->size();
    // At height 3.2 with inputY 1, speed 8 and a frame of 0.02 s, the fence grows by 0.16 to 3.36.
    const float h = std::clamp(size.y + inputY * speed * dt, heightRange.Min, heightRange.Max);
    // The same height again changes nothing (and rebuilds no shape).
    if (h == size.y) return;
    fence->SetSize({size.x, h});
    if (auto* box = blockTrigger.get()) {
        box->SetSize({box->size().x, h});
        // The offset rises by half of the added height, which holds the bottom edge still: at 5.2
        // over a minimum of 3.2 the box is 2 taller and its centre 1 higher.
        box->SetOffset(BlockOffset(colliderOffset, h, heightRange.Min));
    }
}

void FenceActorController::OnSheepHitFence(engine::Collider2D& other) {
    auto* model = MidlifeCrisisContainer::LiveModel();
    // With the other three games all running there is nothing left to start, so the block is not
    // counted; the sheep still vanishes and the label still shows the unchanged remainder.
    if (model && (model->tightropeGameState.Value() == EMiniGameState::Off || model->snailGameState.Value() == EMiniGameState::Off ||
                  model->babyGameState.Value() == EMiniGameState::Off))
        ++sheepDestroyed;
    if (auto* locator = other.gameObject().GetComponent<SheepLocator>())
        if (auto* sheep = locator->parentSheep.get()) sheep->HitFence();
    // Comes after the count so the label includes this sheep: the first block of five shows 4, and
    // the fifth shows 0 before Update clears the count.
    if (auto* counter = destroyCounter.get()) counter->SetVal(numSheepToStartMiniGame - sheepDestroyed);
}

void FenceActorController::OnMiniGameStatePropChanged(EMiniGameState state) {
    if (state == EMiniGameState::On) {
        MorvLib::Core::Logger::D::Log("Enabled sheep mini game.");
        gameObject().SetActive(true);
        activated = true;
        resetTimer.DisposableTimer.Dispose();
        return;
    }
    MorvLib::Core::Logger::D::Log("Disabled sheep mini game.");
    if (auto* counter = destroyCounter.get()) counter->Disable();
    resetTimer = RxTimerExtension::AttachRxTimer(*this, resetDelay, [this] { Reset(); });
}

// Puts the fence back to its lowest height while hidden. sheepDestroyed is kept, so three blocks
// made before an Off still count after the next On.
void FenceActorController::Reset() {
    gameObject().SetActive(false);
    if (auto* fence = fenceRenderer.get()) fence->SetSize({fence->size().x, heightRange.Min});
    if (auto* box = blockTrigger.get()) {
        box->SetSize({box->size().x, heightRange.Min});
        // The plain colliderOffset is what BlockOffset gives at the minimum height, where the
        // added half is 0.
        box->SetOffset(colliderOffset);
    }
    activated = false;
}

}  // namespace Codes::Levels::L084::Container::ViewController::SheepGame
