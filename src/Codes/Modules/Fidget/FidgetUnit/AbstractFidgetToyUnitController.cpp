/*
 * Runs the fidget toys: taps or holds become points, points break the toy, and idle time closes
 * the panel. Start binds the unit to the system's shared record, lets the subclass set up its idle
 * clock, then polls for closing on each frame with the panel open. The subclasses decide what
 * scores, but all of them go through AddPoints and CheckBrokenAndSave. A toy must be unboxed by a
 * first press before it can score.
 */
#include "Codes/Modules/Fidget/FidgetUnit/AbstractFidgetToyUnitController.h"

#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "Codes/Modules/Fidget/Core/FidgetSystem.h"
#include "Codes/Modules/UISystem/UISystemContainer.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/scene/RectTransform.h"

namespace Codes::Modules::Fidget::FidgetUnit {

using Core::FidgetSystem;
using MorvLib::Core::Logger::D;
using MVC = MorvLib::MVCContainer::ModelViewControllerExtension;

MorvLib::MVCContainer::IFrameworkContainer* AbstractFidgetToyUnitController::Container() {
    return UISystem::UISystemContainer::Container();
}

UISystem::UISystemModel* AbstractFidgetToyUnitController::uiModel() {
    return MVC::GetModel<UISystem::UISystemModel>(*this);
}

// The value is not clamped: with 3 points per hit and a maximum of 10, the fourth hit gives 12 /
// 10 = 1.2.
float AbstractFidgetToyUnitController::GetNormalizedProgress() {
    if (!HasToyData()) return 0.0f;
    return toyState->playedCount / static_cast<float>(toyInfo->maxHitCount);
}

// Data and record are kept both or neither. If one is missing the other is dropped too, so
// HasToyData stays false and the tap and hold handlers return early.
bool AbstractFidgetToyUnitController::RefreshToy() {
    FidgetSystem* system = FidgetSystem::Instance();
    toyInfo = system->GetToyInfo(toyKey);
    toyState = system->GetToyState(toyKey);
    if (!HasToyData()) {
        toyInfo.reset();
        toyState.reset();
        D::Err("Fidget toy \"" + gameObject().name() + "\": toyKey \"" + toyKey +
               "\" is not one of the fidget system's toys; the toy is refused");
        return false;
    }
    D::Log("RefreshToy {0} - Max {1} : Played Count {2}", MorvLib::Core::Logger::LogType::Information,
           engine::Color(0, 0, 0, 0), toyKey, toyInfo->maxHitCount, toyState->playedCount);
    return true;
}

void AbstractFidgetToyUnitController::Start() {
    uiModel();
    // A refused unit leaves before anything is subscribed, so it neither counts idle time nor
    // closes the panel.
    if (!RefreshToy()) return;
    OnInitialized();
    EveryFrameWhilePanelOpen([this] { CloseWhenIdle(); });
}

// The open test runs on each frame, not once at subscribing, so a single subscription serves later
// openings too and the idle clocks stand still while the panel is closed.
void AbstractFidgetToyUnitController::EveryFrameWhilePanelOpen(std::function<void()> tick) {
    engine::UpdateAsObservable(*this)
        .Where([this](const engine::Unit&) { return IsPanelOpen(); })
        .Subscribe(*this, [tick = std::move(tick)](const engine::Unit&) { tick(); });
}

bool AbstractFidgetToyUnitController::IsPanelOpen() {
    UISystem::UISystemModel* model = uiModel();
    return model && model->isFidgetPanelOpen.Value();
}

void AbstractFidgetToyUnitController::CheckBrokenAndSave() {
    if (!HasToyData()) return;
    // The flag makes OnBreaking run once per record, and >= is needed because points can step over
    // the maximum without equalling it.
    if (!toyState->broken && toyState->playedCount >= static_cast<float>(toyInfo->maxHitCount)) {
        toyState->broken = true;
        OnBreaking();
    }
    // Saving is not tied to breaking: OnUnBox relies on this call to store the unBoxed flag.
    FidgetSystem::Instance()->SaveToyStates();
}

void AbstractFidgetToyUnitController::OnBreaking() { D::ToDo("fill up the light bulb. Unblock the newest toy."); }

void AbstractFidgetToyUnitController::CloseWhenIdle() {
    if (!CheckIfDisappear()) return;
    MVC::GetModule<UISystem::UISystemModule>(*this)->CloseFidgetPanel();
}

// Callers must have checked HasToyData, as both pointers are used unchecked. They also skip broken
// toys, so counting stops at the hit that breaks the toy.
void AbstractFidgetToyUnitController::AddPoints() {
    toyState->playedCount += static_cast<float>(toyInfo->pointsValuePerHit);
    D::ToDo(engine::Format(" OnTapToy {0} - {1} , add extra visuals here", toyKey, toyState->playedCount));
    CheckBrokenAndSave();
}

void AbstractFidgetToyUnitController::LogUnbox() { D::ToDo("TODO: add extra visuals here. ex, remove box cover sprite"); }

namespace {
// Judges by the points, not by the stored broken flag that the tap handlers test; a unit without
// data counts as not broken.
bool Broken(const AbstractFidgetToyUnitController& u) {
    return u.HasToyData() && u.toyState->playedCount >= static_cast<float>(u.toyInfo->maxHitCount);
}
}  // namespace

// ---- FidgetToyButton ----

void FidgetToyButton::OnInitialized() {
    AbstractFidgetToyUnitController::OnInitialized();
    EveryFrameWhilePanelOpen([this] { idleTime += engine::Time::unscaledDeltaTime(); });
    // The rest pose is taken before any press can shake the root, so OnTapToy has a fixed pose to
    // return to.
    if (buttonRoot) {
        rootRestPosition = buttonRoot->anchoredPosition3D();
        rootRestRotation = buttonRoot->localRotation();
    }
}

bool FidgetToyButton::CheckIfBroken() { return Broken(*this); }

void FidgetToyButton::OnUnBox() {
    if (!HasToyData()) return;
    toyState->unBoxed = true;
    CheckBrokenAndSave();
    LogUnbox();
}

// The press that unboxes the toy ends there: it earns no points and plays no animation or sound.
void FidgetToyButton::OnTapToy(bool pressed) {
    if (!pressed || !HasToyData()) return;
    if (!toyState->unBoxed) {
        OnUnBox();
        return;
    }
    // Reset ahead of the broken test, so pressing a broken toy still holds off the idle close.
    idleTime = 0.0f;
    if (toyState->broken) return;
    if (buttonRoot) {
        // A new press can arrive mid-shake. Putting the root back at rest first keeps quick
        // presses from starting at a shaken offset and drifting away.
        engine::tween::Kill(*buttonRoot, false);
        buttonRoot->SetAnchoredPosition3D(rootRestPosition);
        buttonRoot->SetLocalRotation(rootRestRotation);
        engine::tween::ShakeOptions shake;
        shake.vibrato = 30;
        shake.randomness = 90.0f;
        shake.snapping = false;
        shake.fadeOut = true;
        shake.mode = engine::ShakeRandomness::Full;
        engine::tween::ShakePosition(*buttonRoot, pressDuration, 5.0f, shake).SetUnscaled();
        engine::tween::ShakeRotation(*buttonRoot, pressDuration, 5.0f, shake).SetUnscaled();
    }
    if (buttonTop) {
        engine::tween::Kill(*buttonTop, false);
        // The two moves share the press time: with 0.2 s the top goes down for 0.1 s, and the
        // delay holds the upward move back until then.
        float half = pressDuration * 0.5f;
        engine::tween::LocalMoveY(*buttonTop, buttonDownY, half).SetEase(engine::Ease::OutCubic).SetUnscaled();
        engine::tween::LocalMoveY(*buttonTop, buttonUpY, half)
            .SetEase(engine::Ease::OutCubic)
            .SetDelay(half)
            .SetUnscaled();
    }
    AudioSystem::AudioKit::PlaySound(kPressSoundId, AudioSystem::EAudioPlayerType::Sound);
    AddPoints();
}

// ---- ButtonToyToyUnit ----

void ButtonToyToyUnit::OnInitialized() {
    AbstractFidgetToyUnitController::OnInitialized();
    EveryFrameWhilePanelOpen([this] { idleTime += engine::Time::deltaTime(); });
}

bool ButtonToyToyUnit::CheckIfBroken() { return Broken(*this); }

void ButtonToyToyUnit::OnUnBox() {
    if (!HasToyData()) return;
    toyState->unBoxed = true;
    CheckBrokenAndSave();
    LogUnbox();
}

// Follows the button's order: unbox first, then reset the idle clock, then score unless broken.
void ButtonToyToyUnit::OnTapToy(bool pressed) {
    if (!pressed || !HasToyData()) return;
    if (!toyState->unBoxed) {
        OnUnBox();
        return;
    }
    idleTime = 0.0f;
    if (!toyState->broken) AddPoints();
}

// ---- BubbleToyToyUnit ----

void BubbleToyToyUnit::OnInitialized() {
    AbstractFidgetToyUnitController::OnInitialized();
    EveryFrameWhilePanelOpen([this] { idleTime += engine::Time::deltaTime(); });
}

bool BubbleToyToyUnit::CheckIfBroken() { return Broken(*this); }

void BubbleToyToyUnit::OnUnBox() {
    if (!HasToyData()) return;
    toyState->unBoxed = true;
    CheckBrokenAndSave();
    LogUnbox();
}

// A press scores nothing by itself; points come from WhilePressingToy. Releasing clears the hold,
// so two separate holds of 0.3 s do not add up to a pop.
void BubbleToyToyUnit::OnTapToy(bool pressed) {
    if (!HasToyData()) return;
    if (!pressed) {
        holdTime = 0.0f;
        return;
    }
    if (!toyState->unBoxed) {
        OnUnBox();
        return;
    }
    idleTime = 0.0f;
}

void BubbleToyToyUnit::WhilePressingToy(float deltaTime) {
    // Returning before the idle reset means that holding a broken bubble does not keep the panel
    // open.
    if (!HasToyData() || toyState->broken || !toyState->unBoxed) return;
    idleTime = 0.0f;
    holdTime += deltaTime;
    // The hold restarts from zero and the excess is dropped: 0.48 s plus a 0.04 s frame pops once
    // and carries nothing over. One call gives at most one pop, however long the frame.
    if (holdTime >= 0.5f) {
        holdTime = 0.0f;
        D::ToDo(" Pop up after 0.5s, add extra visuals here");
        AddPoints();
    }
}

}  // namespace Codes::Modules::Fidget::FidgetUnit
