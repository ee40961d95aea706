/*
 * Three scene controllers react to the level's shared state: one frames the comparison with
 * cameras, one referees the spot game, one steps the background. Each fetches the model in Start,
 * and the first two subscribe to the control mode there, so a mode change starts or stops their
 * work. Tries, photo changes and comparing progress arrive as events, while results leave as
 * commands; the controllers do not call one another. The background has no events of its own: a
 * per-frame update feeds Advance, which checks the mode itself.
 */
#include "Codes/Levels/L036/Container/ViewController/PostPhotoViewControllers.h"

#include <algorithm>

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L036::Container::ViewController {

namespace tween = engine::tween;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;

namespace {
// A missing camera is skipped, so the callers below can pass empty references without testing them
// first.
void ShowCamera(engine::VirtualCamera* camera, bool show) {
    if (camera) camera->gameObject().SetActive(show);
}
}  // namespace

// ---- ComparingCameraController

void ComparingCameraController::Start() {
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyChangeComparingCameraEventArgs>::Create(
                   this, [this](Sender, const Event::NotifyChangeComparingCameraEventArgs& e) { OnChangeComparingCamera(e.ComparingProgress); }));
    PostPhotoContainer::StartingModel()->PlayerControlType.Subscribe(*this, [this](EPlayerControlType t) { OnPlayerControlTypeChanged(t); });
}

void ComparingCameraController::OnChangeComparingCamera(float comparingProgress) {
    const float t = engine::Mathf::Clamp(comparingProgress, 0.0f, 1.0f);
    auto* camera = comparingCamera.get();
    auto* from = comparingStartCamera.get();
    auto* to = comparingEndCamera.get();
    if (camera && from && to) {
        const engine::Vector3 a = from->transform().position();
        // Linear mix of the two marks: with start x = 2, end x = 6 and progress 0.25, the target x
        // is 2 + (6 - 2) * 0.25 = 3.
        const engine::Vector3 target = a + (to->transform().position() - a) * t;
        tween::Move(camera->transform(), target, 0.1f).SetEase(engine::Ease::InOutCubic).SetTarget(camera->transform());
    }
    // Exact comparison works because t is clamped: a progress of -0.3 has become 0 and hides both
    // cameras. This part does not depend on the move above, so visibility is updated even when a
    // mark is missing.
    if (t == 0.0f) {
        ShowCamera(camera, false);
        ShowCamera(comparingSideBySideCamera.get(), false);
    } else if (t >= 1.0f) {
        ShowCamera(camera, false);
        ShowCamera(comparingSideBySideCamera.get(), true);
    } else {
        ShowCamera(camera, true);
        ShowCamera(comparingSideBySideCamera.get(), false);
    }
}

void ComparingCameraController::OnPlayerControlTypeChanged(EPlayerControlType type) {
    if (type != EPlayerControlType::RightHand) return;
    ShowCamera(comparingCamera.get(), false);
    ShowCamera(comparingSideBySideCamera.get(), false);
}

// ---- SpotGameController

