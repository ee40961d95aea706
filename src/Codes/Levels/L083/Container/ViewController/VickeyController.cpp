/*
 * Two timers drive the scolder: one ends her current look, the other lowers her anger. A look's
 * end sends a command that changes vickeyState, and the subscription to that state starts the next
 * look, so the cycle feeds itself. Anger events raise the level, or at the top start a summon,
 * during which further rises are refused until the movement's finish event arrives. Visible
 * changes go through Punch, which reads the state, the level and the summon flag when the skin is
 * applied, so these must be set first.
 */
#include "Codes/Levels/L083/Container/ViewController/VickeyController.h"

#include <algorithm>
#include <stdexcept>

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Types/MinMaxExtensions.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L083::Container::ViewController {

using MorvLib::Core::Logger::D;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Types::MinMaxExtensions;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

const int VickeyController::PulseHash = engine::Animator::StringToHash("Pulse");

void VickeyController::Start() {
    angerLevel = initialAngerLevel;
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyIncreaseVickeyAngerArgs>::Create(this, [this](Sender, const Event::NotifyIncreaseVickeyAngerArgs&) {
            OnIncreaseVickeyAnger();
        }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyFinishSummonMovementArgs>::Create(this, [this](Sender, const Event::NotifyFinishSummonMovementArgs&) {
            OnFinishSummonMovement();
        }));
    Send<FlowMachine::SubscribeFlowEventCommand>(this);
}

void VickeyController::OnIntroductionEnter() {
    // Subscribing delivers the current state at once, and this starts the first look. Doing it in
    // Start would set the look cycle going before the introduction.
    if (auto* model = Model()) model->vickeyState.Subscribe(*this, [this](EVickeyState s) { OnVickeyStateChanged(s); });
}

void VickeyController::OnEndEnter() {
    lookTimer.DisposableTimer.Dispose();
    decreaseAngerTimer.DisposableTimer.Dispose();
    SetPoofs(false);
    SetPulse(false);
    SetSkin("Check");
}

void VickeyController::SetSkin(const char* skin) {
    if (auto* spine = vickeySpine.get()) spine->SetSkin(skin);
}

void VickeyController::SetPoofs(bool playing) {
    auto* poofs = angerPoofs.get();
    if (!poofs) return;
    if (playing) {
        poofs->Play();
    } else {
        poofs->Stop();
    }
}

void VickeyController::SetPulse(bool on) {
    if (auto* vessel = vesselAnimator.get()) vessel->SetBool(PulseHash, on);
}

void VickeyController::OnIncreaseVickeyAnger() { IncreaseAnger(); }

void VickeyController::OnVickeyStateChanged(EVickeyState state) {
    switch (state) {
        case EVickeyState::WatchingJulia: LookAtJulia(); break;
        case EVickeyState::WatchingAdam: LookAtAdam(); break;
        default: break;
    }
}

// This starts a new look timer without disposing the old one, so a caller that interrupts a
// running look has to dispose lookTimer first, as IncreaseAnger does.
void VickeyController::LookAtAdam() {
    D::Info("Switching Vickey look to Adam");
    Punch();
    lookTimer = RxTimerExtension::AttachRxTimer(*this, MinMaxExtensions::RandomInRange(lookingAtAdamTimeRange), [this] { OnLookAtAdamTimeUp(); });
}

void VickeyController::OnLookAtAdamTimeUp() {
    // While she is summoning, the look is extended by another random span instead of turning to
    // Julia.
    if (summoningAdam) {
        LookAtAdam();
        return;
    }
    Send<Command::SwitchVickeyStateCommand>(EVickeyState::WatchingJulia);
}

void VickeyController::LookAtJulia() {
    D::Info("Switching Vickey look to Julia");
    Punch();
    lookTimer = RxTimerExtension::AttachRxTimer(*this, MinMaxExtensions::RandomInRange(lookingAtJuliaTimeRange), [this] { OnLookAtJuliaTimeUp(); });
}

void VickeyController::OnLookAtJuliaTimeUp() { Send<Command::SwitchVickeyStateCommand>(EVickeyState::WatchingAdam); }

// Killing a running punch also drops its pending skin change, but nothing is lost: the new punch
// applies the skin from the values current at its own peak. With punchTime 0.2 that is 0.1 s in.
// Without a punchPoint the skin changes at once.
void VickeyController::Punch() {
    if (punchSequence.IsActive()) punchSequence.Kill();
    auto* point = punchPoint.get();
    if (!point) {
        ApplyLookSkin();
        return;
    }
    const float half = punchTime * 0.5f;
    punchSequence = tween::NewSequence();
    punchSequence.Append(tween::Scale(*point, punchScale, half).SetEase(engine::Ease::OutQuad))
        .AppendCallback(*this, [this] { ApplyLookSkin(); })
        .Append(tween::Scale(*point, 1.0f, half).SetEase(engine::Ease::InQuad));
    punchSequence.SetTarget(*point);
}

void VickeyController::ApplyLookSkin() {
    auto* model = Model();
    if (!model) return;
    switch (model->vickeyState.Value()) {
        case EVickeyState::WatchingJulia:
            SetSkin("Check");
            SetPoofs(false);
            break;
        case EVickeyState::WatchingAdam:
            if (summoningAdam) {
                SetPoofs(true);
                SetSkin("Summon");
            } else {
                // The clamp is needed because the level can exceed the last index. With the
                // defaults level 5 shows "Angry5" with the puffs, level 4 the same skin without
                // them, and level 0 shows "Angry2".
                SetSkin(angerSkins[std::clamp(angerLevel, 0, 4)]);
                SetPoofs(angerLevel >= maxAngerLevel);
            }
            break;
        default: throw std::out_of_range("vickeyState");
    }
}

// From the initial level 3 with a top of 5, two accepted rises lead to 4 and 5, and the third
// starts the summon and leaves the level at 5.
void VickeyController::IncreaseAnger() {
    if (increaseAngerOnCooldown || summoningAdam) return;
    if (angerLevel < maxAngerLevel) {
        ++angerLevel;
        // The running look is ended first, otherwise its old timer could turn her to Julia in the
        // middle of the restarted look.
        lookTimer.DisposableTimer.Dispose();
        LookAtAdam();
        StartDecreaseAngerTimer();
    } else {
        Send<Command::SummonAdamCommand>(false);
        summoningAdam = true;
        lookTimer.DisposableTimer.Dispose();
        decreaseAngerTimer.DisposableTimer.Dispose();
    }
    Punch();
    increaseAngerOnCooldown = true;
    SetPulse(true);
    RxTimerExtension::AttachRxTimer(*this, increaseAngerCooldownTime, [this] { EndIncreaseAngerCooldown(); });
    StartDecreaseAngerTimer();
}

void VickeyController::EndIncreaseAngerCooldown() {
    // The flag must be cleared before the call below, which would otherwise refuse the rise. If
    // Adam keeps moving under her eyes from level 3, the default cooldown gives level 4 at 0 s, 5
    // at 1 s and the summon at 2 s.
    increaseAngerOnCooldown = false;
    SetPulse(false);
    auto* model = Model();
    if (model && model->adamMoving.Value() && model->vickeyState.Value() == EVickeyState::WatchingAdam) IncreaseAnger();
}

// The default list has five entries, so level 3 waits 10 s, while levels 4 and 5 both wait 7 s. A
// negative level also gets the last entry, and an empty list gives no delay.
float VickeyController::DecreaseDelayFor(int level) const {
    if (decreaseAngerTimes.empty()) return 0.0f;
    if (level >= 0 && level < static_cast<int>(decreaseAngerTimes.size())) return decreaseAngerTimes[static_cast<size_t>(level)];
    return decreaseAngerTimes.back();
}

// Disposing first keeps a single fall pending. The delay is taken from angerLevel as it is now, so
// callers change the level before calling this.
void VickeyController::StartDecreaseAngerTimer() {
    decreaseAngerTimer.DisposableTimer.Dispose();
    decreaseAngerTimer = RxTimerExtension::AttachRxTimer(*this, DecreaseDelayFor(angerLevel), [this] { DecreaseAnger(); });
}

// Each fall starts the timer for the next. Left alone after a rise to 4, the default delays are 7,
// 10, 15, 20 and 20 s, so the request to end comes after 72 s. At 0 no new timer is started.
void VickeyController::DecreaseAnger() {
    D::Info("Decreasing anger");
    if (angerLevel <= 0) {
        Send<Command::TryEndLevelCommand>();
        return;
    }
    --angerLevel;
    auto* model = Model();
    // Her skin while watching Julia does not depend on the level, so a fall needs no punch then.
    if (model && model->vickeyState.Value() == EVickeyState::WatchingAdam) Punch();
    StartDecreaseAngerTimer();
}

void VickeyController::OnFinishSummonMovement() {
    // The escape also sends a summon, so a finish event need not belong to hers; without a summon
    // of her own it is ignored.
    if (!summoningAdam) return;
    summoningAdam = false;
    // IncreaseAnger disposed the look timer when the summon began; the change to WatchingJulia
    // starts the look cycle again.
    Send<Command::SwitchVickeyStateCommand>(EVickeyState::WatchingJulia);
    StartDecreaseAngerTimer();
    Punch();
}

}  // namespace Codes::Levels::L083::Container::ViewController
