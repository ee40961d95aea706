/*
 * Runs a finger duel between two hands as chains of tweens and timers. Trigger callbacks keep
 * contact counts, and each hand polls them every frame in CheckContacts, which changes its own
 * state and calls straight into its opponent. Guard switches and lunges start only from Ready, and
 * the delayed steps that lead back to Ready compare a token with chain_, so a newer move silences
 * an older one. Player input or random choices drive SwitchGuard and Lunge, while the level state
 * brings both hands in and sends them away.
 */
#include "Codes/Levels/L067/Container/ViewController/FencingControllers.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "MorvLib/Types/MinMaxExtensions.h"
#include "engine/core/Random.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L067::Container::ViewController {

using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;
using EPosition = FencingFinger::EPosition;

// ---------------------------------------------------------------- one hand

void FencingFinger::Start() {
    position = EPosition::Mid;
    state = EFencerState::Ready;
    // The pointer to member lets one lambda serve three counters. Enter and exit must stay paired,
    // since the counts are only ever stepped and never recomputed. A blade collider that overlaps
    // two segments is counted once in each.
    auto countBlades = [this](engine::Collider2D* segment, int FencingFinger::*hits) {
        if (!segment) return;
        engine::OnTriggerEnter2DAsObservable(segment->gameObject()).Subscribe(*this, [this, hits](engine::Collider2D* other) {
            if (other && other->gameObject().GetComponent<BladeLocator>()) ++(this->*hits);
        });
        engine::OnTriggerExit2DAsObservable(segment->gameObject()).Subscribe(*this, [this, hits](engine::Collider2D* other) {
            if (other && other->gameObject().GetComponent<BladeLocator>()) --(this->*hits);
        });
    };
    countBlades(farBladeCollider.get(), &FencingFinger::farBladeHits);
    countBlades(midBladeCollider.get(), &FencingFinger::midBladeHits);
    countBlades(closeBladeCollider.get(), &FencingFinger::closeBladeHits);
    // The tip has a second pair of subscriptions for the hand itself. They set a flag that
    // CheckContacts reads later, so a contact made before the lunge still counts once the state is
    // Lunging.
    if (auto* far = farBladeCollider.get()) {
        engine::OnTriggerEnter2DAsObservable(far->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (other && other->gameObject().GetComponent<HandLocator>()) wounding = true;
        });
        engine::OnTriggerExit2DAsObservable(far->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (other && other->gameObject().GetComponent<HandLocator>()) wounding = false;
        });
    }
    // Runs last, so a driver can receive input only after the state and the contact subscriptions
    // are set up.
    InitFencer();
}

void FencingFinger::Update() { CheckContacts(); }

engine::Vector3 FencingFinger::PositionOf(const engine::Collider2D* c) { return c ? c->transform().position() : engine::Vector3(); }

// Each hand tests only its own move against the opponent, so both hands need otherFencer set for
// the rules to work both ways. Every branch leaves the state that triggered it, which makes an
// outcome fire once and not on each frame of contact.
void FencingFinger::CheckContacts() {
    auto* other = otherFencer.get();
    if (!other) return;
    // The clash.
    if (state == EFencerState::Lunging &&
        (other->state == EFencerState::Ready || other->state == EFencerState::Lunging || other->state == EFencerState::Recovery) && farBladeHits >= 1) {
        EnterRecovery();
        other->SpawnEffect(clashParticles, PositionOf(other->farBladeCollider.get()), true);
    }
    // The deflect.
    if (state == EFencerState::Switching && other->state == EFencerState::Lunging && farBladeHits + midBladeHits + closeBladeHits >= deflectThreshold) {
        other->Stagger();
        other->SpawnEffect(deflectParticles, PositionOf(midBladeCollider.get()), false);
    }
    // The wound.
    if (state == EFencerState::Lunging && wounding) {
        Disengage();
        other->Disengage();
        // Must follow Disengage, which sets Withdrawn. In the reverse order Hurt would be
        // overwritten at once and the blinking would stop after its first flash.
        other->ReceiveWound();
        other->SpawnEffect(hurtParticles, other->hurtBoxCollider ? other->hurtBoxCollider->position() : engine::Vector3(), true);
    }
}

