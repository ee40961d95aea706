#pragma once
// The main actor of the clerks chatting: Adam's hand over the counter, moved by the player. Its
// interaction touches what the hand is on (the pen holder) until the level is ready to end.
//
// Set-up (InitActor): input registered and on; the home position taken; the pen in the hand
// hidden; isSplitScreen and isReadyToEnd followed for the object's lifetime (the first at once
// with false: a tween home, where the hand already is, and the input on again at its end).
//
// The split opening switches the input off, shows the pen and moves the hand to playPenPosition
// over transitionDuration; its closing hides the pen, moves the hand home and switches the input
// on when it arrives. Once the level is ready to end the split is no longer followed: the hand's
// tweens stop, the pen hides and the input comes on transitionDuration later (a timer tied to
// the hand); it still moves but touches nothing.
#include "Codes/Levels/Common/Characters/Base/AbstractHandMainActorController.h"
#include "Codes/Levels/L073/Container/WaitClerkChattingContainer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L073 {

class WaitClerkChattingMainActorController : public Common::Characters::Base::AbstractHandMainActorController,
                                             public Container::WaitClerkChattingContainerUser {
public:
    ENGINE_TYPE_NAME(WaitClerkChattingMainActorController)

    // Scene data.
    engine::Ref<engine::Transform> penInHand;
    engine::Vector2 playPenPosition{0, 0};
    // Run time.
    engine::Vector2 homeLocalPosition{0, 0};

    void PerformInteraction(bool pressed) override;
    bool IsInputOn() const { return inputOn_; }

protected:
    void InitActor() override;

private:
    void SetInput(bool on);
    void OnSplitScreenChanged(bool split);
    void OnReadyToEndChanged(bool ready);
    bool ReadyToEnd();
    bool inputOn_ = false;
};

}  // namespace Codes::Levels::L073
