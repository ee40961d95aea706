/*
 * Runs the toaster as two independent clocks, one for the colour of the bread and one for the
 * countdown to popping out, both stepped once per frame after the interaction state is entered.
 * The lever talks to the toaster through OnPressToasterButton, which resets and holds the
 * countdown but not the browning, so holding or pushing it again is what lets the bread burn. The
 * toaster moves the lever in turn during the intro and the pop. Changes of toastState drive the
 * particles and the achievement, and Done ends both clocks.
 */
#include "Codes/Levels/L002/Container/ViewController/ToasterController.h"

#include <algorithm>

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Modules/GameManager.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/timer/Timer.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L002::Container::ViewController {

using FlowMachine::StateMachineDefaultDefines;
namespace tween = engine::tween;

namespace {
// The clamp matters because the callers' progress can overshoot 1 on the last frame; without it
// the colour would run past b. From 1 to 0.85 at t 0.5 a channel is 0.925.
engine::Color Lerp(const engine::Color& a, const engine::Color& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
void Tint(engine::SpriteRenderer* renderer, const engine::Color& color) {
    if (renderer) renderer->SetColor(color);
}
}  // namespace

// With the place in the toaster at y 0 and the pop-out position at y 2, the unit direction is up
// and the result is y -0.5. The early return avoids dividing by a length near zero.
engine::Vector3 ToasterController::PressedPosition(const engine::Vector3& inPosition, const engine::Vector3& popOutPosition) {
    const engine::Vector3 towardPopOut = popOutPosition - inPosition;
    const float length = towardPopOut.magnitude();
    if (length <= 0.00001f) return inPosition;
    return inPosition - towardPopOut / length * 0.5f;
}

void ToasterController::TriggerOnCurrentFlow(const std::string& state, BreakfastViewController& sender) {
    auto* manager = Modules::GameManager::InstanceOrNull();
    sender.Send<Common::FrameworkContainer::TriggerStateCommand>(state, manager ? manager->GetCurrentFlow() : nullptr);
}

void ToasterController::Start() {
    toasterTimer = toasterTimerMax;
    if (auto* b = breadLeft.get()) breadLeftSpriteRenderer = b->gameObject().GetComponent<engine::SpriteRenderer>();
    if (auto* b = breadRight.get()) breadRightSpriteRenderer = b->gameObject().GetComponent<engine::SpriteRenderer>();
    Tint(breadColorRaw);
    // The scene holds the slices at their places inside the toaster. These must be read before the
    // slices are moved to the pop-out positions below, or the pressed positions and the intro
    // would lose their targets.
    if (auto* b = breadLeft.get()) breadLeftInPos = b->localPosition();
    if (auto* b = breadRight.get()) breadRightInPos = b->localPosition();
    breadLeftPressedPos = PressedPosition(breadLeftInPos, breadLeftPopOutPos);
    breadRightPressedPos = PressedPosition(breadRightInPos, breadRightPopOutPos);
    if (auto* b = breadLeft.get()) b->SetLocalPosition(breadLeftPopOutPos);
    if (auto* b = breadRight.get()) b->SetLocalPosition(breadRightPopOutPos);
    if (auto* h = leftHand.get()) leftHandRestPos = h->localPosition();
    toastState.SetValue(EToastState::Raw);
    toastState.Subscribe(*this, [this](EToastState s) { OnToastStateChanged(s); });
    Send<FlowMachine::SubscribeFlowEventCommand>(this);
}

void ToasterController::Tint(const engine::Color& bread) {
    // The qualified name is needed: inside the class, plain Tint finds this member and hides the
    // file's helper, which skips a missing renderer.
    Container::ViewController::Tint(breadLeftSpriteRenderer.get(), bread);
    Container::ViewController::Tint(breadRightSpriteRenderer.get(), bread);
}

void ToasterController::OnIntroductionEnter() {
    engine::Ref<ToasterController> self(this);
    engine::Sequence intro = tween::NewSequence();
    if (auto* h = leftHand.get()) intro.Append(tween::LocalMove(*h, engine::Vector3::zero(), 1.0f).SetEase(engine::Ease::InOutCubic));
    // The callback takes no time in the sequence, so the lever starts moving together with the
    // slices, once the hand has arrived.
    intro.AppendCallback([self] {
        if (!self) return;
        if (auto* lever = self->toasterButton.get()) lever->ToasterButtonMovement(self->introTweenDuration, engine::Ease::OutBack, false);
    });
    bool first = true;
    for (auto [slice, place] : {std::pair{breadLeft.get(), breadLeftInPos}, std::pair{breadRight.get(), breadRightInPos}}) {
        if (!slice) continue;
        engine::Tween drop = tween::LocalMove(*slice, place, introTweenDuration).SetEase(engine::Ease::OutBack);
        // The first slice present is appended and the other joined to it, so both sink at the same
        // time; the flag keeps this right when the left slice is missing.
        if (first) intro.Append(drop);
        else intro.Join(drop);
        first = false;
    }
    intro.AppendInterval(0.2f);
    if (auto* h = leftHand.get()) intro.Append(tween::LocalMove(*h, leftHandRestPos, 1.0f).SetEase(engine::Ease::InOutCubic));
    // With the hand and a slice present and the default durations, this is reached after 1 + 0.8 +
    // 0.2 + 1 = 3 seconds. The level waits for this trigger, so it comes even when the hand or the
    // slices are missing.
    intro.AppendCallback([self] {
        if (self) TriggerOnCurrentFlow(StateMachineDefaultDefines::Interaction, *self);
    });
    intro.SetTarget(*this);
}

void ToasterController::OnInteractionEnter() {
    engine::UpdateAsObservable(*this).Subscribe(*this, [this] {
        const float dt = engine::Time::deltaTime();
        UpdateColor(dt);
        UpdateCountdown(dt);
    });
}

// Browning does not look at isButtonPressed, so it goes on while the lever is held. With a
// toasterTimerMax of 10, Toasted comes after about 3 seconds, full colour after 10 and Burnt after
// 15, while an untouched countdown ends after about 10. Burnt therefore needs the lever to hold or
// reset the countdown.
void ToasterController::UpdateColor(float deltaTime) {
    const EToastState state = toastState.Value();
    if (state == EToastState::Burnt || state == EToastState::Done) return;
    if (toastColorIndicator < 1) {
        toastColorIndicator += deltaTime / toasterTimerMax;
        Tint(Lerp(breadColorRaw, breadColorToasted, toastColorIndicator));
        if (toastColorIndicator > 0.3f) toastState.SetValue(EToastState::Toasted);
        return;
    }
    overToastColorIndicator += 2 * deltaTime / toasterTimerMax;
    Tint(Lerp(breadColorToasted, breadColorOverToasted, overToastColorIndicator));
    const engine::Color crust = Lerp(crustColorDefault, crustColorOverToasted, overToastColorIndicator);
    Container::ViewController::Tint(breadCrustLeftSpriteRenderer.get(), crust);
    Container::ViewController::Tint(breadCrustRightSpriteRenderer.get(), crust);
    // Set before Burnt, so that the over-toasted particles have been started even if a single long
    // frame takes the progress to 1.
    toastState.SetValue(EToastState::OverToasted);
    if (overToastColorIndicator >= 1) toastState.SetValue(EToastState::Burnt);
}

// The timer is lowered in one frame and tested in a later one. PopOut sets Done, which the first
// check catches from then on, so the slices pop and the command is sent once.
void ToasterController::UpdateCountdown(float deltaTime) {
    if (toastState.Value() == EToastState::Done) return;
    if (toasterTimer > 0 && !isButtonPressed) {
        toasterTimer -= deltaTime;
    } else if (toasterTimer <= 0) {
        PopOut();
        Send<Command::FinishToastingCommand>();
    }
}

void ToasterController::PopOut() {
    // Done comes first: it stops the particles, and from here a push or release of the lever no
    // longer moves the slices and cannot kill their pop-out tweens.
    toastState.SetValue(EToastState::Done);
    if (auto* b = breadLeft.get()) tween::LocalMove(*b, breadLeftPopOutPos, popOutBreadTweenDuration).SetEase(engine::Ease::OutElastic);
    if (auto* b = breadRight.get()) tween::LocalMove(*b, breadRightPopOutPos, popOutBreadTweenDuration).SetEase(engine::Ease::OutElastic);
    if (auto* lever = toasterButton.get()) lever->ToasterButtonMovement(popOutBreadTweenDuration, engine::Ease::OutElastic, true);
    engine::AttachTimer(*this, popOutBreadTweenDuration + 1.0f, engine::LiveHandler<void()>::Bind(this, [this] {
                            TriggerOnCurrentFlow(StateMachineDefaultDefines::End, *this);
                        }));
}

void ToasterController::OnPressToasterButton(bool pressed, float duration) {
    isButtonPressed = pressed;
    // Both directions refill the countdown: with 4 seconds left, a push sets it to 10, and the
    // release sets it to 10 again before it starts to run.
    toasterTimer = toasterTimerMax;
    if (toastState.Value() == EToastState::Done) return;
    for (auto [slice, place] : {std::pair{breadLeft.get(), pressed ? breadLeftPressedPos : breadLeftInPos},
                                std::pair{breadRight.get(), pressed ? breadRightPressedPos : breadRightInPos}}) {
        if (!slice) continue;
        // The previous move is ended first, since a quick push and release would otherwise leave
        // two tweens pulling the slice to different places.
        tween::Kill(*slice);
        tween::LocalMove(*slice, place, duration);
    }
}

void ToasterController::OnToastStateChanged(EToastState state) {
    auto play = [](engine::ParticleSystem* p, bool on) {
        if (!p) return;
        if (on) p->Play();
        else p->Stop();
    };
    switch (state) {
        case EToastState::Raw:
        case EToastState::Done:
            play(particleToasting.get(), false);
            play(particleOverToasted.get(), false);
            break;
        case EToastState::Toasted:
            play(particleToasting.get(), true);
            play(particleOverToasted.get(), false);
            break;
        case EToastState::OverToasted:
            play(particleToasting.get(), false);
            play(particleOverToasted.get(), true);
            break;
        // The particles are left as they are, so those of OverToasted keep playing until Done.
        case EToastState::Burnt: UnlockAchievement(Achievements::kBurntToast); break;
    }
}

void ToasterButtonInteractable::OnInitialize() {
    if (auto* lever = toasterButton.get()) {
        // The rest height is taken from the scene before the lever is raised to popUpPosY, where
        // it waits for the intro. A rest height of 0 gives a pressed height of -0.5, the same 0.5
        // units the slices travel.
        restPosY = lever->localPosition().y;
        pressedPosY = restPosY - 0.5f;
        engine::Vector3 p = lever->localPosition();
        lever->SetLocalPosition({p.x, popUpPosY, p.z});
    }
    if (auto* model = Model()) {
        model->isToastingFinished.Subscribe(*this, [this](bool finished) { isLocked = finished; });
        model->isInteractionPressed.Subscribe(*this, [this](bool pressed) {
            if (!pressed) ReleaseButton();
        });
    }
}

void ToasterButtonInteractable::InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) {
    auto* model = Model();
    // One poke can reach the lever at StartPoke and again at FinishPoke; only the first counts, so
    // the countdown is not reset twice by the push.
    if (isLocked || !model || model->fingerPokeState != EFingerPokeState::StartPoke) return;
    InteractableItemStatic::InteractWith(hit, actor);
    if (auto* lever = toasterButton.get()) {
        tween::Kill(*lever);
        tween::LocalMoveY(*lever, pressedPosY, 0.2f);
    }
    if (auto* toaster = toasterController.get()) toaster->OnPressToasterButton(true, 0.2f);
    isPressed = true;
}

void ToasterButtonInteractable::ReleaseButton() {
    // Until the first push, letting go elsewhere on the table does not touch the countdown. Once
    // locked, a late release cannot kill the tween that springs the lever up.
    if (isLocked || !isPressed) return;
    if (auto* lever = toasterButton.get()) {
        tween::Kill(*lever);
        tween::LocalMoveY(*lever, restPosY, 0.2f);
    }
    if (auto* toaster = toasterController.get()) toaster->OnPressToasterButton(false, 0.2f);
}

void ToasterButtonInteractable::ToasterButtonMovement(float duration, engine::Ease ease, bool toPopUp) {
    if (auto* lever = toasterButton.get()) tween::LocalMoveY(*lever, toPopUp ? popUpPosY : restPosY, duration).SetEase(ease);
}

void ToasterButtonInteractable::OnTriggerExit2D(engine::Collider2D& other) {
    if (other.gameObject().GetComponent<Modules::InteractableSystem::Actors::InteractableActor>()) ReleaseButton();
}

}  // namespace Codes::Levels::L002::Container::ViewController