// Does nothing without a prefab, and spawnedEffects then stays unchanged. With turned set, the
// copy's z angle faces away from this hand's opponent: a copy at (0, 0) with the opponent at (3,
// 0) gets atan2(0, 3) = 0, plus 180, so 180 degrees.
void FencingFinger::SpawnEffect(const std::shared_ptr<engine::Prefab>& effect, engine::Vector3 point, bool turned) {
    if (!effect) return;
    auto& copy = engine::Instantiate(*effect, particleContainer.get(), true);
    copy.transform().SetPosition(point);
    ++spawnedEffects;
    if (!turned) return;
    const auto o = otherFencer ? otherFencer->transform().position() : engine::Vector3();
    const auto p = copy.transform().position();
    const auto e = copy.transform().eulerAngles();
    copy.transform().SetEulerAngles({e.x, e.y, std::atan2(o.y - p.y, o.x - p.x) * 180.0f / std::numbers::pi_v<float> + 180.0f});
}

// Null for a guard without a transform or a value outside the enum; MoveToGuard then completes the
// switch at once.
engine::Transform* FencingFinger::GuardTransform(EPosition p) const {
    switch (p) {
        case EPosition::Low: return lowTransform.get();
        case EPosition::Mid: return midTransform.get();
        case EPosition::High: return highTransform.get();
    }
    return nullptr;
}

// Moves one guard at a time, so Low to High takes two calls with Mid between them. A step beyond
// High or Low returns before MoveToGuard and therefore does not cancel a running lunge either.
void FencingFinger::SwitchGuard(bool up) {
    EPosition target;
    if (position == EPosition::High) {
        if (up) return;
        target = EPosition::Mid;
    } else if (position == EPosition::Low) {
        if (!up) return;
        target = EPosition::Mid;
    } else {
        target = up ? EPosition::High : EPosition::Low;
    }
    MoveToGuard(target);
    FlickWrist(up);
}

void FencingFinger::MoveToGuard(EPosition target) {
    // Has to come before the Ready test: a lunge still inside its cancel window becomes Ready
    // here, and the same call can go on to switch guard.
    CancelLunge();
    if (state != EFencerState::Ready) return;
    // Set only once a switch is really accepted; FlickWrist consumes it, so a refused switch does
    // not flick the wrist.
    doWristRotation = true;
    if (auto* hurt = hurtBoxCollider.get()) hurt->gameObject().SetActive(false);
    state = EFencerState::Switching;
    auto* wrist = wristLocationTransform.get();
    auto* guard = GuardTransform(target);
    // The token is drawn when the closure is built. position changes only in this closure, so
    // during the switch the opponent still reads the old guard.
    auto done = [this, target, token = NewChain()] {
        if (token != chain_) return;
        state = EFencerState::Ready;
        position = target;
        if (auto* hurt = hurtBoxCollider.get()) hurt->gameObject().SetActive(true);
    };
    if (!wrist || !guard) {
        done();
        return;
    }
    tween::LocalMove(*wrist, guard->localPosition(), switchTime).SetEase(engine::Ease::InOutQuad).SetTarget(*wrist).OnComplete(*this, done);
}

// With the default times the flick lasts 0.01 + 0.03 + 0.01 = 0.05 seconds, the same as
// switchTime. It never touches the state and so carries no token.
void FencingFinger::FlickWrist(bool up) {
    if (!doWristRotation) return;
    doWristRotation = false;
    auto* pivot = wristPivotTransform.get();
    if (!pivot) return;
    tween::LocalRotateZ(*pivot, up ? -rotateWristOutAmount : rotateWristOutAmount, rotateWristOutTime)
        .SetEase(engine::Ease::OutQuad)
        .SetTarget(*pivot)
        .OnComplete(*this, [this] {
            RxTimerExtension::AttachRxTimer(*this, rotateWristHoldTime, [this] {
                if (auto* p = wristPivotTransform.get()) tween::LocalRotateZ(*p, 0.0f, rotateWristInTime).SetEase(engine::Ease::OutQuad).SetTarget(*p);
            });
        });
}

void FencingFinger::CancelLunge() {
    if (state != EFencerState::Lunging || !cancellable) return;
    // Voids the lunge's pending way back. Even if its hold timer were started later, the callback
    // would see an old token and leave the new state alone.
    NewChain();
    state = EFencerState::Ready;
    lungeHoldTimer.DisposableTimer.Dispose();
    if (auto* l = wristLungeTransform.get()) {
        tween::Kill(*l);
        tween::LocalMoveX(*l, 0.0f, lungeCancelInTime).SetEase(engine::Ease::OutQuad).SetTarget(*l);
    }
    if (auto* i = indexPivotTransform.get()) {
        tween::Kill(*i);
        tween::LocalRotateZ(*i, 0.0f, lungeCancelInTime).SetEase(engine::Ease::OutQuad).SetTarget(*i);
    }
}

