/*
 * Drives Adam's facing, slap pose, visibility and input from three sources: the level's model, two
 * events and a check made every frame. Update derives the facing, and while his back is turned it
 * runs the slap timer into the slap state; the subscribers of those two states change skin,
 * animation and hand. isMoveLocked links the parts, since it blocks moving and freezes the facing
 * together. Awake must store the starting position before it subscribes to the model, because
 * subscribing calls the handlers at once.
 */
#include "Codes/Levels/L037/InsomniaMainActorController.h"

#include <algorithm>

#include "Codes/Levels/L037/Container/Interaction/InsomniaInteractables.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L037 {

using Container::EStatus;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;
using SpineDirection = Common::Characters::Spine::SpineBaseController::Direction;
namespace tween = engine::tween;

// Without a live model the answer is false, so the night's behaviour goes on.
bool InsomniaMainActorController::IsMorning() const {
    auto* model = Container::WaitInsomniaContainer::LiveModel();
    return model && model->IsMorning.Value();
}

void InsomniaMainActorController::Awake() {
    BaseAdamMainActorController::Awake();
    if (auto* input = GetInputController()) {
        // The inner cast fixes the path by which the IGameInputActor base is reached: through
        // IDefaultCharacterActor.
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::IDefaultCharacterActor*>(this)));
    }
    SwitchInputEnabled(false);
    initialLocalPosition = transform().localPosition();
    // Replays NotSlap at once, which puts on the back skin, plays the back idle and punches the
    // body before any slap has happened.
    slapState.Subscribe(*this, [this](ESlapState s) { OnSlapStateChanged(s); });
    auto* model = Container::WaitInsomniaContainer::StartingModel();
    model->OnBedStatus.Subscribe(*this, [this](EStatus s) { OnStatusChanged(s); });
    model->IsMorning.Subscribe(*this, [this](bool v) { OnMorningChanged(v); });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Container::Event::NotifySlapJohnnyArgs>::Create(
                   this, [this](Sender, const Container::Event::NotifySlapJohnnyArgs&) { StartSlap(); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Container::Event::NotifyAutoMoveArgs>::Create(
                   this, [this](Sender, const Container::Event::NotifyAutoMoveArgs& e) { OnAutoMove(e.IsAutoMoving); }));
    // Subscribing later than slapState lets the facing have the last word: its replay after 0.1 s
    // puts the front skin back if the facing is Default.
    RxTimerExtension::AttachRxTimer(*this, 0.1f, [this] {
        facingState.Subscribe(*this, [this](EFacingState s) { OnFacingChanged(s); });
    });
}

void InsomniaMainActorController::Update() {
    if (IsMorning()) return;
    if (!isMoveLocked) {
        auto* mover = MoverController();
        auto* actor = interactableActor.get();
        // A missing mover counts as standing still. The limit is on the squared length, so it
        // means a length below 0.00001.
        const bool still = !mover || mover->GetMoveVector().sqrMagnitude() < 1e-10f;
        const bool touching = actor && actor->InteractableItemsCount() > 0;
        facingState.SetValue(still && touching ? EFacingState::Back : EFacingState::Default);
    }
    if (facingState.Value() == EFacingState::Back) {
        // With slapTimerMax 0.3 and frames of 0.125 s the timer goes 0.175, 0.05, 0: two frames in
        // Slap, then NotSlap. A single frame of 0.3 s or more skips the pose. The inner max keeps
        // the upper bound from falling below the lower one, which std::clamp does not allow.
        slapTimer = std::clamp(slapTimer - engine::Time::deltaTime(), 0.0f, std::max(slapTimerMax, 0.0f));
        // An unchanged value notifies nobody, so a new slap during the pose refills the timer and
        // lengthens the pose without restarting its animation.
        slapState.SetValue(slapTimer > 0.0f ? ESlapState::Slap : ESlapState::NotSlap);
    }
}

void InsomniaMainActorController::PerformMove(engine::Vector2 input) {
    if (!isMoveLocked) BaseAdamMainActorController::PerformMove(input);
}

void InsomniaMainActorController::PerformInteraction() {
    if (IsMorning() || facingState.Value() != EFacingState::Back) return;
    if (auto* actor = interactableActor.get()) actor->HandleActorInteractions();
}

// Only the front of the list counts: Johnny in second place gives false, as does an empty list or
// a null first entry.
bool InsomniaMainActorController::FirstTouchedIsJohnny() const {
    auto* actor = interactableActor.get();
    if (!actor || actor->actorInteractableItems.empty()) return false;
    auto* first = actor->actorInteractableItems.front().get();
    return first && first->gameObject().GetComponent<Container::Interaction::JonnyInteractable>();
}

