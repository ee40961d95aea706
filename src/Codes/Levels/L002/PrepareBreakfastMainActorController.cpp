/*
 * Drives the hand: it slides in, then turns input into poke tweens whose start and end set the
 * poke state in the model and let the touched items react. Those items answer through the model,
 * and the subscriptions made in InitActor bring zone and height changes back here as new poses.
 * The milk on the finger is filled by a dip, used up per frame while drawing, and ends the stroke
 * when it is gone. Hand, finger and cap tweens are kept in handles so that a new pose can stop the
 * old one.
 */
#include "Codes/Levels/L002/PrepareBreakfastMainActorController.h"

#include <algorithm>

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/RenderTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L002 {

using Container::EFingerPokeState;
using Container::EZoneType;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
namespace Command = Container::Command;
namespace tween = engine::tween;

namespace {
engine::Vector3 WithZ(const engine::Vector3& v, float addZ) { return {v.x, v.y, v.z + addZ}; }
engine::Vector3 Flat(const engine::Vector2& v) { return {v.x, v.y, 0}; }
}  // namespace

void PrepareBreakfastMainActorController::InitActor() {
    AbstractHandMainActorController::InitActor();
    if (auto* input = GetInputController()) {
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IInputMoveActor*>(this));
        // Input stays off until the slide-in of OnInteractionEnter has completed.
        SwitchInputEnabled(false);
    }
    if (auto* h = hand.get()) handRestAngles = h->localEulerAngles();
    handPokeAngles = WithZ(handRestAngles, handRotationAmountOnPoke);
    handTouchSpoonAngles = WithZ(handRestAngles, handRotationAmountOnTouchSpoon);
    if (auto* f = finger.get()) fingerRestAngles = f->localEulerAngles();
    fingerPokeAngles = WithZ(fingerRestAngles, fingerRotationAmountOnPoke);
    // The arm's and shadow's scene positions serve as the lower level. They are read before the
    // subscriptions below, whose height handler moves both back to them.
    if (auto* arm = wholeArm.get()) wholeArmLowerPosition = {arm->localPosition().x, arm->localPosition().y};
    if (auto* s = armShadow.get()) armShadowLowerPosition = {s->localPosition().x, s->localPosition().y};

    if (auto* model = Model()) {
        model->isInNoDrawZone.Subscribe(*this, [this](bool inZone) {
            if (inZone) Release();
        });
        model->zoneType.Subscribe(*this, [this](EZoneType zone) { OnZoneTypeChanged(zone); });
        model->heightLevel.Subscribe(*this, [this](bool lower) { OnHeightLevelChanged(lower); });
    }
    // Lets another component lift the finger while the player still holds the input.
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Container::Event::NotifyResumeFingerArgs>::Create(
                   this, [this](Sender, const Container::Event::NotifyResumeFingerArgs&) { Release(); }));

    if (auto* pivot = fingerColliderPivot.get()) {
        // Inactive and at zero scale, so that a dip into the milk can grow the pivot from nothing
        // to 1.
        pivot->gameObject().SetActive(false);
        pivot->SetLocalScale(engine::Vector3::zero());
    }
    // The scene places the actor where it will work; that place is saved as the target of the
    // slide-in before the actor is moved to its starting point.
    workPosition = {transform().localPosition().x, transform().localPosition().y};
    transform().SetLocalPosition(Flat(initialPosition));
    Send<FlowMachine::SubscribeFlowEventCommand>(this);
}

void PrepareBreakfastMainActorController::OnInteractionEnter() {
    engine::Ref<PrepareBreakfastMainActorController> self(this);
    tween::LocalMove(transform(), Flat(workPosition), 2.0f).SetEase(engine::Ease::InOutCubic).OnComplete([self] {
        if (!self) return;
        self->SwitchInputEnabled(true);
        self->isActive_ = true;
        // The clamp starts only after the slide, which would otherwise be cut to the screen range
        // if it began outside. The finger point is sent after the clamp, so the model gets the
        // corrected position.
        engine::UpdateAsObservable(*self).Subscribe(*self, [self] {
            if (!self) return;
            Common::Characters::Base::detail::ClampLocalPosition(self->transform(), self->screenXRange, self->screenYRange);
            self->UpdateFingerPoint();
        });
    });
}

