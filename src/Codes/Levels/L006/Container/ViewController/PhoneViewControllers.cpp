/*
 * Implements the small views that animate the phone's pages and react to the hand. Events start
 * the battle-end animation, hide the coin and press the reflected finger, while frame updates move
 * the eye, the reflected hand and the wiping point. The coin runs as a loop of tweens and timers,
 * where each completion schedules the next flight. The smudge combines both kinds of input: press
 * and movement events control the stroke and its sound, and the frame update draws, measures the
 * erased share and finishes the cleaning.
 */
#include "Codes/Levels/L006/Container/ViewController/PhoneViewControllers.h"

#include <algorithm>
#include <cmath>

#include "Codes/Levels/L006/Container/ViewController/MobileGameSoundController.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/timer/Timer.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L006::Container::ViewController {

using MorvLib::Core::Logger::D;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
namespace tween = engine::tween;

// ---- battle end

void EndBattleAnimationController::Start() {
    animator_ = gameObject().GetComponent<engine::Animator>();
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyEndBattleAnimationEventArgs>::Create(this, [this](auto, const auto&) {
            // The animator is taken from this same object at the start; without one the event is
            // only logged.
            if (auto* a = animator_.get()) a->SetTrigger("Battle");
            D::Log("received end battle notification");
        }));
}

// ---- the flying coin