void InsomniaMainActorController::OnFacingChanged(EFacingState state) {
    auto* spine = pajamaSpineController.get();
    switch (state) {
        case EFacingState::Default:
            if (auto* hand = rightHandSpineOverride.get()) hand->gameObject().SetActive(false);
            if (spine) {
                spine->isMoveAnimationOn = true;
                auto* mover = MoverController();
                // Refreshes the animation from the current move vector right away, since the back
                // idle was forced while move animation was off.
                spine->OnMoveSpineAnimationUpdate(mover ? mover->GetMoveVector() : engine::Vector2{});
                spine->SetSkin(frontSkinName);
            }
            break;
        case EFacingState::Back:
            if (spine) {
                spine->isMoveAnimationOn = false;
                spine->SetSkin(backSkinName);
                spine->ForcePlayAnimation(idleBackAnimationName, 1.0f, true, false, true);
                if (FirstTouchedIsJohnny()) spine->SetFaceDirection(SpineDirection::Right);
            }
            break;
    }
}

void InsomniaMainActorController::OnSlapStateChanged(ESlapState state) {
    auto* spine = pajamaSpineController.get();
    if (spine) spine->SetSkin(backSkinName);
    auto* hand = rightHandSpineOverride.get();
    if (state == ESlapState::Slap) {
        if (hand) hand->gameObject().SetActive(true);
        // The lock also holds the facing at Back, and the timer needs that to keep running down
        // and end the pose.
        isMoveLocked = true;
        if (spine) spine->ForcePlayAnimation(slapAnimationName, 1.0f, true, true, true);
    } else {
        if (hand) hand->gameObject().SetActive(false);
        if (spine) spine->ForcePlayAnimation(idleBackAnimationName, 1.0f, true, true, true);
        BodyPunch();
        isMoveLocked = false;
    }
}

void InsomniaMainActorController::BodyPunch() {
    // A punch cut short leaves the scale part way, so it is reset to 1 before the next; otherwise
    // quick slaps could build up a distortion.
    tween::Kill(transform());
    transform().SetLocalScale({1, 1, 1});
    tween::PunchScale(transform(), {0.02f, 0.05f, 0}, 0.15f, 0, 0.0f);
}

void InsomniaMainActorController::StartSlap() {
    if (IsMorning()) return;
    slapTimer = slapTimerMax;
    if (auto* hand = rightHandSpineOverride.get()) {
        const engine::Vector2 at = isNextSlapLeft ? leftSlapPosition : rightSlapPosition;
        // Only x and y come from the slap position; the hand keeps its own depth.
        const engine::Vector3 p = hand->localPosition();
        hand->SetLocalPosition({at.x, at.y, p.z});
    }
    isNextSlapLeft = !isNextSlapLeft;
    BodyPunch();
}

void InsomniaMainActorController::OnAutoMove(bool autoMoving) {
    isMoveLocked = autoMoving;
    if (autoMoving) {
        // The locked facing sends no change during the walk, so the front skin has to be set here.
        if (auto* spine = pajamaSpineController.get()) spine->SetSkin(frontSkinName);
    }
}

// OnBed and Intro both take the hiding branch, so the replay of Intro in Awake already hides him.
void InsomniaMainActorController::OnStatusChanged(EStatus status) {
    auto* mesh = spineMesh.get();
    if (Container::CheckedEnum(status, Container::kStatusCount, "OnBedStatus") == EStatus::OnGround) {
        transform().SetLocalPosition(initialLocalPosition);
        if (mesh) mesh->gameObject().SetActive(true);
        if (auto* spine = pajamaSpineController.get()) {
            spine->SetSkin(frontSkinName);
            spine->ForcePlayAnimation(idleAnimationName, 1.0f, true, true, true);
            spine->SetFaceDirection(SpineDirection::Right);
        }
        auto* model = Container::WaitInsomniaContainer::LiveModel();
        const float delay = model ? model->TransitionDuration : 2.0f;
        // Morning switches the controls off for good: a switch-on still pending then is dropped.
        RxTimerExtension::AttachRxTimer(*this, delay, [this] {
            if (!IsMorning()) SwitchInputEnabled(true);
        });
    } else {
        if (mesh) mesh->gameObject().SetActive(false);
        SwitchInputEnabled(false);
    }
}

void InsomniaMainActorController::OnMorningChanged(bool morning) {
    if (!morning) return;
    // Update stops at morning, so a slap pose still running would never reach NotSlap; its hand
    // has to be hidden here.
    if (auto* hand = rightHandSpineOverride.get()) hand->gameObject().SetActive(false);
    if (auto* spine = pajamaSpineController.get()) tween::Kill(*spine);
    tween::Kill(transform());
    if (auto* spine = pajamaSpineController.get()) {
        spine->SetSkin(frontSkinName);
        spine->ForcePlayAnimation(idleAnimationName, 1.0f, true, false, true);
    }
    SwitchInputEnabled(false);
}

}  // namespace Codes::Levels::L037