void PrepareBreakfastMainActorController::UpdateFingerPoint() {
    if (auto* actor = interactableActor.get()) {
        // This is the point the tablecloth painter reads back from the model, so it is sent
        // whether or not a stroke runs.
        const engine::Vector3 p = actor->transform().position();
        Send<Command::BroadcastFingerPointPositionCommand>(engine::Vector2{p.x, p.y});
    }
    auto* model = Model();
    if (!model || !model->isDrawingProp.Value()) return;
    // Milk is used only while drawing. With 4 of 10 left the cap's alpha is 0.4; the last step may
    // take the amount below zero, which the clamp and the check for the end of the stroke both
    // allow for.
    milkAmountOnFinger -= milkConsumeSpeed * engine::Time::deltaTime();
    // The cap's alpha is the share of milk left, never below empty.
    FadeMilkCap(milkAmountMax > 0 ? std::clamp(milkAmountOnFinger / milkAmountMax, 0.0f, 1.0f) : 0.0f, 0.0f);
    if (milkAmountOnFinger <= 0) Send<Command::ChangeIsDrawingPropCommand>(false);
}

// A release undoes the poke from wherever the tweens stand: both are stopped first, so that the
// way back does not compete with the way in. Clearing isInteractionPressed also lets the toaster's
// lever up and takes the finger out of the milk, through their own subscriptions.
void PrepareBreakfastMainActorController::PerformInteraction(bool pressed) {
    if (pressed) {
        Press();
        return;
    }
    StopHandTweens();
    StopFingerTweens();
    if (auto* f = finger.get()) fingerTween_ = tween::LocalRotate(*f, fingerRestAngles, pokeTweenDuration);
    if (auto* h = hand.get()) handTween_ = tween::LocalRotate(*h, handRestAngles, pokeTweenDuration);
    Send<Command::ChangeFingerPokeStateCommand>(EFingerPokeState::NoPoke);
    Send<Command::ChangeIsInteractionPressedCommand>(false);
    Send<Command::ChangeIsDrawingPropCommand>(false);
}

void PrepareBreakfastMainActorController::Press() {
    Send<Command::ChangeIsInteractionPressedCommand>(true);
    StopHandTweens();
    StopFingerTweens();
    if (auto* f = finger.get()) fingerTween_ = tween::LocalRotate(*f, fingerPokeAngles, pokeTweenDuration);
    auto* h = hand.get();
    // The poke states are sent by the hand's tween, so without a hand a press only bends the
    // finger and no item is poked.
    if (!h) return;
    engine::Ref<PrepareBreakfastMainActorController> self(this);
    handTween_ = tween::LocalRotate(*h, handPokeAngles, pokeTweenDuration)
                     .OnStart([self] {
                         if (!self) return;
                         // The state must change before the items are called, because they read
                         // fingerPokeState to decide what to do. At StartPoke the fruit swings,
                         // the milk is dipped into and the lever goes down; the call at FinishPoke
                         // is the one on which the fruit lets the finger go.
                         self->Send<Command::ChangeFingerPokeStateCommand>(EFingerPokeState::StartPoke);
                         if (auto* actor = self->interactableActor.get()) actor->HandleActorInteractions();
                     })
                     .OnComplete([self] {
                         if (!self) return;
                         self->Send<Command::ChangeFingerPokeStateCommand>(EFingerPokeState::FinishPoke);
                         if (auto* actor = self->interactableActor.get()) actor->HandleActorInteractions();
                         auto* model = self->Model();
                         // A stroke needs milk on the finger, a place outside the no-draw zone and
                         // the lower arm level, for which heightLevel is true.
                         if (model && self->milkAmountOnFinger > 0 && !model->isInNoDrawZone.Value() && model->heightLevel.Value())
                             self->Send<Command::ChangeIsDrawingPropCommand>(true);
                     });
}

