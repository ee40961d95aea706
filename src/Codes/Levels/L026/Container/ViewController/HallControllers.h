#pragma once
// The hall of level L026: the doors, the worn cover items, the box and the intro phone.
//
// DoorOpenTriggerController: Adam (a collider whose own object carries the main actor) entering
// `trigger` sends OpenDoorCommand(doorToOpen), every time; other colliders are ignored.
//
// DoorController: a request for its own door while closed opens it: the local x scale of
// doorTransform to openScale in openTime (linear), held remainOpenTime, back to 1 (not to the
// scene's scale) in openTime. From the start of opening to the end of closing (inTween) every
// request is dropped without a message.
//
// CoverBodyItemController: the box (or pot) Adam wears. It follows AdamState (a new value hides
// it, with a puff at its place when it was worn); a drop of its own kind shows it at the drop's
// world position and drops its local y to idleY in dropTime (the default ease); every move
// command lifts it to hoverY and sways it (moving) or settles it to idleY and stops the sway
// (standing), transitionTime each, whether worn or not. OnInitialize is the subclass's hook.
//
// BoxController: touching the box (InteractHallItemCommand(Box)) puts Adam in WearingBox. The
// box then spins one turn (boxRotateAmount about its local z, 0.4 s, linear), rises to the local
// y boxFloatHeight (0.5 s, out-quart) and slides to Adam's world x read once (0.5 s, linear); at
// the slide's end it hides and sends DropCoverItemCommand(Box, its world position). Back in
// DefaultWalk by any road, the box is back at its start place, unturned, shown, with a puff. A
// breakout while WearingBox puts Adam back to DefaultWalk and puffs once more (two puffs in the
// frame). A return to DefaultWalk while the box is still flying stops the flight without its
// end, so the box is not hidden again nor dropped on an Adam who is no longer disguised.
//
// PhoneController: its animator is disabled from the phone's start until the flow enters
// "Introduction", and enabled from then on.
#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/Common/TweenAnim/IdleMotionControls.h"
#include "Codes/Levels/L026/Container/SneakOutContainer.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L026::Container::ViewController {

class DoorOpenTriggerController : public SneakOutViewController {
public:
    ENGINE_TYPE_NAME(DoorOpenTriggerController)

    // Scene data.
    engine::Ref<engine::Collider2D> trigger;
    EDoor doorToOpen = EDoor::HallDoor;

    void Start() override;
    void OpenDoor();
};

class DoorController : public SneakOutViewController {
public:
    ENGINE_TYPE_NAME(DoorController)

    // Scene data.
    engine::Ref<engine::Transform> doorTransform;
    EDoor doorType = EDoor::HallDoor;
    float openScale = 0.5f;
    float openTime = 0.3f;
    float remainOpenTime = 2.0f;

    // Run time.
    bool inTween = false;

    void Start() override;
    void OnOpenDoor(EDoor door);

private:
    void OpenDoor();
    void HoldOpen();
    void CloseDoor();
};

class CoverBodyItemController : public SneakOutViewController {
public:
    ENGINE_TYPE_NAME(CoverBodyItemController)

    // Scene data.
    engine::Ref<engine::Transform> itemTransform;
    engine::Ref<Common::TweenAnim::IdleSwingControl> idleSwingControl;
    engine::Ref<engine::ParticleSystem> resetPoof;
    EHallItemType coverType = EHallItemType::Box;
    float hoverY = 0.0f;
    float idleY = 0.0f;
    float dropTime = 0.5f;
    float transitionTime = 0.2f;

    // Run time.
    bool active = false;

    void Start() override;

    // The handlers (public for tests).
    void OnAdamStateChanged(EAdamState state);
    void OnDropCoverItem(EHallItemType type, const engine::Vector3& position);
    void OnMoveCover(bool isMoving);
    void DropAt(const engine::Vector3& position);

protected:
    virtual void OnInitialize() {}
};

class BoxController : public SneakOutViewController {
public:
    ENGINE_TYPE_NAME(BoxController)

    // Scene data.
    engine::Ref<engine::ParticleSystem> boxPoof;
    engine::Ref<engine::Transform> boxTransform;
    float boxFloatHeight = 14.0f;
    float boxFloatTime = 0.5f;
    float boxRotateAmount = 360.0f;
    float boxRotateTime = 0.4f;

    // Run time.
    bool onAdam = false;
    engine::Vector3 initialBoxLocalPosition;

    bool IsFlying() const { return slide_.IsActive(); }

    void Start() override;

    // The handlers (public for tests).
    void OnAdamStateChanged(EAdamState state);
    void OnInteractHallItem(EHallItemType type);
    void OnBreakout();

private:
    void FlyOntoAdam();
    void OnFlightComplete();
    void ResetBoxTransform();
    void StopFlight();
    void PlayPoof();

    engine::Tween turn_;
    engine::Tween rise_;
    engine::Tween slide_;
};

class PhoneController : public SneakOutViewController, public virtual FlowMachine::IOnIntroductionEnter {
public:
    ENGINE_TYPE_NAME(PhoneController)

    // Scene data.
    engine::Ref<engine::Animator> introAnimation;

    void Start() override;
    void OnIntroductionEnter() override;
};

}  // namespace Codes::Levels::L026::Container::ViewController
