/*
 * Runs what reacts around the two faces: a meter that turns quick filter changes into a face
 * dance, a hand that turns the filter back when the call ends, and an area that rewards a steady
 * hold. The first two meet in the model's CurrentFilter, which the hand changes by command and the
 * meter subscribes to. The meter starts a dance by command and learns of its end by event, which
 * can arrive while the start is still being sent. The area shares no state with the other two.
 */
#include "Codes/Levels/L104/Container/ViewController/CallScreenControllers.h"

#include <algorithm>

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/L104/CeremonyInvitationMainActorController.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/timer/Timer.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L104::Container::ViewController {

using MorvLib::Core::Logger::D;
namespace tween = engine::tween;

namespace {

void SetAlpha(engine::SpriteRenderer& r, float alpha) {
    engine::Color c = r.color();
    c.a = alpha;
    r.SetColor(c);
}

}  // namespace

// ---- ClickCountController

void ClickCountController::Start() {
    Send<FlowMachine::SubscribeFlowEventCommand>(this);
    if (auto* model = Model()) model->CurrentFilter.Subscribe(*this, [this](EFilterType f) { OnFilterChanged(f); });
    MorvLib::MVCContainer::Listen<Event::NotifyEndFaceDanceEventArgs>(*this, [this] { OnEndFaceDance(); });
}

void ClickCountController::Update() { Drain(engine::Time::deltaTime()); }

void ClickCountController::SetRemap(float value) {
    if (auto* l = light.get())
        if (auto m = l->material()) m->SetFloat(kSpeedLineRemap, value);
}

// At the default rates one change a second merely balances the drain, while two a second gain
// about 0.05 each and fill the meter at about the 19th. During a dance the early return also
// leaves the glow's alpha to the tweens of StartFaceDance, which this step would overwrite every
// frame.
void ClickCountController::Drain(float deltaTime) {
    if (isFaceDanceStarted) return;
    clickValue = std::max(0.0f, clickValue - autoDecrease * deltaTime);
    const float shown = std::clamp(clickValue, 0.0f, 1.0f);
    if (auto* l = light.get()) SetAlpha(*l, shown);
    SetRemap(0.33f + 0.67f * shown);
}

void ClickCountController::OnFilterChanged(EFilterType) {
    if (isFaceDanceStarted || isCallConnected) return;
    clickValue += clickIncrease;
    if (clickValue < 1.0f) return;
    clickValue = 1.0f;
    StartFaceDance();
}

void ClickCountController::StartFaceDance() {
    // Raised before the send: a refused dance lowers it again inside the send, and raising it
    // afterwards would freeze the meter with no end event left to come.
    isFaceDanceStarted = true;
    Send<Command::StartFaceDanceCommand>();
    // A dance refused on bad data has already ended (and hidden the backdrop) within the send.
    if (!isFaceDanceStarted) return;
    for (auto* r : {bg.get(), bgLight.get()}) {
        if (!r) continue;
        // The fade-out of an earlier dance lasts 0.5 s and may still be running; left alive, it
        // would pull the alpha back to 0.
        tween::Kill(*r);
        tween::Fade(*r, 1.0f, 0.0f);
    }
    SetRemap(1.0f);
    if (auto* l = light.get()) {
        tween::Kill(*l);
        tween::Fade(*l, 1.0f, 0.0f);
        tween::Fade(*l, 0.0f, 0.5f).SetDelay(0.1f);
    }
    clickValue = 0.0f;
}

void ClickCountController::OnEndFaceDance() {
    D::Info("End and hide bg light");
    HideBackgroundLight();
}

void ClickCountController::HideBackgroundLight() {
    for (auto* r : {bg.get(), bgLight.get()}) {
        if (!r) continue;
        tween::Kill(*r);
        tween::Fade(*r, 0.0f, 0.5f);
    }
    clickValue = 0.0f;
    isFaceDanceStarted = false;
}

// ---- VickeyHandController

void VickeyHandController::Start() {
    originLocalPosition = transform().localPosition();
    Send<FlowMachine::SubscribeFlowEventCommand>(this);
}

void VickeyHandController::OnEndEnter() {
    auto* model = Model();
    if (!model) return;
    const EFilterType filter = model->CurrentFilter.Value();
    // Nothing to turn back: the hand stays where it is, and PressFilterButton, which schedules the
    // achievement, is not reached.
    if (filter == EFilterType::Normal) return;
    // Anime (1) gives 4 - 1 = 3 presses, through Swap and Realistic to Normal.
    pressCount = kFilterTypeCount - static_cast<int>(filter);
    auto* button = targetButton.get();
    if (!button) return;
    tween::Move(transform(), button->position(), moveDuration).SetEase(engine::Ease::InOutCubic).OnComplete(*this, [this] { PressFilterButton(); });
}

// Schedules the whole series at once through delays. Three presses of 0.2 s start at 0, 0.2 and
// 0.4 s, change the filter at 0.1, 0.3 and 0.5 s, and let the hand leave at 0.6 s.
void VickeyHandController::PressFilterButton() {
    const float d = clickDuration;
    auto* f = finger.get();
    auto* button = targetButton.get();
    for (int i = 0; i < pressCount; ++i) {
        const float at = d * static_cast<float>(i);
        if (f) {
            tween::LocalRotate(*f, {0, 0, clickRotate}, d / 2).SetDelay(at).OnComplete(*this, [this] { Send<Command::ChangeFilterCommand>(); });
            tween::LocalRotate(*f, {0, 0, 0}, d / 2).SetDelay(at + d / 2);
        } else {
            // Without a finger to turn, a timer sends the command at the same moment, so the
            // filter still advances.
            engine::AttachTimer(*this, at + d / 2, [this] { Send<Command::ChangeFilterCommand>(); });
        }
        if (button) {
            tween::Scale(*button, 0.85f, d / 2).SetDelay(at);
            tween::Scale(*button, 1.0f, d / 2).SetDelay(at + d / 2).SetEase(engine::Ease::OutBack);
        }
    }
    const float total = d * static_cast<float>(pressCount);
    tween::LocalMove(transform(), originLocalPosition, moveDuration).SetDelay(total).SetEase(engine::Ease::InOutCubic);
    engine::AttachTimer(gameObject(), total, [] { Kit::UnlockAchievement("L104_A0", {.logFirst = true}); });
}

// ---- CatEarTrigger

bool CatEarTrigger::IsPlayerHand(engine::Collider2D& other) const {
    return other.gameObject().GetComponent<CeremonyInvitationMainActorController>() != nullptr;
}

void CatEarTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    if (isUnlocked || !IsPlayerHand(other)) return;
    isInTrigger = true;
    D::Info("Is in cat ear trigger");
}

void CatEarTrigger::OnTriggerExit2D(engine::Collider2D& other) {
    if (isUnlocked || !IsPlayerHand(other)) return;
    isInTrigger = false;
    D::Info("Is  NOT in cat ear trigger");
}

void CatEarTrigger::Update() { Hold(engine::Time::deltaTime()); }

// One step outside the area or outside the named state sets the timer back to 0, so 0.9 s already
// held counts for nothing. When only the animation changed, isInTrigger stays set and counting
// resumes without the hand having to enter again.
void CatEarTrigger::Hold(float deltaTime) {
    if (isUnlocked) return;
    auto* a = adsAnimator.get();
    if (isInTrigger && a && a->GetCurrentAnimatorStateInfo(0).IsName(adsIdleStateName)) {
        holdTimer += deltaTime;
        if (holdTimer >= holdDuration) {
            isUnlocked = true;
            Kit::UnlockAchievement("L104_A1", {.logFirst = true});
        }
        return;
    }
    holdTimer = 0.0f;
}

}  // namespace Codes::Levels::L104::Container::ViewController
