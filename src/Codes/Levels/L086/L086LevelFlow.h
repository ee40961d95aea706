#pragma once
// The flow of boarding the plane. On "Entry" the opening picture shows, the second panel hides
// and the noodle-focus pan is listened for. "Introduction" plays itself: 3 s, the frame opens to
// one full panel over DefaultTweenDuration, and DefaultTweenDuration later the flow moves to
// "Interaction". There it follows IsCameraTransition (the default camera or the follow camera
// live) and IsSplitScreen (the frame split at 0.45 and the first panel slid to cutscene1SplitX,
// or one panel with it at cutscene1EndX), both for the flow's lifetime, and 2 s later ends the
// opening (second panel shown, the opening picture hidden).
//
// The flow does not end the level: the counter sends "End" when group E is called; "End" ->
// "Exit" is the graph's own move.
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L086/Container/WaitPlaneBoardingContainer.h"
#include "Codes/Levels/L086/WaitPlaneBoardingMainActorController.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L086 {

class L086LevelFlow : public FlowMachine::LevelFlow<WaitPlaneBoardingMainActorController>,
                      public Container::WaitPlaneBoardingContainerUser {
public:
    ENGINE_TYPE_NAME(L086LevelFlow)
    static constexpr int kLevelId = 10086;
    static constexpr float kSplitValue = 0.45f;
    static constexpr float kIntroductionWait = 3.0f;

    // Scene data.
    engine::Ref<engine::Transform> openingGroup;
    engine::Ref<engine::VirtualCamera> defaultCamera;
    engine::Ref<engine::VirtualCamera> followCamera;
    float cutscene2FocusNoodleY = 0.0f;

    L086LevelFlow() { levelDataTableId = kLevelId; }

protected:
    void InitializeOnEntry() override;
    void OnStateEntered(MorvLib::FStateMachine::IState& state) override;

private:
    void PlayIntroduction();
    void SetFrameSplit(bool isSplit);
    void OnSplitScreenChanged(bool isSplit);
    void OnCameraTransitionChanged(bool value);
    void EndOpening();
    void OnFocusDropNoodle(const Container::Event::NotifyFocusDropNoodleArgs& e);
    float TweenDuration();
};

}  // namespace Codes::Levels::L086
