#pragma once
// The main actor of L053: Adam's hand over the desk and under it. The hand state (the model's
// HandState) decides where the player's input goes:
//
//   FreeMoving, Unplugging  the hand moves (unless a phone move runs or a held button locked it)
//                           and touches what it is on; the index finger tilts by pushRot on a
//                           press and back on the release (pushTime, in-out quad); a release while
//                           a held button locked the hand unlocks it and sends ReleaseFingerCommand
//   ViewingRouterInfo       only a press acts: back to FreeMoving
//   Wiring                  moves go to the screwdriver hand; every press and every release
//                           turns it (TurnScrewdriverHandCommand)
//   Dialing                 moves and presses go to the finger on the keypad
//
// The full lockout drops every move and press (releases too): set on entering ViewingRouterInfo
// or Wiring and on going back from either to FreeMoving, lifted by every
// NotifyFinishCutsceneSplitArgs, so the hand stays still while a close-up opens or closes. The
// hand state current when the actor starts is not reacted to. A hand state outside the five is
// logged as an error and skipped (input in it does nothing).
//
// MoveToPickupPhone carries the desk phone from its cradle to phoneLeaveTarget and into Dialing;
// when HandState becomes FreeMoving with the phone in hand, the hand carries it back.
#include "Codes/Levels/Common/Characters/Base/AbstractHandMainActorController.h"
#include "Codes/Levels/L053/Container/WaitForNetworkContainer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L053 {

class WaitForNetworkMainActorController : public Common::Characters::Base::AbstractHandMainActorController,
                                          public Container::WaitForNetworkContainerUser {
public:
    ENGINE_TYPE_NAME(WaitForNetworkMainActorController)

    // Scene data.
    engine::Ref<engine::Transform> phoneLeaveTarget;
    engine::Ref<engine::Transform> indexPivot;
    engine::Ref<engine::Transform> punchPoint;
    engine::Ref<engine::Transform> defaultHand;
    engine::Ref<engine::Transform> grabbingHand;
    engine::Ref<engine::Rigidbody2D> handBody;
    float punchTime = 0.2f;
    float punchScale = 1.05f;
    float phonePickupTime = 0.5f;
    float phoneLeaveTime = 1.0f;
    float pushRot = 4.0f;
    float pushTime = 0.1f;

    void PerformMove(engine::Vector2 direction) override;
    void PerformInteraction(bool pressed) override;
    void MoveToPickupPhone(const engine::Vector3& worldPosition);
    void LockMovement();

    bool IsFullyLockedOut() const { return fullLockout_; }
    bool IsMovementLocked() const { return lockMovement_; }
    bool HasPhone() const { return hasPhone_; }
    bool IsInTweenWithPhone() const { return inTweenWithPhone_; }
    // The handler of HandState's changes (public for tests).
    void OnHandStateChanged(Container::EHandState state);

protected:
    void InitActor() override;

private:
    Container::EHandState CurrentHandState();
    void TiltIndexFinger(bool pressed);
    void ReturnPhone();

    bool lockMovement_ = false;
    bool fullLockout_ = false;
    bool hasPhone_ = false;
    bool inTweenWithPhone_ = false;
    engine::Vector3 phoneReturnPoint_;
    Container::EHandState prevHandState_ = Container::EHandState::FreeMoving;
};

}  // namespace Codes::Levels::L053
