/*
 * Turns camera flips and 2D trigger contacts into the picture's flip and three hidden moments.
 * Contact handlers only keep flags, log or switch the pumpkin's shaking; the decisions fall
 * elsewhere: in the camera subscription for the pumpkin, in the flow's End event for Johnny and in
 * the per-frame Tick for Santa Claus. All four controllers depend on the shared IsFrontCamera
 * property, and the pumpkin moment also sends the commands that tell the rest of the level when it
 * begins and ends.
 */
#include "Codes/Levels/L049/Container/ViewController/VideoCallControllers.h"

#include <algorithm>

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/L049/WaitForVideoCallMainActorController.h"
#include "MorvLib/Core/Logger/D.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L049::Container::ViewController {

namespace tween = engine::tween;
using TesskUtil::Core::FluentExt::RxTimerExtension;

namespace {
template <class TMarker>
bool L049Carries(engine::Collider2D* other) {
    // A null collider carries no marker, so the contact handlers can pass on what they get
    // unchecked.
    return other && other->gameObject().GetComponent<TMarker>() != nullptr;
}
void L049Show(engine::SpriteRenderer* r, bool on) {
    if (r) r->gameObject().SetActive(on);
}
// Contacts of the area on the component's own object, for the component's lifetime.
template <class T>
void L049WatchContacts(T& self) {
    // T must offer accessible OnContactBegin and OnContactEnd. The handlers hold self by
    // reference, so they rely on the subscription being tied to the component passed to Subscribe.
    auto& area = self.gameObject();
    engine::OnTriggerEnter2DAsObservable(area).Subscribe(self, [&self](engine::Collider2D* other) { self.OnContactBegin(other); });
    engine::OnTriggerExit2DAsObservable(area).Subscribe(self, [&self](engine::Collider2D* other) { self.OnContactEnd(other); });
}
using MainActor = WaitForVideoCallMainActorController;
}  // namespace

// ---- the picture

void FlipScreenController::Start() {
    if (auto* m = Model()) m->IsFrontCamera.Subscribe(*this, [this](bool front) { FlipScreen(front); });
}

void FlipScreenController::FlipScreen(bool isFrontCamera) {
    auto& t = transform();
    // With the default 0.2 s, the squeeze takes about 0.033 s, the small size holds until about
    // 0.167 s, and the growth ends together with the turn at 0.2 s.
    const float edge = flipDuration / 6.0f;
    tween::Scale(t, flipSize, edge).SetEase(engine::Ease::InOutCubic);
    tween::Scale(t, 1.0f, edge).SetDelay(flipDuration * 5.0f / 6.0f).SetEase(engine::Ease::InOutCubic);
    tween::LocalRotate(t, isFrontCamera ? engine::Vector3(0, 0, 0) : engine::Vector3(0, 180, 0), flipDuration);
}

// ---- the pumpkin

void PumpkinTrigger::Start() {
    L049WatchContacts(*this);
    if (auto* m = Model()) m->IsFrontCamera.Subscribe(*this, [this](bool front) { OnCameraFlipped(front); });
}

float PumpkinTrigger::TargetAlpha(int count) const {
    // A run of one flip would make the divisor below zero.
    if (fastFlipCount <= 1) return 0.0f;
    // With fastFlipCount 5, counts 0 to 4 give 1, 0.75, 0.5, 0.25 and 0; count 5 gives -0.25,
    // which the clamp raises to 0.
    const float alpha = static_cast<float>(fastFlipCount - count - 1) / static_cast<float>(fastFlipCount - 1);
    return std::clamp(alpha, 0.0f, 1.0f);
}

void PumpkinTrigger::OnContactBegin(engine::Collider2D* other) {
    if (isTriggered) return;
    if (L049Carries<MainActor>(other)) {
        isPhoneInside = true;
        MorvLib::Core::Logger::D::Log("Is in pumpkin trigger");
    }
    // Tested apart from the phone's own contact: the screen area governs the shaking, the main
    // actor governs whether flips count.
    if (L049Carries<Gameplay::PhoneScreenDetector>(other)) {
        MorvLib::Core::Logger::D::Log("Pumpkin is in screen");
        if (auto* a = animator.get()) a->SetBool("IsShaking", false);
    }
}

void PumpkinTrigger::OnContactEnd(engine::Collider2D* other) {
    if (isTriggered) return;
    if (L049Carries<MainActor>(other)) {
        isPhoneInside = false;
        MorvLib::Core::Logger::D::Log("Is  NOT in pumpkin trigger");
    }
    if (L049Carries<Gameplay::PhoneScreenDetector>(other)) {
        MorvLib::Core::Logger::D::Log("Pumpkin is NOT in screen");
        if (auto* a = animator.get()) a->SetBool("IsShaking", true);
    }
}

void PumpkinTrigger::OnCameraFlipped(bool isFrontCamera) {
    // The subscription's first call brings the current camera, not a flip; it isn't counted as
    // long as the phone hasn't entered the area yet.
    if (isTriggered || !isPhoneInside) return;
    isCountingFlips = true;
    ++fastFlipCounter;
    timeSinceLastFlip = 0.0f;
    // The count may pass the goal while waiting for the front camera. With a goal of 5, a run
    // begun on the back camera ends at flip 5, one begun on the front camera at flip 6.
    if (fastFlipCounter >= fastFlipCount && isFrontCamera) ShowPumpkinHead();
}

