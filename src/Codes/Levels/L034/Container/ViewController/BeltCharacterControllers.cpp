/*
 * Moves three characters around the belt by events, tweens and timers. Vickey's status decides
 * whether a slot touching her loses a bag, and her walks set that status on arrival. The claimer
 * is idle until called, then walks in, opens his cart slot and polls it until the stack is
 * complete. His talk commands mark the start and end of the conversation, and the
 * conversationalist fades his idle motion on the matching talk event.
 */
#include "Codes/Levels/L034/Container/ViewController/BeltCharacterControllers.h"

#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Levels/L034/Interaction/BeltSlotInteractable.h"
#include "Codes/Modules/GameManager.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "MorvLib/Core/Logger/D.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L034::Container::ViewController {

using MorvLib::Core::Logger::D;
using TesskUtil::Core::FluentExt::RxTimerExtension;
using Spine = Common::Characters::Spine::SpineBaseController;
using Action = Common::Characters::Spine::TableAnimSpineController::EActionType;
namespace tween = engine::tween;

using MorvLib::MVCContainer::Listen;

namespace {
// Sends the flow to its Exit state; without a game manager the command carries a null flow.
void SendExit(WaitForBaggageContainerUser& sender) {
    auto* manager = Modules::GameManager::InstanceOrNull();
    sender.SendWhileLive(Common::FrameworkContainer::TriggerStateCommand(FlowMachine::StateMachineDefaultDefines::Exit,
                                                                        manager ? manager->GetCurrentFlow() : nullptr));
}
}  // namespace

// ---- Vickey

void VickeyController::Start() {
    // Inactive makes OnContactBegin ignore slots until a walk without the suitcase has ended. The
    // container's x is recorded before LiftBag mirrors it, so both sides can be set from the same
    // value.
    status = EVickeyStatus::Inactive;
    if (auto* c = baggageContainer.get()) containerOffsetX = c->localPosition().x;
    Listen<Event::NotifyStealBaggageArgs>(*this, [this](const Event::NotifyStealBaggageArgs&) { OnBagStolen(); });
    Listen<Event::NotifyStartEndCutsceneArgs>(*this, [this](const Event::NotifyStartEndCutsceneArgs& e) { OnStartEndCutscene(e.EndingType); });
    engine::OnTriggerEnter2DAsObservable(gameObject()).Subscribe(*this, [this](engine::Collider2D* other) { OnContactBegin(other); });
}

void VickeyController::Face(bool right) {
    if (auto* s = spineController.get()) s->SetFaceDirection(right ? Spine::Direction::Right : Spine::Direction::Left);
}

// The arrival status decides what follows: Idle lets the next slot contact take a bag, while
// Inactive, after the walk with the suitcase, ends that. The target position is read once, so a
// target that moves later is not followed.
void VickeyController::WalkTo(engine::Transform& target, bool withSuitcase) {
    status = EVickeyStatus::Walk;
    const EVickeyStatus arrival = withSuitcase ? EVickeyStatus::Inactive : EVickeyStatus::Idle;
    if (auto* s = spineController.get()) {
        if (withSuitcase)
            s->ForcePlayAnimation(kWalkSuitcase, 1.0f, true, false, true);
        else
            s->Act(Action::Walk);
    }
    // Two walks on one transform would fight over its position, and the old one could still set
    // its arrival status. The tween is speed based, so walkSpeed is units per second: 10 units at
    // speed 2 take 5 seconds.
    walk_.Kill();
    walk_ = tween::Move(transform(), target.position(), walkSpeed)
                .SetSpeedBased()
                .SetEase(engine::Ease::Linear)
                .SetTarget(transform())
                .OnComplete(*this, [this, arrival] {
                    status = arrival;
                    if (auto* s = spineController.get()) s->Act(Action::Idle);
                });
}

void VickeyController::OnBagStolen() {
    Face(true);
    if (auto* t = walkTarget1.get()) WalkTo(*t, false);
}

// Contacts count only while she stands idle. A slot that yields no bag changes nothing, so she
// goes on waiting for the next contact.
void VickeyController::OnContactBegin(engine::Collider2D* other) {
    if (status != EVickeyStatus::Idle || !other) return;
    auto* slot = other->gameObject().GetComponent<Interaction::BeltSlotInteractable>();
    if (!slot) return;
    if (BaggageItemController* bag = slot->StealBag()) {
        adamBag = bag;
        LiftBag(*bag);
    }
}

