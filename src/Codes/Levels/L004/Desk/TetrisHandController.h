#pragma once
// The desk hand: the second hand of the level, live only in the Down view (inside the desk). It
// moves over the falling-block grid, takes a block, carries it sideways (vertical input is
// dropped while a block is carried) and lets it fall where the grid reports its place free. A
// carried block that bumps into something, or a grab at nothing, shakes the hand picture (the
// tween "InvalidGrab") and pauses the input. Its trigger touching a GridHandHeightDetector sends
// the level back to the Middle view. It presses the phone's power button once the phone lies
// free; the phone lights up, goes dark again and unlocks "L004_A2".
//
// The desk hand is not the level's main actor: its start replaces the main-actor start. It has
// its own input component, so switching it off leaves the main hand's alone.
//
// Mended against the written behaviour: the bump subscription of a carried block ends when the
// block is let go (a falling block no longer shakes the hand), the 2 s input timer of the Down
// view is cancelled when the view changes before it fires, and an endlessly looping "InvalidGrab"
// pauses the input for one loop.
#include <memory>

#include "Codes/Levels/Common/Characters/Base/AbstractHandMainActorController.h"
#include "Codes/Levels/Common/Characters/Mover/SmoothMoverController.h"
#include "Codes/Levels/L004/Container/WaitInClassContainer.h"
#include "Codes/Levels/L004/Desk/MovableObjectsManager.h"
#include "Codes/Levels/L004/Desk/TetrisObjectInteractable.h"
#include "Codes/Modules/InteractableSystem/Interactables/InteractableItemStatic.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "engine/core/Ref.h"
#include "engine/rx/Disposable.h"
#include "engine/tween/Tween.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace Codes::Levels::L004::Desk {

class PhoneInteractable;

class TetrisHandController : public Common::Characters::Base::AbstractHandMainActorController,
                             public Container::WaitInClassContainerUser {
public:
    ENGINE_TYPE_NAME(TetrisHandController)
    TetrisHandController() { isSetMainActor = false; }


    // Scene data.
    engine::Ref<MovableObjectsManager> movableObjectsManager;
    engine::Ref<engine::Transform> handViewTransform;
    engine::Ref<engine::SpriteRenderer> handSpriteRenderer;
    std::shared_ptr<engine::Sprite> defaultHandSprite;
    std::shared_ptr<engine::Sprite> grabHandSprite;
    std::shared_ptr<engine::Sprite> touchHandSprite;
    engine::Ref<engine::Transform> touchPosition;
    engine::Vector2 PickedUpOffset{0, 0.5f};
    float moveToObjectCenterDuration = 0.2f;
    float pickUpDuration = 0.2f;
    float moveToPowerButtonDuration = 0.5f;
    float pressDelay = 0.2f;
    float pressDuration = 0.3f;
    float liftDelay = 0.3f;
    engine::Vector2 afterTouchMoveOffset{0, -2};
    float afterTouchMoveDuration = 0.5f;

    // Run time.
    engine::Ref<TetrisObjectInteractable> objectInHand;
    bool canInteract = false;

    void Start() override;
    void PerformMove(engine::Vector2 direction) override;
    void PerformInteraction(bool isPressed) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    void GrabObject(TetrisObjectInteractable* block);
    void OnTurningOnPhone(PhoneInteractable* phone);
    void SetInteractionEnabled(bool value) { canInteract = value; }
    void OnGameViewChanged(EGameView view);
    void ReleaseObject();
    void PlayEmptyGrab();
    void PlayInvalidGrab();

    // Read by tests.
    engine::Vector2 StartLocalPosition() const { return startLocalPosition; }
    const engine::Tween& InvalidGrabTween() const { return invalidGrabTween; }

private:
    // The pause after the "InvalidGrab" shake: its full length, one loop when it loops forever.
    float InvalidGrabPause() const;
    void SetHandSprite(const std::shared_ptr<engine::Sprite>& sprite);

    engine::Vector2 startLocalPosition;
    engine::Ref<Common::Characters::Mover::SmoothMoverController> smoothMover;
    engine::Tween invalidGrabTween;
    engine::Disposable bumpSubscription;
    engine::Disposable downViewTimer;
};

// The phone found in the desk once the last wave is cleared.
class PhoneInteractable : public Modules::InteractableSystem::Interactables::InteractableItemStatic {
public:
    ENGINE_TYPE_NAME(PhoneInteractable)

    // Scene data.
    engine::Ref<engine::Transform> ButtonPosition;
    std::shared_ptr<engine::Sprite> screenOnSprite;
    std::shared_ptr<engine::Sprite> screenOffSprite;
    float screenTurnOnDelay = 0.5f;
    float screenTurnOnDuration = 2.0f;

    // Run time: the screen sequence is running.
    bool isTurnedOn = false;

    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void PlayTurnOnSequence();
};

}  // namespace Codes::Levels::L004::Desk
