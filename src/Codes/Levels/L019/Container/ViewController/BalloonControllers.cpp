/*
 * Sells balloons for coins and runs the life of a balloon from its cord to its popping. A buy
 * event enters OnBuyItem, which either answers with a bubble through Say or sends the reduced coin
 * total and calls PassBalloon for up to two balloons. PassBalloon, GrabBalloon and HandOverBalloon
 * then follow one another through timers, ending in ServeBalloonCommand. balloonIndex marks the
 * next unsold balloon and only moves forward here.
 */
#include "Codes/Levels/L019/Container/ViewController/BalloonControllers.h"

#include "Brinvale/Constants/LayerConstants.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L019 {

using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

namespace Gameplay {

void Balloon::Start() {
    // One stored point per joint, sized before UpdateCord writes by index.
    cordPoints_.assign(cordHinges.size(), engine::Vector3{});
    if (auto* cord = cordRenderer.get()) cord->SetPositionCount(static_cast<int>(cordHinges.size()));
    UpdateCord();
}

void Balloon::FixedUpdate() { UpdateCord(); }

// A joint that is gone keeps its last stored point, so the line still gets a position for that
// index instead of losing a bend.
void Balloon::UpdateCord() {
    auto* cord = cordRenderer.get();
    if (!cord) return;
    for (size_t i = 0; i < cordHinges.size() && i < cordPoints_.size(); ++i) {
        if (auto* joint = cordHinges[i].get()) cordPoints_[i] = joint->transform().localPosition();
        cord->SetPosition(static_cast<int>(i), cordPoints_[i]);
    }
}

void Balloon::ChangeLayer() {
    if (auto* body = balloonBodyCollider.get()) body->gameObject().SetLayer(Brinvale::Constants::LayerId::OnlySelfAndWater);
}

void Balloon::Pop() {
    // Only the first call acts; a second would start another timer and another fade on the same
    // balloon.
    if (popped_) return;
    popped_ = true;
    if (auto* hinge = balloonHinge.get())
        if (auto* body = hinge->attachedRigidbody()) body->SetSimulated(false);
    if (auto* animator = balloonAnimator.get()) animator->SetTrigger(PopHash);
    RxTimerExtension::AttachRxTimer(*this, cordFadeDelay, [this] {
        auto* cord = cordRenderer.get();
        // With no cord there is no fade whose end could destroy the balloon, so it goes at once.
        if (!cord) {
            engine::Destroy(gameObject());
            return;
        }
        engine::Ref<engine::LineRenderer> cordRef(cord);
        // The fade drives alpha from 1 to 0, slowly at first: with InQuad and 0.5 s, alpha is
        // still 0.75 after 0.25 s. The setter looks the cord up on each step because it may
        // disappear during the fade. Counted from Pop, the default times destroy the balloon after
        // about 1.5 s.
        tween::Float(1.0f, 0.0f, cordFadeTime,
                     [cordRef](float a) {
                         if (auto* c = cordRef.get()) {
                             c->SetStartColor(engine::Color(1, 1, 1, a));
                             c->SetEndColor(engine::Color(1, 1, 1, a));
                         }
                     })
            .SetEase(engine::Ease::InQuad)
            .SetTarget(*this)
            .OnComplete(engine::LiveHandler<void()>::Bind(this, [this] { engine::Destroy(gameObject()); }));
    });
}

}  // namespace Gameplay

namespace Container::ViewController {

void BalloonBearController::Start() {
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyBuyItemArgs>::Create(this, [this](Sender, const Event::NotifyBuyItemArgs& e) { OnBuyItem(e.item); }));
}

void BalloonBearController::Play(const char* clip) {
    if (auto* spine = spineController.get()) spine->ForcePlayAnimation(clip, 1, true, false, true);
}

void BalloonBearController::OnBuyItem(EItem item) {
    if (item != EItem::Balloon) return;
    auto* model = WaitInAmusementContainer::LiveModel();
    // A missing model counts as an empty purse. Money is checked before stock, so a customer
    // without coins is asked for money even when the balloons are sold out.
    const uint32_t c = model ? model->NumCoins.Value() : 0u;
    if (c == 0) {
        Say(requestMoneyIcon.get(), noMoreBalloonsIcon.get());
        return;
    }
    if (balloonIndex >= static_cast<int>(balloons.size())) {
        Say(noMoreBalloonsIcon.get(), requestMoneyIcon.get());
        return;
    }
    // The command carries the new total, not a difference; c is at least 1 here, so the unsigned
    // subtraction cannot wrap.
    ModelViewControllerExtension::SendCommand(*this, Command::SwitchCoinCountCommand(c - 1));
    // Two balloons for the coin; the second pass is checked on its own, so an odd last balloon is
    // handed over alone and nothing is read past the stock.
    for (int pass = 0; pass < 2 && balloonIndex < static_cast<int>(balloons.size()); ++pass) PassBalloon();
}

void BalloonBearController::Say(engine::Transform* shown, engine::Transform* hidden) {
    Play("Talking");
    if (hidden) hidden->gameObject().SetActive(false);
    if (shown) shown->gameObject().SetActive(true);
    // Without a bubble no closing callback would come, and the bear would be left talking.
    auto* b = bubble.get();
    if (!b) {
        ReturnToIdle();
        return;
    }
    b->OpenAndClose(bubbleShowTime, {}, engine::LiveHandler<void()>::Bind(this, [this] { ReturnToIdle(); }));
}

void BalloonBearController::ReturnToIdle() {
    if (auto* spine = spineController.get()) spine->Act(Common::Characters::Spine::TableAnimSpineController::EActionType::Idle);
}

// Needs balloonIndex to be inside the stock. The index advances at once, not when the timer fires,
// so the second pass of the same purchase takes the next balloon. Their timers overlap: with the
// defaults both are grabbed after 0.5 s and handed over after 1 s.
void BalloonBearController::PassBalloon() {
    engine::Ref<Gameplay::Balloon> balloon = balloons[static_cast<size_t>(balloonIndex)];
    Play("PassBalloon");
    ++balloonIndex;
    RxTimerExtension::AttachRxTimer(*this, grabBalloonDelay, [this, balloon] {
        if (auto* b = balloon.get()) GrabBalloon(*b);
    });
}

void BalloonBearController::GrabBalloon(Gameplay::Balloon& balloon) {
    // The last joint is tied to the hand; a balloon without joints skips this but is still handed
    // over.
    if (auto* anchor = balloon.GetAnchorHinge()) anchor->SetConnectedBody(handBody.get());
    balloon.ChangeLayer();
    engine::Ref<Gameplay::Balloon> ref(&balloon);
    RxTimerExtension::AttachRxTimer(*this, passBalloonDelay, [this, ref] {
        if (auto* b = ref.get()) HandOverBalloon(*b);
    });
}

void BalloonBearController::HandOverBalloon(Gameplay::Balloon& balloon) {
    ModelViewControllerExtension::SendCommand(*this, Command::ServeBalloonCommand(balloon.GetAnchorHinge(), &balloon.transform()));
    ReturnToIdle();
}

}  // namespace Container::ViewController

}  // namespace Codes::Levels::L019
