#pragma once
// The flow of the spooky night. On "Entry" it follows the control type: the hand's control
// splits the picture into two frames (clip 0.65) and slides the eyelids' drawing aside (local x
// -5), the eyes' control goes back to one frame (clip 1) and x 0, each over 1 s (the slide
// in-out cubic; a split asked for while one plays is dropped, the slide starts all the same).
// The subscription hears the present value at once, so "Entry" asks for one frame.
// "Introduction" fires "ToIntro" on the intro-and-end animator; "Interaction" switches the
// intro-and-end camera off (the eyes' camera takes over); "End" switches it on again, fires
// "ToEnd" and, when the huge bear was seen this play, sinks the bear's shadow to local y -18
// over 2 s after 2 s.
//
// The level's code moves the flow only to "End" (the eyelids, when the eyes have closed). The
// scene's graph moves "Introduction" to "Interaction" after the intro and "End" to "Exit" after
// the end clip. Every achievement of the level belongs to a component; none is given for doing
// nothing.
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L010/Container/SpookyNightContainer.h"
#include "Codes/Levels/L010/SpookyNightMainActorController.h"
#include "engine/animator/Animator.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"

namespace Codes::Levels::L010 {

class L010LevelFlow : public FlowMachine::LevelFlow<SpookyNightMainActorController>, public Container::SpookyNightContainerUser {
public:
    ENGINE_TYPE_NAME(L010LevelFlow)
    static constexpr int kLevelId = 10010;

    // Scene data.
    engine::Ref<engine::Transform> eyelidGroup;
    engine::Ref<engine::Animator> introAndEndAnimator;
    engine::Ref<engine::VirtualCamera> introAndEndCamera;
    engine::Ref<engine::Transform> bearShadow;

    L010LevelFlow() { levelDataTableId = kLevelId; }

    void OnPlayerControlTypeChanged(Container::EPlayerControlType type);

protected:
    void InitializeOnEntry() override;
    void OnStateEntered(MorvLib::FStateMachine::IState& state) override;
    void RegisterDoNothingCallbacks() override {}
};

}  // namespace Codes::Levels::L010