void FencingFinger::Lunge() {
    if (state != EFencerState::Ready) return;
    cancellable = true;
    // By default the window is 0.05 seconds and the outward move 0.1, so a lunge can be called off
    // only during the first half of its thrust.
    RxTimerExtension::AttachRxTimer(*this, lungeCancelWindow, [this] { cancellable = false; });
    state = EFencerState::Lunging;
    const unsigned token = NewChain();
    // The finger tilts by guard difference: from Low (0) against High (2) it turns 15 * (0 - 2) =
    // -30 degrees, and not at all against an equal guard. Without an opponent the hand's own guard
    // is used, which gives 0.
    const int other = otherFencer ? static_cast<int>(otherFencer->position) : static_cast<int>(position);
    if (auto* i = indexPivotTransform.get())
        tween::LocalRotateZ(*i, targetingRotation * static_cast<float>(static_cast<int>(position) - other), lungeOutTime).SetEase(engine::Ease::OutQuad).SetTarget(*i);
    // The state stays Lunging through the hold and the pull back, so clash and wound tests still
    // apply then. By default Ready returns after 0.1 + 0.1 + 0.1 = 0.3 seconds.
    auto back = [this, token] {
        if (token != chain_) return;
        if (auto* i = indexPivotTransform.get()) tween::LocalRotateZ(*i, 0.0f, lungeInTime).SetEase(engine::Ease::OutQuad).SetTarget(*i);
        if (auto* l = wristLungeTransform.get())
            tween::LocalMoveX(*l, 0.0f, lungeInTime).SetEase(engine::Ease::OutQuad).SetTarget(*l).OnComplete(*this, [this, token] {
                if (token == chain_) state = EFencerState::Ready;
            });
        else
            state = EFencerState::Ready;
    };
    auto hold = [this, back] { lungeHoldTimer = RxTimerExtension::AttachRxTimer(*this, lungeHoldTime, back); };
    if (auto* l = wristLungeTransform.get())
        tween::LocalMoveX(*l, lungeDistance, lungeOutTime).SetEase(engine::Ease::OutQuad).SetTarget(*l).OnComplete(*this, hold);
    else
        hold();
}

// Pulls wrist and finger back from wherever they are, but sets no state and starts no chain;
// callers that move on to another state do both themselves.
void FencingFinger::RetractLunge(float time) {
    lungeHoldTimer.DisposableTimer.Dispose();
    cancellable = false;
    if (auto* l = wristLungeTransform.get()) {
        tween::Kill(*l);
        tween::LocalMoveX(*l, 0.0f, time).SetEase(engine::Ease::OutQuad).SetTarget(*l);
    }
    if (auto* i = indexPivotTransform.get()) {
        tween::Kill(*i);
        tween::LocalRotateZ(*i, 0.0f, time).SetEase(engine::Ease::OutQuad).SetTarget(*i);
    }
}

void FencingFinger::EnterRecovery() {
    RetractLunge(recoveryTime);
    state = EFencerState::Recovery;
    RxTimerExtension::AttachRxTimer(*this, recoveryTime, [this, token = NewChain()] {
        if (token == chain_) state = EFencerState::Ready;
    });
}

void FencingFinger::Stagger() {
    RetractLunge(recoveryTime);
    state = EFencerState::Staggered;
    SetHandColor(staggerColor);
    // The token is taken once, here; the copies of this closure passed through the tween and the
    // timer all carry the same number. The stagger lasts 0.1 + 0.5 + 0.1 = 0.7 seconds by default,
    // and the branch without a pivot waits equally long.
    auto end = [this, token = NewChain()] {
        if (token != chain_) return;
        state = EFencerState::Ready;
        SetHandColor(baseColor);
    };
    auto* pivot = wristPivotTransform.get();
    if (!pivot) {
        RxTimerExtension::AttachRxTimer(*this, staggerInOutTime * 2 + staggerTime, end);
        return;
    }
    tween::LocalRotateZ(*pivot, staggerRotation, staggerInOutTime).SetEase(engine::Ease::OutQuad).SetTarget(*pivot).OnComplete(*this, [this, end] {
        RxTimerExtension::AttachRxTimer(*this, staggerTime, [this, end] {
            if (auto* p = wristPivotTransform.get())
                tween::LocalRotateZ(*p, 0.0f, staggerInOutTime).SetEase(engine::Ease::OutQuad).SetTarget(*p).OnComplete(*this, end);
            else
                end();
        });
    });
}