void PumpkinTrigger::FadePumpkin(float alpha) {
    for (auto* r : {pumpkin.get(), pumpkinBg.get()}) {
        if (!r) continue;
        // Tick asks for a new fade every frame of a run, so the running one is ended first;
        // otherwise fades with different targets would pull at the same sprite.
        tween::Kill(*r);
        tween::Fade(*r, alpha, kFadeTime);
    }
}

void PumpkinTrigger::Tick(float deltaTime) {
    if (isTriggered || !isCountingFlips) return;
    timeSinceLastFlip += deltaTime;
    // OnCameraFlipped sets this time back to zero, so it measures the pause since the last flip,
    // not the length of the run.
    if (timeSinceLastFlip >= flipIntervalMax) {
        isCountingFlips = false;
        fastFlipCounter = 0;
        timeSinceLastFlip = 0.0f;
        FadePumpkin(1.0f);
    }
    FadePumpkin(TargetAlpha(fastFlipCounter));
}

void PumpkinTrigger::ShowPumpkinHead() {
    Send<Command::ShowPumpkinHeadCommand>();
    // From here on contacts, flips and Tick are ignored, so the moment can't start twice and no
    // later pause fades the pumpkin back in.
    isTriggered = true;
    L049Show(spookyBg.get(), true);
    L049Show(bgBehindPhone.get(), true);
    L049Show(speedLine.get(), true);
    L049Show(pumpkinAdamHead.get(), true);
    RxTimerExtension::AttachRxTimer(*this, showDuration, [this] { StartFlash(); });
}

void PumpkinTrigger::StartFlash() {
    L049Show(blackOverlay.get(), true);
    // The steps are chained, each timer appended to the one before: off at 0.1 s, on at 0.2 s, end
    // at 0.3 s. With the default showDuration the whole moment lasts about 1.3 s.
    auto off = RxTimerExtension::AttachRxTimer(*this, kFlashStep, [this] { L049Show(blackOverlay.get(), false); });
    auto on = RxTimerExtension::AppendTimer(off, kFlashStep, [this] { L049Show(blackOverlay.get(), true); });
    RxTimerExtension::AppendTimer(on, kFlashStep, [this] { EndMoment(); });
}

void PumpkinTrigger::EndMoment() {
    L049Show(blackOverlay.get(), false);
    L049Show(spookyBg.get(), false);
    L049Show(bgBehindPhone.get(), false);
    L049Show(speedLine.get(), false);
    SendWhileLive(Command::HidePumpkinHeadCommand());
    UnlockAchievement("L049_A1");
}

// ---- Johnny

void JohnnyTrigger::Start() {
    L049WatchContacts(*this);
    Send<FlowMachine::SubscribeFlowEventCommand>(this);
}

void JohnnyTrigger::OnContactBegin(engine::Collider2D* other) {
    if (!L049Carries<MainActor>(other)) return;
    isPhoneInside = true;
    MorvLib::Core::Logger::D::Log("Is in Johnny trigger");
}

void JohnnyTrigger::OnContactEnd(engine::Collider2D* other) {
    if (!L049Carries<MainActor>(other)) return;
    isPhoneInside = false;
    MorvLib::Core::Logger::D::Log("Is NOT in Johnny trigger");
}

void JohnnyTrigger::OnEndEnter() {
    auto* m = Model();
    // Place and camera are read once, as End is entered; moving in or flipping afterwards doesn't
    // count.
    if (!isPhoneInside || !m || m->IsFrontCamera.Value()) return;
    if (auto* spine = johnnySpine.get()) spine->ForcePlayAnimation("Wave", 1, true, false, true);
    UnlockAchievement("L049_A0");
}

// ---- Santa Claus

void SantaClausController::Start() { L049WatchContacts(*this); }

void SantaClausController::OnContactBegin(engine::Collider2D* other) {
    if (isUnlocked) return;
    // The two areas are tested independently because their contacts may come in either order; Tick
    // needs both flags at once.
    if (L049Carries<Gameplay::PhoneScreenDetector>(other)) isInPhoneScreen = true;
    if (L049Carries<Gameplay::WindowAreaDetector>(other)) isInWindowArea = true;
}

void SantaClausController::OnContactEnd(engine::Collider2D* other) {
    if (isUnlocked) return;
    if (L049Carries<Gameplay::PhoneScreenDetector>(other)) isInPhoneScreen = false;
    if (L049Carries<Gameplay::WindowAreaDetector>(other)) isInWindowArea = false;
}

void SantaClausController::Tick(float deltaTime) {
    if (isUnlocked) return;
    auto* m = Model();
    if (isInPhoneScreen && isInWindowArea && m && !m->IsFrontCamera.Value()) {
        heldTime += deltaTime;
        if (heldTime >= holdTime) {
            isUnlocked = true;
            UnlockAchievement("L049_A2");
        }
    } else {
        // Any frame that misses a condition discards the time gathered: 0.4 s held, a flip to the
        // front and 0.2 s more doesn't reach the default 0.5 s.
        heldTime = 0.0f;
    }
}

}  // namespace Codes::Levels::L049::Container::ViewController
