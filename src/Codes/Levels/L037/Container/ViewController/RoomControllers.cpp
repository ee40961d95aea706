/*
 * Plays the room's visible answers to slaps, snoring and morning. Both components subscribe in
 * Start and from then on react: a slap event runs straight into PlaySlapReaction, while the model
 * values reach handlers that act on true alone. Delayed steps hang on timers and tween callbacks
 * attached to the component.
 */
#include "Codes/Levels/L037/Container/ViewController/RoomControllers.h"

#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L037::Container::ViewController {

using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

// ---- SlapJohnnyController

void SlapJohnnyController::Start() {
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifySlapJohnnyArgs>::Create(this, [this](Sender, const Event::NotifySlapJohnnyArgs&) { PlaySlapReaction(); }));
    WaitInsomniaContainer::StartingModel()->IsJohnnySnoring.Subscribe(*this, [this](bool v) { OnJohnnySnoringChanged(v); });
}

// Also runs during Start with the current value, so the guard keeps a false from starting the
// effect and the timer.
void SlapJohnnyController::OnJohnnySnoringChanged(bool snoring) {
    if (!snoring) return;
    if (auto* vfx = snoreVfx.get()) vfx->gameObject().SetActive(true);
    RxTimerExtension::AttachRxTimer(*this, kSnoreAchievementDelay, [] { UnlockAchievement("L037_A0"); });
}

void SlapJohnnyController::PlaySlapReaction() {
    // InsomniaMainActorController keeps its own flag of this name; both start true and flip on the
    // same event, so hand and picture agree until morning, when the actor ignores slaps.
    const bool up = isNextSlapLeft;
    engine::Log::Info(up ? "L037: Johnny is slapped (up)" : "L037: Johnny is slapped (down)");
    engine::Transform* picture = up ? johnnySlapUp.get() : johnnySlapDown.get();
    engine::Transform* otherPicture = up ? johnnySlapDown.get() : johnnySlapUp.get();
    engine::Transform* bubble = up ? slapUpBubble.get() : slapDownBubble.get();
    engine::Transform* blush = up ? blushUp.get() : blushDown.get();
    engine::tween::ShakeOptions shake;
    shake.randomness = 90.0f;
    shake.snapping = false;
    shake.fadeOut = true;
    if (picture) {
        shake.vibrato = up ? 50 : 20;
        tween::ShakePosition(*picture, 0.2f, 0.1f, shake);
        picture->gameObject().SetActive(true);
    }
    if (otherPicture) otherPicture->gameObject().SetActive(false);
    if (auto* idle = johnnyScaleControl.get()) idle->SetEnabled(false);
    if (picture) {
        // A Ref lets the callback check that the picture still exists 0.1 s later.
        engine::Ref<engine::Transform> squashed(picture);
        tween::PunchScale(*picture, {0, 0.1f, 0}, 0.1f, 10, 1.0f).OnComplete(*this, [this, squashed] {
            if (auto* p = squashed.get()) p->SetLocalScale({1, 1, 1});
            if (auto* idle = johnnyScaleControl.get()) idle->SetEnabled(true);
        });
    }
    if (bubble) {
        // Stops an earlier pop that is still running, whose tweens would otherwise work against
        // the new ones.
        tween::Kill(*bubble);
        // The options are shared with the picture, whose down side set 20.
        shake.vibrato = 50;
        tween::ShakePosition(*bubble, 0.2f, 0.1f, shake);
        // The last pop ended at zero scale, so each one needs a fresh starting size.
        bubble->SetLocalScale({0.6f, 1.3f, 1});
        bubble->gameObject().SetActive(true);
        engine::Ref<engine::Transform> popped(bubble);
        tween::Scale(*bubble, {1.4f, 1.4f, 1}, 0.2f).OnComplete(*this, [popped] {
            if (auto* b = popped.get()) tween::Scale(*b, {0, 0, 0}, 0.02f);
        });
    }
    if (blush) blush->gameObject().SetActive(true);
    isNextSlapLeft = !isNextSlapLeft;
}

// ---- NightEnvironmentController

void NightEnvironmentController::Start() {
    WaitInsomniaContainer::StartingModel()->IsMorning.Subscribe(*this, [this](bool v) { OnMorningChanged(v); });
}

void NightEnvironmentController::OnMorningChanged(bool morning) {
    if (!morning) return;
    for (const auto& ref : nightObjects)
        if (auto* r = ref.get()) tween::Fade(*r, 0.0f, kFadeTime);
    // Counted from morning, not from the end of the fade: the sun moves from 3 s to 4.5 s, half a
    // second before L037LevelFlow triggers End.
    RxTimerExtension::AttachRxTimer(*this, kSunDelay, [this] { RaiseSun(); });
}

void NightEnvironmentController::RaiseSun() {
    if (auto* s = sun.get()) tween::LocalMoveY(*s, sunTargetPositionY, kSunRiseTime);
}

}  // namespace Codes::Levels::L037::Container::ViewController
