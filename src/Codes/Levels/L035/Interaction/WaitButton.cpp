/*
 * Accepts one press at a time and sorts it as quick or slow by a clock that Update grows and each
 * accepted press sets back to 0. The end of the cap's way back, or a timer of the same length,
 * opens the button again.
 */
#include "Codes/Levels/L035/Interaction/WaitButton.h"

#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L035::Interaction {

namespace tween = engine::tween;

void WaitButton::OnInitialize() {
    // Read before a press moves the cap, because the way back aims at this stored place.
    if (auto* body = buttonBody.get())
        buttonBodyRestPosition = body->localPosition();
    else
        WarnNoBody();
}

void WaitButton::WarnNoBody() {
    if (warnedNoBody_) return;
    warnedNoBody_ = true;
    engine::Log::Warning("WaitButton: " + gameObject().name() + " has no button body; a press moves no cap (it still holds the press for " +
                         engine::ToText(2 * kPressTime) + " s)");
}

void WaitButton::Update() { timeSinceLastClick += engine::Time::deltaTime(); }

void WaitButton::InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    ClickWaitButton();
}

void WaitButton::ClickWaitButton() {
    if (isPressing) return;
    isPressing = true;
    if (timeSinceLastClick < rapidClickInterval) {
        ++rapidClickCount;
        // With a limit of 10 the count goes 8, 9, 0, so 10 is never logged.
        if (rapidClickCount >= maxRapidClickCount) rapidClickCount = 0;
    } else {
        rapidClickCount = 0;
    }
    // Logged before the reset, so the line shows the gap that was just judged.
    engine::Log::Info(engine::Format("{0} : {1}", timeSinceLastClick, rapidClickCount));
    timeSinceLastClick = 0.0f;
    auto* body = buttonBody.get();
    if (!body) {
        // No cap to move: the press still lasts as long as the cap's way in and out.
        WarnNoBody();
        tween::DelayedCall(2 * kPressTime, [this] { ReleaseButton(); }).SetTarget(*this);
        return;
    }
    tween::LocalMove(*body, {0, 0, 0}, kPressTime);
    tween::LocalMove(*body, buttonBodyRestPosition, kPressTime).SetDelay(kPressTime).OnComplete(*this, [this] { ReleaseButton(); });
}

}  // namespace Codes::Levels::L035::Interaction