void CoinSpawnController::Start() {
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyEndBattleAnimationEventArgs>::Create(this, [this](auto, const auto&) { OnEndBattle(); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyGetFlyingCoinEventArgs>::Create(this, [this](auto, const auto&) { HideCoin(); }));
    Spawn();
    if (auto* c = coin.get()) coinAnimator_ = c->gameObject().GetComponent<engine::Animator>();
}

void CoinSpawnController::Spawn() {
    auto* c = coin.get();
    if (!c) return;
    c->gameObject().SetActive(true);
    // Both ends are local to the coin's parent. The 30 units across take 4 to 6 s by default, so a
    // flight averages 5 to 7.5 units per second horizontally.
    startLocalPosition_ = engine::Vector3(0, engine::Random::Range(-3.0f, 3.0f), 0);
    endLocalPosition_ = engine::Vector3(30, engine::Random::Range(-3.0f, 3.0f), 0);
    c->SetLocalPosition(startLocalPosition_);
    const float time = engine::Random::Range(moveTimeMin, moveTimeMax);
    // The tween belongs to the coin, not to this component, so the callback holds a Ref and checks
    // it in case the spawner is gone by then.
    engine::Ref<CoinSpawnController> self(this);
    tween::LocalMove(*c, endLocalPosition_, time).OnComplete([self] {
        if (self) self->OnFlightComplete();
    });
}

void CoinSpawnController::OnFlightComplete() {
    // After the battle's end a completed flight must not schedule another one.
    if (battleEnded_) return;
    engine::AttachTimer(*this, spawnTimeInterval, [this] { Spawn(); });
}

void CoinSpawnController::HideCoin() {
    D::Log("hide");
    if (auto* a = coinAnimator_.get()) a->SetBool("Hide", true);
    // The collider stays off while the coin hides, so the same coin cannot be hit again in that
    // time.
    if (auto* col = collider.get()) col->SetEnabled(false);
    if (auto* c = coin.get()) tween::Kill(*c);
    // With the default interval the next flight starts 5 s after the tap: 2 s here, then 3 s set
    // by OnHideComplete.
    engine::AttachTimer(*this, 2.0f, [this] { OnHideComplete(); });
}

void CoinSpawnController::OnHideComplete() {
    D::Log("hide complete");
    // Takes back what HideCoin set, so Spawn only has to activate the coin, place it and move it.
    if (auto* a = coinAnimator_.get()) a->SetBool("Hide", false);
    if (auto* col = collider.get()) col->SetEnabled(true);
    if (auto* c = coin.get()) {
        tween::Kill(*c);
        c->gameObject().SetActive(false);
    }
    engine::AttachTimer(*this, spawnTimeInterval, [this] { Spawn(); });
}

void CoinSpawnController::OnEndBattle() {
    // Set before the coin is checked, so BattleEnded is true even when no coin is assigned.
    battleEnded_ = true;
    auto* c = coin.get();
    if (!c) return;
    tween::Kill(*c);
    const engine::Vector3 p = c->localPosition();
    engine::Ref<CoinSpawnController> self(this);
    // Leaves from wherever the flight was stopped: a coin at local y 1.5 rises to 21.5 in 2 s,
    // keeping its x and z.
    tween::LocalMove(*c, engine::Vector3(p.x, p.y + 20, p.z), 2.0f).OnComplete([self] {
        if (!self) return;
        self->gameObject().SetActive(false);
        D::Log("move coin out of screen");
    });
}

// ---- the eye

engine::Vector3 EyeMovementController::EyePosition(float h, float v, const MorvLib::Types::MinMaxFloat& rx,
                                                   const MorvLib::Types::MinMaxFloat& ry) {
    // The ranges may be given in reverse order. The interpolation keeps their direction, but
    // std::clamp needs its lower bound first, hence lo and hi.
    const float x0 = rx.Min, x1 = rx.Max, y0 = ry.Min, y1 = ry.Max;
    const float lo = std::min(x0, x1), hi = std::max(x0, x1);
    const float x = std::clamp(x0 + h * (x1 - x0), lo, hi);
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    const float a = (x1 - x0) / 2, b = (y1 - y0) / 2;
    // A zero-width ellipse has no height away from its centre line; rounding at the ends may
    // push the radicand just below zero.
    float d = 0;
    // d is half the ellipse's height at x. For ranges -2..2 and -1..1 with h = 0.75, x is 1 and d
    // is sqrt(1 - 1/4), about 0.87. With v = 0, y starts at 1 and is pulled down to 0.87. A zero
    // width skips the division, leaving d at 0 and y at the centre.
    if (a != 0) d = std::fabs(std::sqrt(std::max(0.0f, b * b - b * b * (x - cx) * (x - cx) / (a * a))));
    // The vertical ratio runs downwards: v = 0 gives the range's Max and v = 1 its Min.
    float y = y1 - v * (y1 - y0);
    if (y <= cy - d)
        y = cy - d;
    else if (y >= cy + d)
        y = cy + d;
    return {x, y, 0};
}

void EyeMovementController::Update() {
    auto* m = Model();
    if (!m) return;
    transform().SetLocalPosition(EyePosition(m->screenHorizontalRatio, m->screenVerticalRatio, eyePositionRangeX, eyePositionRangeY));
}

// ---- the smudge

void EraseSmudgeController::Start() {
    soundController_ = engine::FindObjectOfType<MobileGameSoundController>();
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyPressReflectionFingerEventArgs>::Create(
                   this, [this](auto, const Event::NotifyPressReflectionFingerEventArgs& a) { OnPressReflectionFinger(a.isPressed); }));
    isScratchVisible_.Subscribe(*this, [this](bool visible) {
        if (auto* s = scratchManager.get()) s->gameObject().SetActive(visible);
    });
    if (auto* m = Model()) m->isHandMoving.Subscribe(*this, [this](bool moving) { OnHandMovingChanged(moving); });
}

bool EraseSmudgeController::BlackScreenClosed() const {
    // A missing page counts as closed, so nothing is wiped without one. Any status other than
    // Close counts as open.
    const auto* page = blackScreenPage.get();
    return !page || page->PageActiveStatus == Common::AppModule::EPageActiveStatus::Close;
}

float EraseSmudgeController::EraseProgress() const {
    auto* s = scratchManager.get();
    auto* p = s ? s->EraseProgress() : nullptr;
    return p ? p->GetProgress() : 0.0f;
}

