#pragma once
// Inside the family car: Adam's hand, the window crank, the window and the bird's droppings.
//
// InCarHandController: the hand the player moves while Adam sits in the car (it is not the
// level's main actor). A press pokes (the detector stays where it was, the hand dips 0.2 and comes
// back, 0.1 s each, then the detector is back at the hand's origin) unless the first item the
// detector holds is the crank, which takes the hand instead: input off, a 0.5 s glide to the grip,
// then pinned to it (FixedHardFollow on, mover off). Letting go moves it 0.4 down in 0.2 s, then
// it is free again. Adam getting out parks the hand (input off); back in, it glides home over
// EnterCarDuration and only then answers the input. A release does nothing.
//
// WindowCrankController: the crank. Grabbed, it takes the move input HandToCrankDuration later;
// an interaction (press or release) lets go at once. Each physics step CrankStep turns the handle
// by rotateStepAngle towards the push: clockwise (winding the window down) while the push's dot
// with the forward marker is above 0.1, counter-clockwise below -0.1, and not at all at an end:
// pushing clockwise against the open end (ratio above 0.99) sends SpawnBirdPoopCommand while no
// dropping has fallen yet, pushing counter-clockwise against the closed end (below 0.01) nothing.
//
// CarWindowMovement: the glass follows the crank's direction each frame at moveSpeed between its
// top (closed, ratio 0) and bottom (open, ratio 1) positions, unclamped, so the last step may
// pass an end by up to one frame's step; it posts 1700005 when it starts moving and 1700006 when
// it stops (and once as it starts up).
//
// BirdPoopController: when the droppings are spawned, the dropping falls to targetPosition in
// 0.65 s (in-cubic, 1700002 as it lands), splashes at 0.52 s, and 1.65 s after the start
// "L017_A0" is unlocked. A later play of the level starts from a new model, so it falls only when
// spawned again.
//
// BirdPoopSpawner and BirdPoop: a copy of the dropping template dropped on the hand or on the
// window, on NotifyCreateDropPoopEventArgs, which nothing in the level sends; and the window's
// bottom edge wiping a dropping in four steps of alpha (0.75, 0.5, 0.25, gone), each wipe armed
// by the edge passing the lower boundary.
#include <string>

#include "Codes/Levels/Common/Characters/Base/AbstractHandMainActorController.h"
#include "Codes/Levels/Common/Characters/Base/UnitController/BaseInputUnitController.h"
#include "Codes/Levels/L017/Container/WaitForTrafficContainer.h"
#include "Codes/Levels/L017/GamePlay/Detectors.h"
#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace Codes::Levels::L017::Container::ViewController {

class CarWindowMovement : public engine::Component {
public:
    ENGINE_TYPE_NAME(CarWindowMovement)
    engine::Vector2 topPosition{0, 0};
    engine::Vector2 bottomPosition{0, -3};
    float moveSpeed = 2.0f;
    float minPositionY = 0, topPositionX = 0, maxPositionY = 0, bottomPositionX = 0;
    float movementRatio = 0.0f;
    EWindowCrankDirection direction = EWindowCrankDirection::Stopped;
    engine::ReactiveProperty<bool> isMoving{false};

    void SetDirection(EWindowCrankDirection d) { direction = d; }
    float GetMovementRatio() const { return movementRatio; }
    void Start() override;
    void Update() override { MoveWindow(engine::Time::deltaTime()); }
    void MoveWindow(float dt);
};

// One physics step of the crank: the window's new direction, the handle's turn and whether the
// droppings are to be spawned.
struct CrankStepResult {
    EWindowCrankDirection direction = EWindowCrankDirection::Stopped;
    float angle = 0.0f;
    bool spawnBirdPoop = false;
};
CrankStepResult CrankStep(engine::Vector2 push, engine::Vector2 forward, float ratio, bool poopSpawned, float stepAngle);

class WindowCrankController : public Common::Characters::Base::UnitController::BaseInputUnitController,
                              public virtual Modules::InputSystem::Actor::Base::IInputMoveActor,
                              public virtual Modules::InputSystem::Actor::Base::IInputInteractionActor,
                              public Container::WaitForTrafficContainerUser {
public:
    ENGINE_TYPE_NAME(WindowCrankController)
    engine::Ref<engine::Transform> crankHandle;
    engine::Ref<engine::Transform> crankEndPoint;
    engine::Ref<engine::Transform> crankForwardDirection;
    engine::Ref<engine::Transform> crankMoveDirection;
    engine::Ref<CarWindowMovement> carWindow;
    float rotateStepAngle = 3.0f;
    engine::Vector2 moveInput{0, 0};

    void OnPerformMove(engine::Vector2 direction) override { moveInput = direction; }
    void OnCancelMove(engine::Vector2 direction) override { moveInput = direction; }
    void OnStartPerformInteraction(bool isPressed) override;

    void Start() override;
    void FixedUpdate() override { UpdateCrank(); }
    void UpdateCrank();

private:
    void OnMoveHandToCrank(bool toCrank);
    void PunchCrank();
};

class InCarHandController : public Common::Characters::Base::AbstractHandMainActorController,
                            public Container::WaitForTrafficContainerUser {
public:
    ENGINE_TYPE_NAME(InCarHandController)
    enum class EState { Free, Poking, ToCrank, OnCrank, FromCrank, Parked, Returning };

    engine::Ref<engine::Transform> crankEnd;
    engine::Ref<GamePlay::FixedHardFollow> hardFollow;
    engine::Vector3 startLocalPosition{0, 0, 0};

    InCarHandController() { isSetMainActor = false; }
    void Start() override;
    void PerformInteraction(bool pressed) override;
    EState State() const { return state_; }

    void OnIsInCarChanged(bool isInCar);
    void OnMoveHandToCrank(bool toCrank);

private:
    void AttachToCrank();
    void DetachFromCrank();
    void RestoreInteractableActor();
    void SetMoverEnabled(bool enabled);

    EState state_ = EState::Free;
};

class BirdPoopController : public WaitForTrafficViewController {
public:
    ENGINE_TYPE_NAME(BirdPoopController)
    engine::Ref<engine::Transform> birdPoop;
    engine::Vector2 targetPosition{0, 0};
    void Start() override;

private:
    void PlayBirdPoopDrop();
};

class BirdPoop : public engine::Component {
public:
    ENGINE_TYPE_NAME(BirdPoop)
    float alphaCleanStep = 0.25f;
    engine::Ref<engine::Transform> upBoundary;
    engine::Ref<engine::Transform> lowBoundary;
    std::string windowDownEdgeName = "SPC_WindowBottomMark";
    bool isCleanArmed = false;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;

    void Start() override;
    void OnLowBoundaryCrossed() { isCleanArmed = true; }
    void OnUpBoundaryEnter();

private:
    void CleanStep();
};

class BirdPoopSpawner : public WaitForTrafficViewController {
public:
    ENGINE_TYPE_NAME(BirdPoopSpawner)
    // The dropping template (its root carries a BirdPoop and a sprite renderer).
    std::shared_ptr<engine::Prefab> birdPoopPrefab;
    engine::Ref<engine::Transform> spcPoopDropPointOnHand;
    engine::Ref<engine::Transform> spcPoopDropPointOnWindow;
    std::shared_ptr<engine::Sprite> poopOnHandSprite;
    float dropOnWindowHeight = 9.0f;
    float dropOnWindowDuration = 0.45f;
    float dropOnHandHeight = 15.0f;
    float dropOnHandDuration = 0.75f;
    void Start() override;
    void DropPoop(bool onHand);
};

}  // namespace Codes::Levels::L017::Container::ViewController