// Falls back, waits, then lets Reengage bring the hand to Mid. With the defaults the hand is away
// for 0.05 + 1.0 + 0.05 = 1.1 seconds. Without a wrist or a target point only the wait is kept.
void FencingFinger::Disengage() {
    RetractLunge(recoveryTime);
    state = EFencerState::Withdrawn;
    auto* wrist = wristLocationTransform.get();
    auto* away = disengagePosition.get();
    auto hold = [this, token = NewChain()] {
        RxTimerExtension::AttachRxTimer(*this, disengageHoldTime, [this, token] {
            if (token == chain_) Reengage();
        });
    };
    if (!wrist || !away) {
        hold();
        return;
    }
    tween::LocalMove(*wrist, away->localPosition(), disengageInOutTime).SetEase(engine::Ease::OutQuad).SetTarget(*wrist).OnComplete(*this, hold);
}

void FencingFinger::Reengage() {
    // Reads the current token instead of drawing a new one, because this is the last leg of the
    // chain that Disengage began.
    const unsigned token = chain_;
    position = EPosition::Mid;
    auto* wrist = wristLocationTransform.get();
    auto* mid = midTransform.get();
    if (!wrist || !mid) {
        state = EFencerState::Ready;
        return;
    }
    tween::LocalMove(*wrist, mid->localPosition(), disengageInOutTime)
        .SetEase(engine::Ease::InOutQuad)
        .SetTarget(*wrist)
        .OnComplete(*this, [this, token] {
            if (token == chain_) state = EFencerState::Ready;
        });
}

// Starts no new chain on purpose of the state: the return scheduled by Disengage must stay valid,
// or the wounded hand would never become Ready. By default Hurt ends after 0.8 seconds, before
// that return. A repeated call while Hurt is ignored, so only one blink loop runs.
void FencingFinger::ReceiveWound() {
    if (state == EFencerState::Hurt) return;
    state = EFencerState::Hurt;
    RxTimerExtension::AttachRxTimer(*this, hurtTime, [this] {
        if (state == EFencerState::Hurt) state = EFencerState::Withdrawn;
    });
    FlickerHurt();
}

void FencingFinger::FlickerHurt() {
    if (!hurtFlickerOn) {
        SetHandColor(hurtColor);
        hurtFlickerOn = true;
        RxTimerExtension::AttachRxTimer(*this, hurtFlickerTime, [this] { FlickerHurt(); });
        return;
    }
    SetHandColor(baseColor);
    hurtFlickerOn = false;
    // Only this half of the blink tests the state, after the base colour is back, so the loop
    // cannot end on the hurt colour.
    if (state == EFencerState::Hurt) RxTimerExtension::AttachRxTimer(*this, hurtFlickerTime, [this] { FlickerHurt(); });
}

void FencingFinger::CutRunningMove() {
    // The chain that EnterGame or ExitGame starts leaves the running move's end undone: a switch
    // would keep its hurt box hidden, a lunge its finger out, for the rest of the duel.
    if (state == EFencerState::Switching)
        if (auto* hurt = hurtBoxCollider.get()) hurt->gameObject().SetActive(true);
    if (state == EFencerState::Lunging) RetractLunge(recoveryTime);
}

void FencingFinger::SetHandColor(const engine::Color& c) {
    for (auto& r : handRenderers)
        if (auto* renderer = r.get()) renderer->SetColor(c);
}

void FencingFinger::EnterGame() {
    // Reads the old state, so it has to run before the state is overwritten below.
    CutRunningMove();
    auto* wrist = wristLocationTransform.get();
    if (wrist && outOfGamePosition) wrist->SetLocalPosition(outOfGamePosition->localPosition());
    position = EPosition::Mid;
    // Withdrawn keeps the hand from accepting a switch or a lunge until it has reached Mid.
    state = EFencerState::Withdrawn;
    const unsigned token = NewChain();
    if (!wrist || !midTransform) {
        state = EFencerState::Ready;
        return;
    }
    tween::Kill(*wrist);
    tween::LocalMove(*wrist, midTransform->localPosition(), disengageInOutTime)
        .SetEase(engine::Ease::InOutQuad)
        .SetTarget(*wrist)
        .OnComplete(*this, [this, token] {
            if (token == chain_) state = EFencerState::Ready;
        });
}

void FencingFinger::ExitGame() {
    CutRunningMove();
    state = EFencerState::Withdrawn;
    // No token is kept, since nothing follows. The call only voids pending steps, such as a
    // Reengage timer that would otherwise bring the hand back after the duel has closed.
    NewChain();
    auto* wrist = wristLocationTransform.get();
    if (!wrist || !disengagePosition) return;
    tween::Kill(*wrist);
    tween::LocalMove(*wrist, disengagePosition->localPosition(), entryExitTweenTime).SetEase(engine::Ease::OutQuad).SetTarget(*wrist);
}