void EraseSmudgeController::UpdateErase() {
    // After cleaning, no more drawing or measuring takes place, which also keeps CompleteCleaning
    // from running again.
    if (isCleaned_) return;
    if (BlackScreenClosed()) {
        isScratchVisible_.SetValue(false);
        return;
    }
    isScratchVisible_.SetValue(true);
    auto* s = scratchManager.get();
    if (s && interactionPoint) s->DrawAtWorldPosition(interactionPoint->position());
    // The progress object is tested separately because EraseProgress returns 0 without one, which
    // a limit of 0 would accept as finished.
    if (s && s->EraseProgress() && EraseProgress() >= cleanProcessLimit) CompleteCleaning();
}

void EraseSmudgeController::CompleteCleaning() {
    isCleaned_ = true;
    if (auto* s = scratchManager.get()) s->FulfillScratch();
    UnlockAchievement("L006_A2", kUnlockRule);
}

void EraseSmudgeController::OnPressReflectionFinger(bool isPressed) {
    if (BlackScreenClosed()) {
        if (auto* s = soundController_.get()) s->StopEraseSmudgeSound();
        isEraseSoundOn_ = false;
        return;
    }
    isFingerPressed_ = isPressed;
    if (isPressed) {
        if (auto* s = scratchManager.get(); s && interactionPoint) s->StartDrawAtWorldPosition(interactionPoint->position());
        // The flag keeps a repeated press from starting the sound again while it is already on.
        if (!isEraseSoundOn_) {
            if (auto* s = soundController_.get()) s->PlayEraseSmudgeSound();
            isEraseSoundOn_ = true;
        }
    } else {
        if (auto* s = scratchManager.get()) s->ReleaseDraw();
        if (auto* s = soundController_.get()) s->StopEraseSmudgeSound();
        isEraseSoundOn_ = false;
    }
}

void EraseSmudgeController::OnHandMovingChanged(bool moving) {
    if (BlackScreenClosed()) {
        isEraseSoundOn_ = false;
        return;
    }
    if (moving) {
        if (isFingerPressed_ && !isEraseSoundOn_)
            if (auto* s = soundController_.get()) s->PlayEraseSmudgeSound();
    } else {
        if (auto* s = soundController_.get()) s->StopEraseSmudgeSound();
        // Clearing the flag lets the sound start again when the hand moves on with the finger
        // still pressed.
        isEraseSoundOn_ = false;
    }
}

// ---- the reflection

void ReflectionHandController::Start() {
    if (auto* f = indexFinger.get()) fingerRestRotation_ = f->eulerAngles();
    // Pressing turns the finger by 7 degrees about z: a rest angle of 30 becomes 23.
    fingerPressedRotation_ = fingerRestRotation_ - engine::Vector3(0, 0, 7);
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyPressReflectionFingerEventArgs>::Create(
                   this, [this](auto, const Event::NotifyPressReflectionFingerEventArgs& a) { OnPressReflectionFinger(a.isPressed); }));
}

void ReflectionHandController::FollowMainHand() {
    auto* hand = mainHand.get();
    if (!hand) return;
    const engine::Vector3 p = hand->position();
    // The differences are subtracted: a hand at (5, 2) with differences 1 and 3 puts the
    // reflection at (4, -1). Its z is fixed at 0, whatever the hand's z.
    transform().SetPosition({p.x - reflectHandDifferenceX, p.y - reflectHandDifferenceY, 0});
}

void ReflectionHandController::OnPressReflectionFinger(bool isPressed) {
    // The shortest way matters where the angle crosses zero: from 3 to -4 degrees the finger turns
    // by 7, not by 353.
    if (auto* f = indexFinger.get())
        tween::LocalRotate(*f, isPressed ? fingerPressedRotation_ : fingerRestRotation_, 0.1f, engine::RotateMode::Shortest);
}

}  // namespace Codes::Levels::L006::Container::ViewController
