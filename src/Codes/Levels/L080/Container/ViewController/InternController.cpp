/*
 * Runs the intern as a state machine: volume changes and two listened events come in from outside,
 * while a timer and a tween sequence call back from within. The current state decides what an
 * input means, so the same drop in volume cancels the timer, is remembered for later or closes the
 * door. Both ways to an open door, a plain arrival and the end of the split, meet in OpenDoor.
 * Start must run before a reset, because ResetIntern puts the bodies back where Start found them.
 */
#include "Codes/Levels/L080/Container/ViewController/InternController.h"

#include <stdexcept>

#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L080::Container::ViewController {

using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::Listen;
using TesskUtil::Core::FluentExt::RxTimerExtension;

void InternController::Start() {
    if (auto* far = farInternBody.get()) farInternStartPosition = far->transform().localPosition();
    if (auto* close = closeInternBody.get()) closeInternStartPosition = close->transform().localPosition();
    WaitInHospitalContainer::StartingModel()->AmbientVolume.Subscribe(*this, [this](float v) { OnAmbientVolumeChanged(v); });
    Listen<Event::NotifyFinishCutsceneSplitArgs>(*this, [this] { OnFinishCutsceneSplit(); });
    Listen<Event::NotifyResetInternArgs>(*this, [this] { OnResetIntern(); });
}

void InternController::OnAmbientVolumeChanged(float volume) {
    if (volume >= noiseAlertThreshold) {
        // A timer already running keeps its deadline: 35 followed by 50 does not start the 1.5
        // seconds again.
        if (state != EInternState::Idle) return;
        D::Info("Intern alert timer started.");
        alertTimer = RxTimerExtension::AttachRxTimer(*this, timeBeforeAlertSequence, [this] { StartAlertSequence(); });
        state = EInternState::AlertTimerStarted;
        return;
    }
    switch (state) {
        case EInternState::Idle:
            return;
        case EInternState::AlertTimerStarted:
            D::Info("Intern alert time cancelled.");
            alertTimer.DisposableTimer.Dispose();
            state = EInternState::Idle;
            return;
        case EInternState::Moving:
        case EInternState::WaitingForSplitToOpenDoor:
            // The door is not open yet, so the close is only noted here and OpenDoor carries it
            // out.
            immediateClose = true;
            return;
        case EInternState::WaitingForReset:
            // Volume may change many times below the threshold; 25 and then 20 still send one
            // close.
            if (!closeRequested) {
                closeRequested = true;
                Send<Command::InternToggleDoorCommand>(false);
            }
            return;
    }
    throw std::out_of_range("state");
}

void InternController::StartAlertSequence() {
    state = EInternState::Moving;
    auto* far = farInternBody.get();
    auto* close = closeInternBody.get();
    auto* farTarget = farInternWalkTarget.get();
    auto* closeTarget = closeInternWalkTarget.get();
    auto s = engine::tween::NewSequence();
    s.SetTarget(*this);
    // A missing body or target becomes a wait of the same length, so the arrival still comes after
    // 0.8 + 0.4 + 0.6 = 1.8 seconds at the defaults.
    if (far && farTarget)
        s.Append(engine::tween::LocalMove(far->transform(), farTarget->transform().localPosition(), farWalkTime).SetEase(engine::Ease::InQuad));
    else
        s.AppendInterval(farWalkTime);
    s.AppendInterval(offscreenTime);
    if (close && closeTarget)
        s.Append(engine::tween::LocalMove(close->transform(), closeTarget->transform().localPosition(), closeWalkTime).SetEase(engine::Ease::OutQuad));
    else
        s.AppendInterval(closeWalkTime);
    s.AppendCallback(*this, [this] { OnInternArrived(); });
}

void InternController::OnInternArrived() {
    auto* m = Model();
    if (m && m->AdamState.Value() == EAdamState::Looking) {
        Send<Command::SwitchAdamStateCommand>(EAdamState::Walking);
        state = EInternState::WaitingForSplitToOpenDoor;
        return;
    }
    OpenDoor();
}

void InternController::OnFinishCutsceneSplit() {
    // A split that finishes in another state has no door waiting on it and is ignored.
    if (state == EInternState::WaitingForSplitToOpenDoor) OpenDoor();
}

void InternController::OpenDoor() {
    Send<Command::InternToggleDoorCommand>(true);
    state = EInternState::WaitingForReset;
    if (immediateClose) {
        immediateClose = false;
        // Marks the close as sent, so a later quiet volume change does not send a second one.
        closeRequested = true;
        Send<Command::InternToggleDoorCommand>(false);
    }
}

void InternController::OnResetIntern() {
    // Accepting a reset earlier would move the bodies while the walk sequence is still moving
    // them.
    if (state == EInternState::WaitingForReset)
        ResetIntern();
    else
        D::Info("The intern was reset while not waiting for one.");
}

void InternController::ResetIntern() {
    if (auto* far = farInternBody.get()) far->transform().SetLocalPosition(farInternStartPosition);
    if (auto* close = closeInternBody.get()) close->transform().SetLocalPosition(closeInternStartPosition);
    state = EInternState::Idle;
    closeRequested = false;
}

}  // namespace Codes::Levels::L080::Container::ViewController
