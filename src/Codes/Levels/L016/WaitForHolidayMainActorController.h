#pragma once
// Adam's hand in front of the two advent calendars, the level's main actor, moved by the player.
//
// Every frame: while it holds a box (followTarget set and still alive) it sits on the box's grab
// point and nothing else happens; otherwise the screen clamp runs and the hand tilts by its local
// x: rotationRange.Max at the left end of screenXRange, rotationRange.Min at the right end.
//
// A press touches what its interactable actor detects unless touching is blocked; releases do
// nothing. Entering a side marker (a trigger with a LeftRightDetector) tells the model the side
// (ChangeHandOnRightCommand, always sent); a real change of side also blocks touching for 1 s (a
// second change within that second restarts the block). A press while blocked is lost.
//
// A box that calls the hand (NotifyDrawOutAdventBoxArgs, grabbing) switches its input off; after
// 0.1 s it moves over 0.3 s to where the grab point was when called, then follows the point.
// When the box lets go the input comes back, the hand stops following and its pivot gives a
// short shake (rotation reset, punched by -1 degree about z over 0.2 s, reset again).
//
// followTarget is a liveness-checked reference: a grab point destroyed meanwhile reads as none,
// and the hand goes back to the player's control.
#include "Codes/Levels/Common/Characters/Base/AbstractHandMainActorController.h"
#include "Codes/Levels/L016/Container/WaitForHolidayContainer.h"
#include "MorvLib/Types/MinMax.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Ref.h"

namespace Codes::Levels::L016 {

class WaitForHolidayMainActorController : public Common::Characters::Base::AbstractHandMainActorController,
                                          public Container::WaitForHolidayContainerUser {
public:
    ENGINE_TYPE_NAME(WaitForHolidayMainActorController)

    // Scene data.
    engine::Ref<engine::Transform> handPivot;
    MorvLib::Types::MinMaxFloat rotationRange;
    // Run time.
    engine::Ref<engine::Transform> followTarget;
    bool isInteractionBlocked = false;
    TesskUtil::Core::FluentExt::RxTimerInfo unblockTimer;
    bool hasUnblockTimer = false;

    void PerformInteraction(bool isPressed) override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // The steps (public for tests).
    void TiltHand();
    void OnDrawOutAdventBox(const Container::Event::NotifyDrawOutAdventBoxArgs& args);
    void PunchHand(float z);
    // The tilt at local x (degrees about z).
    static float TiltZ(float x, const MorvLib::Types::MinMaxFloat& xRange, const MorvLib::Types::MinMaxFloat& rotation);

protected:
    void InitActor() override;
};

namespace Gameplay {

// A side marker: the trigger that tells on which calendar the hand is.
class LeftRightDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(LeftRightDetector)
    bool isOnRight = false;
    bool IsOnRight() const { return isOnRight; }
};

}  // namespace Gameplay

}  // namespace Codes::Levels::L016
