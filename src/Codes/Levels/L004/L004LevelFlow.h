#pragma once
// The flow of level L004. Its set-up (on "Entry") follows the model's view: Top shows the top
// camera, Down the desk's inside camera (and splits the frame 1 s later), Middle hides both
// (and restores the full frame when it comes back from Down). An objection of the teacher
// restarts the tween animation on the top camera's object. "Introduction" hides the
// introduction camera, waits the model's IntroBlendTime (4 s) of game time and moves on to
// "Interaction"; "End" rings the class bell and restores the full frame.
//
// The flow is typed on the hand's base class: the level's hand derives from it, and the flow
// itself never reaches into the hand.
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/Common/Characters/Base/AbstractHandMainActorController.h"
#include "Codes/Levels/Common/FrameOutline/FrameOutlineGroupControl.h"
#include "Codes/Levels/L004/Container/WaitInClassContainer.h"
#include "engine/async/Task.h"
#include "engine/camera/VirtualCamera.h"

namespace Codes::Levels::L004 {

class L004LevelFlow : public FlowMachine::LevelFlow<Common::Characters::Base::AbstractHandMainActorController>,
                      public Container::WaitInClassContainerUser {
public:
    ENGINE_TYPE_NAME(L004LevelFlow)
    static constexpr int kLevelId = 10004;

    // Scene data.
    engine::Ref<FrameOutlineGroupControl> frameOutlineControl;
    engine::Ref<engine::VirtualCamera> cameraTop;
    engine::Ref<engine::VirtualCamera> cameraDown;
    engine::Ref<engine::VirtualCamera> cameraIntro;
    engine::Ref<engine::Transform> classBell;

    L004LevelFlow() { levelDataTableId = kLevelId; }

    void OnGameViewChanged(Container::Model::EGameView view);
    void SetFrameSplit(bool split);
    void RingClassBell();

protected:
    void InitializeOnEntry() override;
    void OnStateEntered(MorvLib::FStateMachine::IState& state) override;
    // Every achievement of this level is unlocked by the component where its condition occurs;
    // none is given for doing nothing.
    void RegisterDoNothingCallbacks() override {}

private:
    engine::Task<> RunIntroduction();
    void OnTeacherObjection(MorvLib::Module::SimpleEvent::Sender, const Container::Events::NotifyTeacherObjection&);
};

}  // namespace Codes::Levels::L004
