#pragma once
// The control panel's interactables, touched by the close-up's hand (ControlPanelHandController):
//
//   AdamHandIntractableActor          the hand's interaction actor (fingertip or hammer head);
//                                     IsTouchingDrawer while a drawer's collider is in its trigger
//   ThirdPersonControlPanelInteractable  the panel as Adam touches it in the room: opens the
//                                     close-up (ChangeControlPanelCommand(true)) unless it is open
//   SimonButtonInteractable           a coloured button of the colour-memory game: white, default
//                                     or lit; a press (0.1 s down, 0.1 s up) reports its colour
//   SimonMiddleButtonInteractable     starts a round when the game is idle and stays down until
//                                     the game is idle again
//   SliderInteractable                a knob on a straight (maybe slanted) track between two
//                                     sibling markers; held by the fingertip, it moves 2 units a
//                                     second by the sign of the hand's vertical input
//   TimeTravelButtonBoxInteractable   the box over the time-travel button; the first hammer blow
//                                     breaks it and arms the button
//   TimeTravelButtonInteractable      pressed once with the bare finger: sinks in 0.3 s, then
//                                     TimeTravelCommand
//   HammerDrawerInteractable          shut until NotifyOpenDrawerArgs (1 s out-back to openX);
//                                     a touch takes the hammer or puts it back
//   CrackScreenInteractable           cracks under the first hammer blow
//
// A hammer-only or finger-only refusal does nothing at all: no sound, no interact event.
#include <vector>

#include "Codes/Levels/L085/Container/AwardCeremonyContainer.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L085::Container::ViewController {
class SimonGroupController;
class ControlPanelHandController;
}  // namespace Codes::Levels::L085::Container::ViewController

namespace Codes::Levels::L085::Interaction {

namespace Kit = Common::Kit;
using Modules::InteractableSystem::Actors::InteractableActor;
using PanelInteractable = Kit::LevelInteractable<Container::AwardCeremonyContainer>;

class AdamHandIntractableActor : public InteractableActor {
public:
    ENGINE_TYPE_NAME(AdamHandIntractableActor)

    bool isTouchingDrawer = false;
    bool IsTouchingDrawer() const { return isTouchingDrawer; }

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
};

class ThirdPersonControlPanelInteractable : public PanelInteractable {
public:
    ENGINE_TYPE_NAME(ThirdPersonControlPanelInteractable)

    void InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) override;
};

class SimonButtonInteractable : public PanelInteractable {
public:
    ENGINE_TYPE_NAME(SimonButtonInteractable)

    // Scene data.
    engine::Ref<engine::SpriteRenderer> upperButtonRenderer;
    engine::Ref<engine::SpriteRenderer> lowerButtonRenderer;
    ESimonButton simonButton = ESimonButton::Red;
    engine::Color defaultColor{1, 1, 1, 1};
    engine::Color clickColor{1, 1, 1, 1};
    // Run time.
    bool isPressing = false;
    float upperButtonY = 0.0f;
    engine::Ref<Container::ViewController::SimonGroupController> simonGroup;

    void Awake() override;
    void TurnWhite();
    void TurnColor(bool isHighlighted);
    void InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) override;
    void OnPressComplete();

private:
    void Tint(const engine::Color& color);
};

class SimonMiddleButtonInteractable : public PanelInteractable {
public:
    ENGINE_TYPE_NAME(SimonMiddleButtonInteractable)

    // Scene data.
    engine::Ref<engine::Transform> button;
    float buttonTargetY = 0.0f;
    // Run time.
    engine::Ref<Container::ViewController::SimonGroupController> simonGroup;
    bool canPress = true;
    float buttonOriginY = 0.0f;

    void Awake() override;
    void ReleaseButton(bool canPressAgain);
    void InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) override;
};

class SliderInteractable : public PanelInteractable {
public:
    ENGINE_TYPE_NAME(SliderInteractable)

    // Scene data.
    engine::Ref<engine::Transform> topPoint;
    engine::Ref<engine::Transform> bottomPoint;
    float initialRatio = 0.0f;
    // Run time.
    float moveDirection = 0.0f;
    float currentRatio = 0.0f;
    engine::Vector3 topLocalPosition{0, 0, 0};
    engine::Vector3 bottomLocalPosition{0, 0, 0};

    float CurrentRatio() const { return currentRatio; }
    void SetMoveDirection(float direction) { moveDirection = direction; }
    void Start() override;
    void Update() override;
    // One frame's move of `dt` seconds (what Update runs with the frame's duration).
    void Step(float dt);
    void InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) override;
};

class TimeTravelButtonInteractable : public PanelInteractable {
public:
    ENGINE_TYPE_NAME(TimeTravelButtonInteractable)

    // Scene data.
    float moveDownY = 0.0f;
    engine::Ref<engine::Collider2D> ownCollider;

    void SetColliderEnabled(bool enabled);
    void InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) override;

protected:
    void OnInitialize() override;
};

class TimeTravelButtonBoxInteractable : public PanelInteractable {
public:
    ENGINE_TYPE_NAME(TimeTravelButtonBoxInteractable)

    // Scene data.
    engine::Ref<engine::SpriteRenderer> boxRenderer;
    std::shared_ptr<engine::Sprite> boxBrokenSprite;
    engine::Ref<TimeTravelButtonInteractable> timeTravelButton;
    engine::Ref<engine::Transform> debrisStartPoint;
    std::vector<engine::Ref<engine::Transform>> boxDebris;
    // Run time.
    bool isBroken = false;
    engine::Ref<engine::Collider2D> ownCollider;

    void InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) override;

protected:
    void OnInitialize() override;

private:
    void BreakBox();
};

class HammerDrawerInteractable : public PanelInteractable {
public:
    ENGINE_TYPE_NAME(HammerDrawerInteractable)

    // Scene data.
    engine::Ref<engine::Transform> hammer;
    float openX = 0.0f;
    engine::Ref<engine::Collider2D> ownCollider;

    void InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) override;
    void OnOpenDrawer();

protected:
    void OnInitialize() override;
};

class CrackScreenInteractable : public PanelInteractable {
public:
    ENGINE_TYPE_NAME(CrackScreenInteractable)

    // Scene data.
    std::vector<engine::Ref<engine::Transform>> screenCracks;
    engine::Ref<engine::Collider2D> ownCollider;

    void InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) override;

protected:
    void OnInitialize() override;
};

// Whether the level's model says the hand holds the hammer (false without a model).
bool IsHoldingHammer();

}  // namespace Codes::Levels::L085::Interaction
