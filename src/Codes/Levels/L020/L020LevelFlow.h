#pragma once
// The flow of the bath. Its set-up (on "Entry") follows the model's split mode and ending, and
// hides the water and both ending pictures. Split on: the frame splits to splitClipValue and the
// two panels' contents slide to their split places over transitionTime (in-out cubic); the first
// time the left panel's content arrives, the water shows and Adam may toggle split mode. Split
// off: the left panel fills the frame and the contents slide back. A toggle during a slide
// stops the running tweens where they are and starts the new ones from there.
//
// The ending: the left panel fills the frame and, 5 seconds later, the right panel fills it with
// the warm or the hot picture ("L020_A2" for the hot one), and the flow triggers "End".
//
// No code moves "Introduction" to "Interaction" or "End" to "Exit": the scene's graph does, on
// timers. The scene binds OnEnterInteractionState to the entry of "Interaction". No achievement
// is given for doing nothing.
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/Common/FrameOutline/FrameOutlineGroupControl.h"
#include "Codes/Levels/L020/Container/WaitInBathContainer.h"
#include "Codes/Levels/L020/WaitInBathMainActorController.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L020 {

class L020LevelFlow : public FlowMachine::LevelFlow<WaitInBathMainActorController>, public Container::WaitInBathContainerUser {
public:
    ENGINE_TYPE_NAME(L020LevelFlow)
    static constexpr int kLevelId = 10020;
    static constexpr float kEndingDelay = 5.0f;

    // Scene data.
    engine::Ref<FrameOutlineGroupControl> frameOutlineControl;
    engine::Ref<engine::GameObject> cutscene1;
    engine::Ref<engine::GameObject> cutscene2;
    engine::Ref<engine::GameObject> warmEnding;
    engine::Ref<engine::GameObject> hotEnding;
    engine::Ref<engine::GameObject> waterParticleSystem;
    float transitionTime = 1.0f;
    float cutscene1SplitX = 0.0f;
    float cutscene1X = 0.0f;
    float cutscene2SplitX = 0.0f;
    float cutscene2X = 0.0f;
    float splitClipValue = 0.6f;
    bool isFirstSplit = true;

    L020LevelFlow() { levelDataTableId = kLevelId; }

    // Bound by the scene to the entry of "Interaction": split mode on.
    void OnEnterInteractionState();

    // The handlers (public for tests).
    void OnSplitModeChanged(bool split);
    void OnSplitTransitionComplete();
    void OnEndingChanged(bool ending);
    void ShowEnding();

protected:
    void InitializeOnEntry() override;
    void RegisterDoNothingCallbacks() override {}
};

}  // namespace Codes::Levels::L020
