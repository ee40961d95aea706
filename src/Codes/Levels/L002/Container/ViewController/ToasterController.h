#pragma once
// The toaster of level L002, which carries the level from its introduction to its end.
//
// "Introduction": Adam's left hand comes in, the two slices sink into the slots while the lever
// settles at its rest height, the hand goes back out, and the toaster triggers "Interaction".
// From then on, every frame, the slices brown (Toasted above 0.3 of the way, fully toasted after
// toasterTimerMax, then over-toasted at twice that rate and Burnt half a toasterTimerMax later,
// which unlocks "L002_A1") and the countdown runs. The countdown stands while the lever is held
// down; each push and each release puts it back to toasterTimerMax. On the first frame after it
// has reached zero the slices pop out, the lever springs up and locks, and after the pop and one
// second more the toaster triggers "End".
//
// ToasterButtonInteractable is the lever: a poke at StartPoke pushes it down (unless locked);
// letting go of the interaction input anywhere, or the finger's actor leaving its trigger, lets
// it back up once it has been pushed at least once.
#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/L002/Container/PrepareBreakfastContainer.h"
#include "Codes/Modules/InteractableSystem/Interactables/InteractableItemStatic.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"

namespace Codes::Levels::L002::Container::ViewController {

class ToasterButtonInteractable;

class ToasterController : public BreakfastViewController,
                          public FlowMachine::IOnIntroductionEnter,
                          public FlowMachine::IOnInteractionEnter {
public:
    ENGINE_TYPE_NAME(ToasterController)

    // Scene data.
    engine::Ref<engine::Transform> breadLeft, breadRight;
    engine::Ref<engine::Transform> leftHand;
    engine::Ref<ToasterButtonInteractable> toasterButton;
    engine::Ref<engine::ParticleSystem> particleToasting;
    engine::Ref<engine::ParticleSystem> particleOverToasted;
    engine::Ref<engine::SpriteRenderer> breadCrustLeftSpriteRenderer, breadCrustRightSpriteRenderer;
    engine::Vector3 breadLeftPopOutPos, breadRightPopOutPos;
    float toasterTimerMax = 10.0f;
    float popOutBreadTweenDuration = 1.0f;
    float introTweenDuration = 0.8f;
    engine::Color breadColorRaw{1, 1, 1, 1};
    engine::Color breadColorToasted{0.85f, 0.6f, 0.3f, 1};
    engine::Color breadColorOverToasted{0.25f, 0.15f, 0.1f, 1};
    engine::Color crustColorDefault{1, 1, 1, 1};
    engine::Color crustColorOverToasted{0.2f, 0.12f, 0.08f, 1};
    float toasterTimer = 0.0f;
    float toastColorIndicator = 0.0f;
    float overToastColorIndicator = 0.0f;
    engine::ReactiveProperty<EToastState> toastState{EToastState::Raw};

    // Own state.
    bool isButtonPressed = false;
    engine::Ref<engine::SpriteRenderer> breadLeftSpriteRenderer, breadRightSpriteRenderer;
    engine::Vector3 breadLeftInPos, breadRightInPos;
    engine::Vector3 breadLeftPressedPos, breadRightPressedPos;
    engine::Vector3 leftHandRestPos;

    void Start() override;
    void OnIntroductionEnter() override;
    void OnInteractionEnter() override;
    void OnPressToasterButton(bool pressed, float duration);

    // The per-frame steps (public for the tests).
    void UpdateColor(float deltaTime);
    void UpdateCountdown(float deltaTime);

    // A slice's place while the lever is held: its place in the toaster, 0.5 units further along
    // the line from its pop-out position through that place (the place itself when the two are
    // at most 0.00001 apart).
    static engine::Vector3 PressedPosition(const engine::Vector3& inPosition, const engine::Vector3& popOutPosition);

private:
    void PopOut();
    void OnToastStateChanged(EToastState state);
    void Tint(const engine::Color& bread);
    static void TriggerOnCurrentFlow(const std::string& state, BreakfastViewController& sender);
};

class ToasterButtonInteractable : public Modules::InteractableSystem::Interactables::InteractableItemStatic,
                                  public BreakfastContainerUser {
public:
    ENGINE_TYPE_NAME(ToasterButtonInteractable)

    // Scene data.
    engine::Ref<engine::Transform> toasterButton;
    engine::Ref<ToasterController> toasterController;
    float popUpPosY = 1.0f;
    // Own state.
    float restPosY = 0.0f;
    float pressedPosY = -0.5f;
    bool isLocked = false;
    bool isPressed = false;

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void ToasterButtonMovement(float duration, engine::Ease ease, bool toPopUp);
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    void ReleaseButton();
};

}  // namespace Codes::Levels::L002::Container::ViewController