void VickeyController::LiftBag(BaggageItemController& bag) {
    bag.HideShadow();
    // Has to come before FadeOut, since it stops the tweens on the bag's pictures as well as on
    // its transform.
    bag.KillTweens();
    bag.FadeOut(pickUpFadeTime);
    const engine::Vector3 p = bag.transform().localPosition();
    UnlockAchievement("L034_A0");
    // The bag may be gone when the rise ends, so the callback checks it through this reference.
    // She turns and walks off in either case.
    engine::Ref<BaggageItemController> ref(&bag);
    tween::LocalMoveY(bag.transform(), p.y + riseToHeight, pickUpFadeTime).SetTarget(bag.transform()).OnComplete(*this, [this, ref] {
        BaggageItemController* b = ref.get();
        if (b) {
            b->FadeIn(pickUpFadeTime);
            b->transform().SetParent(baggageContainer.get(), false);
            b->transform().SetLocalPosition({0, 0, 0});
            b->transform().SetLocalRotation(engine::Quaternion::identity());
            const engine::Vector3 s = b->transform().localScale();
            // Reparenting keeps the local scale from the slot, so x and y are reset to 1 for the
            // container; z stays as it was.
            b->transform().SetLocalScale({1, 1, s.z});
        }
        Face(false);
        if (auto* c = baggageContainer.get()) {
            const engine::Vector3 lp = c->localPosition();
            // Mirrors the container for her turn to the left: a recorded offset of 1.5 becomes
            // -1.5. Using the recorded value instead of negating the current one gives the same
            // result however often this runs.
            c->SetLocalPosition({-containerOffsetX, lp.y, lp.z});
        }
        if (auto* t = walkTarget2.get()) WalkTo(*t, true);
    });
}

// Other endings leave her untouched. She faces right here, so the container goes back to its
// recorded side.
void VickeyController::OnStartEndCutscene(EEndingType type) {
    if (type != EEndingType::Vickey) return;
    Face(true);
    if (auto* c = baggageContainer.get()) {
        const engine::Vector3 lp = c->localPosition();
        c->SetLocalPosition({containerOffsetX, lp.y, lp.z});
    }
    if (auto* s = spineController.get()) {
        s->SetSkin(kApologizeSkin);
        s->ForcePlayAnimation(kWalkSuitcase, 1.0f, true, false, true);
    }
    if (auto* g = sortingGroup.get()) {
        g->SetSortingLayerID(Brinvale::Constants::SortingLayerId::Middle());
        g->SetSortingOrder(0);
    }
    if (auto* o = overrideSpineMaterial.get()) o->ToggleMaterial(false);
    D::Log("change color");
    if (auto* start = endingStart.get()) transform().SetPosition(start->position());
    // The exit depends on this target: it is sent endCutsceneLingerTime after she arrives there,
    // and without a target the method ends before the walk.
    auto* target = endingTarget.get();
    if (!target) return;
    walk_.Kill();
    walk_ = tween::Move(transform(), target->position(), walkSpeed)
                .SetSpeedBased()
                .SetEase(engine::Ease::Linear)
                .SetTarget(transform())
                .OnComplete(*this, [this] {
                    if (auto* s = spineController.get()) s->Act(Action::Idle);
                    RxTimerExtension::AttachRxTimer(*this, endCutsceneLingerTime, [this] { SendExit(*this); });
                });
}

// ---- the claimer

void BaggageClaimerController::Start() {
    // The cart slot and the signs start hidden: a sign appears with the call, the slot on arrival.
    Listen<Event::NotifyCallClaimerArgs>(*this, [this](const Event::NotifyCallClaimerArgs& e) { OnCallClaimer(e.TagType); });
    if (auto* slot = cartSlot.get()) slot->gameObject().SetActive(false);
    for (auto* sign : {diamondTag.get(), heartTag.get(), rectTag.get(), starTag.get(), triTag.get()})
        if (sign) sign->gameObject().SetActive(false);
}