// ---------------------------------------------------------------- the two drivers

void AdamFencingFinger::InitFencer() {
    auto* input = inputController.get();
    if (!input) return;
    using IMove = Modules::InputSystem::Actor::Base::IInputMoveActor;
    using IActor = Modules::InputSystem::Actor::Base::IGameInputActor;
    // The cast goes through IInputMoveActor to name one definite path to IGameInputActor, as this
    // class inherits two input interfaces.
    input->RegisterCommand(static_cast<IActor*>(static_cast<IMove*>(this)));
    input->SwitchInputEnabled(true);
}

void AdamFencingFinger::OnPerformMove(engine::Vector2 move) {
    // Without this test a purely sideways move would be taken as a step down.
    if (move.y == 0.0f) return;
    SwitchGuard(move.y > 0.0f);
}

void AdamFencingFinger::OnStartPerformInteraction(bool pressed) {
    if (pressed) Lunge();
}

// Relies on the enum order Low < Mid < High. It takes one step per call, so from Low against High
// the first call only reaches Mid.
void TaylorFencingFinger::TrackOpponent() {
    auto* other = otherFencer.get();
    if (!other || other->position == position) return;
    SwitchGuard(static_cast<int>(other->position) > static_cast<int>(position));
}

// Against Low it steps up and against High down; against Mid each direction has an even chance. If
// the hand is already at that end, SwitchGuard leaves it there.
void TaylorFencingFinger::StepAwayFromOpponent() {
    auto* other = otherFencer.get();
    if (!other) return;
    switch (other->position) {
        case EPosition::Low: SwitchGuard(true); return;
        case EPosition::High: SwitchGuard(false); return;
        case EPosition::Mid: SwitchGuard(engine::Random::value() < 0.5f); return;
    }
    throw std::out_of_range("position: " + std::to_string(static_cast<int>(other->position)));
}

void TaylorFencingFinger::Attack() {
    StepAwayFromOpponent();
    // switchTime is added so that the guard change can finish first, as Lunge is ignored unless
    // the hand is Ready. The defaults give a delay of 0.15 to 0.65 seconds.
    attackTimer = RxTimerExtension::AttachRxTimer(*this, switchTime + MorvLib::Types::MinMaxExtensions::RandomInRange(attackDelayRange), [this] { Lunge(); });
}

void TaylorFencingFinger::Wander() {
    // Dropping the pending step keeps a second call from running two loops side by side. The loop
    // has no end condition of its own and goes on while the hand is away, when SwitchGuard has no
    // effect.
    wanderTimer.DisposableTimer.Dispose();
    if (engine::Random::value() < wanderTrackChance)
        TrackOpponent();
    else
        StepAwayFromOpponent();
    wanderTimer = RxTimerExtension::AttachRxTimer(*this, switchTime + MorvLib::Types::MinMaxExtensions::RandomInRange(wanderDelayRange), [this] { Wander(); });
}

// ---------------------------------------------------------------- the duel's opening and closing

void FencingGameController::Start() {
    WaitInOfficeContainer::StartingModel()->LevelState.Subscribe(*this, [this](ELevelState s) { OnLevelStateChanged(s); });
}

void FencingGameController::OnLevelStateChanged(ELevelState levelState) {
    const int v = static_cast<int>(levelState);
    // Checked before the switch, which has no default case, so an unknown value throws instead of
    // being passed over.
    if (v < 0 || v > 5) throw std::out_of_range("levelState: " + std::to_string(v));
    switch (levelState) {
        // These states leave the duel as it is, even when it is open.
        case ELevelState::AdamComputer:
        case ELevelState::ChairGame:
        case ELevelState::Rooftop: return;
        case ELevelState::Main:
        case ELevelState::TaylorComputer:
            // Keeps ExitGame from sliding the hands when no duel is open.
            if (!playing) return;
            playing = false;
            if (auto* a = adamFinger.get()) a->ExitGame();
            if (auto* t = taylorFinger.get()) t->ExitGame();
            return;
        case ELevelState::Fencing:
            playing = true;
            if (auto* a = adamFinger.get()) a->EnterGame();
            if (auto* t = taylorFinger.get()) t->EnterGame();
            return;
    }
}

}  // namespace Codes::Levels::L067::Container::ViewController