void PrepareBreakfastMainActorController::OnZoneTypeChanged(EZoneType zone) {
    switch (zone) {
        case EZoneType::Milk: {
            // The press has already started bending the finger to its normal poke angle; that
            // tween has to end before the one for the milk begins.
            StopFingerTweens();
            if (auto* f = finger.get())
                fingerTween_ = tween::LocalRotate(*f, {0, 0, fingerRotationAmountOnPokeInMilk}, pokeTweenDuration);
            // Each dip fills the finger up to the maximum and does not add to what was left.
            milkAmountOnFinger = milkAmountMax;
            for (auto* r : {fingerSpriteRenderer.get(), fingerMilkCapSpriteRenderer.get()})
                if (r) tween::MaterialFloat(*r, maskSliderProperty, maskSliderValueRange.Max, pokeTweenDuration).SetEase(engine::Ease::OutCubic);
            if (auto* pivot = fingerColliderPivot.get()) {
                pivot->gameObject().SetActive(true);
                tween::Scale(*pivot, 1.0f, pokeTweenDuration);
            }
            if (auto* particles = rippleParticles.get()) particles->Emit(5);
            FadeMilkCap(0.0f, 0.1f);
            break;
        }
        case EZoneType::Spoon: {
            // (A pose cut short by a release gives the input back: see OnKill below.)
            StopHandTweens();
            // Input goes off only after StopHandTweens: killing an earlier pose runs its OnKill,
            // which turns input on and would undo this line if it came later.
            SwitchInputEnabled(false);
            auto* h = hand.get();
            if (!h) {
                // With no hand there is no pose whose end could give the input back, so it is
                // given back at once.
                SwitchInputEnabled(true);
                break;
            }
            engine::Ref<PrepareBreakfastMainActorController> self(this);
            spoonPose_ = tween::NewSequence();
            // The pose takes 0.4 seconds, half of it to tilt and half to return. The hand is set
            // as its target, so stopping the hand's tweens covers it too.
            spoonPose_.Append(tween::LocalRotate(*h, handTouchSpoonAngles, 0.2f))
                .Append(tween::LocalRotate(*h, handRestAngles, 0.2f))
                .AppendCallback([self] {
                    if (self) self->SwitchInputEnabled(true);
                })
                .OnKill([self] {
                    if (self) self->SwitchInputEnabled(true);
                })
                .SetTarget(*h);
            break;
        }
        case EZoneType::None: {
            for (auto* r : {fingerSpriteRenderer.get(), fingerMilkCapSpriteRenderer.get()})
                if (r) tween::MaterialFloat(*r, maskSliderProperty, maskSliderValueRange.Min, pokeTweenDuration).SetEase(engine::Ease::InCubic);
            if (auto* pivot = fingerColliderPivot.get()) {
                // The growth started by the dip may still be running and would enlarge the pivot
                // again after the reset.
                tween::Kill(*pivot);
                pivot->gameObject().SetActive(false);
                pivot->SetLocalScale(engine::Vector3::zero());
            }
            // A full amount means nothing has been painted since the dip, so the cap, hidden while
            // in the milk, appears now. With 6 of 10 left it keeps the alpha that drawing gave it.
            if (milkAmountOnFinger >= milkAmountMax) FadeMilkCap(1.0f, 0.1f);
            break;
        }
    }
}

// The argument is true for the lower level. The release at the end makes a change of height break
// off a running poke or stroke.
void PrepareBreakfastMainActorController::OnHeightLevelChanged(bool lower) {
    if (auto* arm = wholeArm.get())
        tween::LocalMove(*arm, Flat(lower ? wholeArmLowerPosition : wholeArmHigherLevelPosition), 0.5f).SetEase(engine::Ease::OutCubic);
    if (auto* s = armShadow.get())
        tween::LocalMove(*s, Flat(lower ? armShadowLowerPosition : armShadowHigherLevelPosition), 0.5f).SetEase(engine::Ease::OutCubic);
    Release();
}

void PrepareBreakfastMainActorController::StopHandTweens() {
    handTween_.Kill();
    spoonPose_.Kill();
    if (auto* h = hand.get()) tween::Kill(*h);
}

void PrepareBreakfastMainActorController::StopFingerTweens() {
    fingerTween_.Kill();
    if (auto* f = finger.get()) tween::Kill(*f);
}

void PrepareBreakfastMainActorController::FadeMilkCap(float alpha, float duration) {
    capFade_.Kill();
    if (auto* cap = fingerMilkCapSpriteRenderer.get()) capFade_ = tween::Fade(*cap, alpha, duration);
}

void HeightLevelController::OnTriggerEnter2D(engine::Collider2D& other) {
    // Entering the area means the higher level, hence false; colliders without a
    // HeightLevelDetector are ignored.
    if (other.gameObject().GetComponent<HeightLevelDetector>()) Send<Container::Command::ChangeHeightLevelCommand>(false);
}

void HeightLevelController::OnTriggerExit2D(engine::Collider2D& other) {
    if (other.gameObject().GetComponent<HeightLevelDetector>()) Send<Container::Command::ChangeHeightLevelCommand>(true);
}

}  // namespace Codes::Levels::L002
