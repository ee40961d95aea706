#pragma once
// The three things in the bedroom that the walking Adam touches. Each walks him to its move
// target first (the arrival step set anew on every touch) and acts when he arrives:
//   BedInteractable      puts him back to bed (InBed);
//   CurtainInteractable  opens or closes the curtain with a small punch of scale, its trigger off
//                        until the punch has ended, the pictures swapped at the punch's peak;
//   DeskInteractable     a spell of work: Adam hidden and the figure at the desk seated and
//                        working, the picture faded out and in; under cover the night is made
//                        shorter and Adam comes back; at the end "L084_A2" is unlocked.
#include "Codes/Levels/Common/Characters/Spine/TableAnimSpineController.h"
#include "Codes/Levels/L084/Container/MidlifeCrisisContainer.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L084 {
class MidlifeCrisisMainActorController;
}

namespace Codes::Levels::L084::Interaction {

using Hit = engine::RaycastHit2D;
using Actor = Modules::InteractableSystem::Actors::InteractableActor;

class BedInteractable : public Container::MidlifeCrisisInteractable {
public:
    ENGINE_TYPE_NAME(BedInteractable)
    void InteractWith(const Hit& hit, Actor* actor) override;
    void OnArrivedAtBed();
};

class CurtainInteractable : public Container::MidlifeCrisisInteractable {
public:
    ENGINE_TYPE_NAME(CurtainInteractable)

    // Scene data.
    engine::Ref<engine::Collider2D> interactionTrigger;
    engine::Ref<engine::Transform> openedCurtain;
    engine::Ref<engine::Transform> closedCurtain;
    engine::Ref<engine::Transform> punchPoint;
    bool initiallyOpen = true;
    float punchScale = 1.1f;
    float punchTime = 0.2f;
    // Run time.
    bool opened = true;

    void OnInitialize() override;
    void InteractWith(const Hit& hit, Actor* actor) override;
    void ToggleCurtain();
    void SwapCurtain();
    void EnableInteractionTrigger();

private:
    void ShowState();
};

class DeskInteractable : public Container::MidlifeCrisisInteractable {
public:
    ENGINE_TYPE_NAME(DeskInteractable)
    static constexpr const char* kSit = "Sit";

    // Scene data.
    engine::Ref<engine::Animator> deskAnimator;
    engine::Ref<engine::SpriteRenderer> fadeFilter;
    engine::Ref<Common::Characters::Spine::TableAnimSpineController> spineController;
    float fadeDelay = 3.0f;
    float fadeTime = 1.0f;
    float fadeHoldTime = 1.0f;
    float workAnimDelay = 0.75f;
    // Run time: the main actor that last touched the desk.
    engine::Ref<MidlifeCrisisMainActorController> mainController;

    void OnInitialize() override;
    void InteractWith(const Hit& hit, Actor* actor) override;
    void OnArrivedAtDesk();
    void PlayWorkingAnimation();
    void PlayWorkFade();
    void FinishWork();
};

}  // namespace Codes::Levels::L084::Interaction