void SpotGameController::Start() {
    // Emptying the list first keeps a repeated Start from entering each spot twice. Spots are
    // gathered only here, so one added to the hierarchy later is neither reset nor part of the win
    // check.
    spots.clear();
    for (auto* spot : gameObject().GetComponentsInChildren<Interaction::InteractableSpot>(false)) spots.emplace_back(spot);
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyTrySpotEventArgs>::Create(
                   this, [this](Sender, const Event::NotifyTrySpotEventArgs& e) { OnTrySpot(e.IsHit, e.Position); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyChangeInBubblePhotoEventArgs>::Create(
                   this, [this](Sender, const Event::NotifyChangeInBubblePhotoEventArgs& e) { OnChangeInBubblePhoto(e.IsFirstComparingPost); }));
    PostPhotoContainer::StartingModel()->PlayerControlType.Subscribe(*this, [this](EPlayerControlType t) { OnPlayerControlTypeChanged(t); });
}

void SpotGameController::OnPlayerControlTypeChanged(EPlayerControlType type) {
    if (type == EPlayerControlType::VirtualAim) StartSpotGame();
}

void SpotGameController::StartSpotGame() {
    if (auto* bubble = thinkingBubble.get()) bubble->OpenBubble(0.0f, 0.2f);
    failCount = 0;
    for (auto& s : spots)
        if (auto* spot = s.get()) spot->Reset();
    if (auto* container = crossContainer.get()) {
        // Counting down keeps the remaining indices valid even if a destroyed child leaves the
        // container at once.
        for (int i = container->childCount() - 1; i >= 0; --i) engine::Destroy(container->GetChild(i)->gameObject());
    }
}

void SpotGameController::OnChangeInBubblePhoto(bool isFirstComparingPost) {
    if (auto* r = postSpriteRenderer.get()) r->SetSprite(isFirstComparingPost ? peterPost : dylanPost);
}

void SpotGameController::OnTrySpot(bool isHit, const engine::Vector3& position) {
    if (!isHit) {
        ++failCount;
        if (crossPrefab) {
            auto& cross = engine::Instantiate(*crossPrefab, crossContainer.get(), true);
            cross.transform().SetPosition(position);
        }
        // With failCountMax at 3 the count runs 1, 2, 3 and the third miss passes this test. Only
        // StartSpotGame sets the count back to 0; hits in between do not lower it.
        if (failCount >= failCountMax) {
            SendWhileLive(Command::ChangePlayerControlTypeCommand(EPlayerControlType::RightHand));
            HideThinkingBubble();
        }
        return;
    }
    // The spot just hit must already be checked when this runs, otherwise the last find would not
    // be seen as the win.
    if (!AreAllSpotsChecked()) return;
    SendWhileLive(Command::FinishSpotGameCommand());
    if (auto* win = winParticle.get()) win->gameObject().SetActive(true);
    // Finishing is announced at once, but closing the bubble and handing the controls back wait
    // for this timer.
    RxTimerExtension::AttachRxTimer(*this, spotGameDoneHoldTime, [this] { EndSpotGame(); });
    UnlockAchievement("L036_A2", kPostPhotoUnlock);
}

void SpotGameController::EndSpotGame() {
    HideThinkingBubble();
    SendWhileLive(Command::ChangePlayerControlTypeCommand(EPlayerControlType::RightHand));
}

// A spot whose object is gone counts as found, so it cannot block the win. With an empty list the
// result is true, and the first hit finishes the game.
bool SpotGameController::AreAllSpotsChecked() const {
    return std::all_of(spots.begin(), spots.end(), [](const engine::Ref<Interaction::InteractableSpot>& s) { return !s || s->IsChecked(); });
}

void SpotGameController::HideThinkingBubble() {
    if (auto* bubble = thinkingBubble.get()) bubble->HideBubble(0.0f, true);
}

// ---- BackgroundController

void BackgroundController::Start() {
    PostPhotoContainer::StartingModel();
    SendWhileLive(FlowMachine::SubscribeFlowEventCommand(this));
    // Advance writes only the values of the stage it moves to, so those of stage 0 have to be set
    // here.
    if (auto* b = battery.get(); b && !batteryLevelList.empty()) b->SetBatteryLevel(batteryLevelList[0], true);
    if (auto* clock = digitalTime.get(); clock && !digitalTimeList.empty()) clock->SetTime(digitalTimeList[0]);
}

void BackgroundController::OnInteractionUpdate() { Advance(engine::Time::deltaTime()); }

void BackgroundController::Advance(float deltaTime) {
    const int last = static_cast<int>(bgList.size()) - 1;
    // With four stages last is 3, and nothing is counted once index 3 is reached. An empty list
    // gives -1 and also returns here; the cast to int before the subtraction is what keeps that
    // value negative.
    if (currentBgIndex >= last) return;
    // Time in other modes is not added, but stayTimer keeps its value, so the stage pauses instead
    // of starting over.
    if (CurrentControlType() != EPlayerControlType::RightHand) return;
    stayTimer += deltaTime;
    // A stage with no entry in bgStayTimeList has no end, and the index below stays in range.
    if (currentBgIndex >= static_cast<int>(bgStayTimeList.size())) return;
    if (stayTimer < bgStayTimeList[static_cast<size_t>(currentBgIndex)]) return;
    if (auto* stage = bgList[static_cast<size_t>(currentBgIndex)].get()) stage->gameObject().SetActive(false);
    ++currentBgIndex;
    const auto i = static_cast<size_t>(currentBgIndex);
    if (auto* stage = bgList[i].get()) stage->gameObject().SetActive(true);
    // The battery and clock lists may be shorter than bgList: a stage without an entry leaves the
    // previous value on display.
    if (auto* b = battery.get(); b && i < batteryLevelList.size()) b->SetBatteryLevel(batteryLevelList[i], true);
    if (auto* clock = digitalTime.get(); clock && i < digitalTimeList.size()) clock->SetTime(digitalTimeList[i]);
    SendWhileLive(Command::ReadyToShowNextPostCommand());
    SendWhileLive(Command::ReadyToShowNextPostCommand());
    // The overshoot is dropped: if a stay of 5 s ends at 5.02, the next stage counts from 0, not
    // from 0.02.
    stayTimer = 0.0f;
}

}  // namespace Codes::Levels::L036::Container::ViewController
