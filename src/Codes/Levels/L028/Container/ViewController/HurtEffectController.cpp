/*
 * Shakes its object and flashes a red overlay when a hurt event arrives. Start stores the rest
 * position, then subscribes. ShowHurtEffect cancels running tweens, starts the shake and, for a
 * hit on Adam, queues Flash twice.
 */
#include "Codes/Levels/L028/Container/ViewController/HurtEffectController.h"

#include "MorvLib/MVCContainer/MVCContainer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L028::Container::ViewController {

using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
namespace tween = engine::tween;

void HurtEffectController::Start() {
    // Stored before the subscription, so it is the unshaken position that the move after a shake
    // returns to.
    startLocalPosition = transform().localPosition();
    WaitForParentsLectureContainer::StartingModel();
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyHurtEffectArgs>::Create(
                   this, [this](Sender, const Event::NotifyHurtEffectArgs& e) { ShowHurtEffect(e.IsAdamHurt); }));
}

void HurtEffectController::ShowHurtEffect(bool isAdamHurt) {
    auto* red = redHurtEffect.get();
    if (red) red->gameObject().SetActive(true);
    // Both kills come before the new tweens, so an earlier shake or flash does not compete for the
    // same position or alpha.
    tween::Kill(transform());
    if (red) tween::Kill(*red);
    tween::ShakePosition(transform(), 0.4f, engine::Vector3{-1.0f, 1.0f, 0.0f},
                         {.vibrato = 20, .randomness = 90.0f, .snapping = false, .fadeOut = true})
        .SetEase(engine::Ease::InOutElastic)
        .OnComplete(*this, [this] { tween::LocalMove(transform(), startLocalPosition, 0.1f); });
    if (!isAdamHurt || !red) return;
    // The flashes fill 0 to 0.2 s and 0.2 to 0.4 s; hiding after the first would make the overlay
    // inactive during the second.
    Flash(0.0f, false);
    Flash(0.2f, true);
}

// One flash of the overlay after `delay`: up to kFlashAlpha in 0.1 s, down to 0 in 0.1 s.
void HurtEffectController::Flash(float delay, bool hideAfter) {
    // Needs a non-null overlay, which ShowHurtEffect has checked; the later callbacks check again
    // through the Ref.
    auto* red = redHurtEffect.get();
    engine::Ref<engine::SpriteRenderer> ref(red);
    tween::Fade(*red, kFlashAlpha, 0.1f).SetDelay(delay).OnComplete(*this, [this, ref, hideAfter] {
        auto* r = ref.get();
        if (!r) return;
        auto down = tween::Fade(*r, 0.0f, 0.1f);
        if (hideAfter) {
            down.OnComplete(*this, [ref] {
                if (auto* overlay = ref.get()) overlay->gameObject().SetActive(false);
            });
        }
    });
}

}  // namespace Codes::Levels::L028::Container::ViewController