// The required tag is set while the cart slot is still inactive, so the slot has it by the time it
// opens. The Adam tag has no sign and leaves all of them hidden.
void BaggageClaimerController::OnCallClaimer(ETagType tag) {
    if (auto* slot = cartSlot.get()) slot->SetRequiredTagType(tag);
    engine::SpriteRenderer* sign = nullptr;
    switch (tag) {
        case ETagType::Diamond: sign = diamondTag.get(); break;
        case ETagType::Heart: sign = heartTag.get(); break;
        case ETagType::Rectangle: sign = rectTag.get(); break;
        case ETagType::Star: sign = starTag.get(); break;
        case ETagType::Triangle: sign = triTag.get(); break;
        case ETagType::Adam: break;
    }
    if (sign) sign->gameObject().SetActive(true);
    WalkToClaimPoint();
    called = true;
}

void BaggageClaimerController::Update() {
    if (called) CheckCartComplete();
}

// The claim point must be set for the cart to open, because the slot is activated by the walk's
// completion.
void BaggageClaimerController::WalkToClaimPoint() {
    if (auto* s = spineController.get()) {
        s->SetFaceDirection(Spine::Direction::Left);
        s->Act(Action::Walk);
        s->SetSkin(kPushCartSkin);
    }
    auto* target = claimWalkTarget.get();
    if (!target) return;
    tween::Move(transform(), target->position(), walkSpeed)
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear)
        .SetTarget(transform())
        .OnComplete(*this, [this] { OnArrivedAtClaimPoint(); });
}

void BaggageClaimerController::OnArrivedAtClaimPoint() {
    if (auto* s = spineController.get()) {
        s->Act(Action::Idle);
        s->SetSkin(kTalkSkin);
    }
    if (auto* slot = cartSlot.get()) slot->gameObject().SetActive(true);
    SendWhileLive(Command::TalkWithClaimerCommand(true));
}

// Polled every frame once he is called. The leaving flag lets the departure run once; without it
// the commands and the achievement timer would start again each frame while the stack is complete.
void BaggageClaimerController::CheckCartComplete() {
    auto* slot = cartSlot.get();
    if (!leaving && slot && slot->HasCompletedStack()) LeaveWithCart();
}

void BaggageClaimerController::LeaveWithCart() {
    if (auto* s = spineController.get()) {
        s->Act(Action::Walk);
        s->SetSkin(kPushCartSkin);
    }
    if (auto* target = endWalkTarget.get()) {
        // Stops a walk to the claim point that is still running, so its completion cannot put him
        // back into the talking pose.
        tween::Kill(transform());
        tween::Move(transform(), target->position(), walkSpeed).SetSpeedBased().SetEase(engine::Ease::Linear).SetTarget(transform());
    }
    leaving = true;
    // Logged, so that a playthrough sees the achievement follow his leaving.
    engine::Log::Info("L034: the claimer leaves with his cart");
    SendWhileLive(Command::TalkWithClaimerCommand(false));
    // The delay counts from the moment he sets off, not from his arrival.
    RxTimerExtension::AttachRxTimer(*this, achievementDelay, [] { UnlockAchievement("L034_A1"); });
}

// ---- the conversationalist

void ConversationalistController::Start() {
    // Recorded before any talk event changes the multiplier, as the value to return to when a talk
    // ends.
    if (auto* s = scaleControl.get()) restWeight = s->multiply;
    Listen<Event::NotifyTalkWithClaimerArgs>(*this, [this](const Event::NotifyTalkWithClaimerArgs& e) { OnTalkWithClaimer(e.IsTalking); });
    if (auto* s = swingControl.get()) s->FadeOut(0.2f, 0.0f);
}

void ConversationalistController::OnTalkWithClaimer(bool talking) {
    if (auto* s = swingControl.get()) {
        if (talking)
            s->FadeIn(0.2f, 0.0f);
        else
            s->FadeOut(0.2f, 0.0f);
    }
    auto* scale = scaleControl.get();
    if (!scale) return;
    // The new fade starts from the current multiplier, so an interrupted one does not jump: with a
    // rest weight of 1 and a talk weight of 2, a talk broken off at 1.6 fades from 1.6 back to 1.
    weight_.Kill();
    // The scale control may be destroyed during the fade, so the tween checks it at each write.
    engine::Ref<Common::IdleScaleControl> ref(scale);
    weight_ = tween::Float(scale->multiply, talking ? scaleMult : restWeight, scaleFadeTime,
                           [ref](float v) {
                               if (auto* s = ref.get()) s->multiply = v;
                           })
                  .SetTarget(*this);
}

}  // namespace Codes::Levels::L034::Container::ViewController
