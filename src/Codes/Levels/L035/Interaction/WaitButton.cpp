#include "Codes/Levels/L035/Interaction/WaitButton.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L035::Interaction {

namespace tween = engine::tween;

void WaitButton::OnInitialize() {
    if (auto* body = buttonBody.get()) buttonBodyRestPosition = body->localPosition();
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
        if (rapidClickCount >= maxRapidClickCount) rapidClickCount = 0;
    } else {
        rapidClickCount = 0;
    }
    engine::Log::Info(engine::Format("{0} : {1}", timeSinceLastClick, rapidClickCount));
    timeSinceLastClick = 0.0f;
    auto* body = buttonBody.get();
    if (!body) {
        ReleaseButton();
        return;
    }
    tween::LocalMove(*body, {0, 0, 0}, kPressTime);
    tween::LocalMove(*body, buttonBodyRestPosition, kPressTime).SetDelay(kPressTime).OnComplete(*this, [this] { ReleaseButton(); });
}

}  // namespace Codes::Levels::L035::Interaction
