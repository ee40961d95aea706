#pragma once
// The flow of the day the internet is down. Its set-up (on "Entry") follows the model's HandState
// (the current value too: FreeMoving at "Entry" plays a split to one frame, which sends
// FinishCutsceneSplitCommand a second later) and hears NotifyShowSpaceArgs.
//
// Each hand state: FreeMoving splits to 0 (one frame over the whole screen) and hides the
// under-desk camera; ViewingRouterInfo splits to infoClipVal (0.5), Wiring to wiringClipVal (0.8);
// Unplugging shows the under-desk camera (no split); Dialing does nothing. Every split request
// ends in exactly one FinishCutsceneSplitCommand once its split is over, also when the split
// component was busy (the request then completes at once and the screen keeps the earlier split)
// or the split failed. The space ending sets the title's ending suffix "?" and splits to
// spaceClipVal (0.3). "End" splits to 0 and shows the ending camera.
//
// The graph moves "Introduction" to "Interaction" after 1 s and "End" to "Exit" after 3 s (no
// code of the level moves them); the router's restore timer, armed on "Interaction", triggers
// "End".
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L053/Container/WaitForNetworkContainer.h"
#include "Codes/Levels/L053/WaitForNetworkMainActorController.h"
#include "engine/async/Task.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"

namespace Codes::Levels::L053 {

class L053LevelFlow : public FlowMachine::LevelFlow<WaitForNetworkMainActorController>, public Container::WaitForNetworkContainerUser {
public:
    ENGINE_TYPE_NAME(L053LevelFlow)
    static constexpr int kLevelId = 10053;

    // Scene data.
    engine::Ref<engine::VirtualCamera> unpluggingCam;
    engine::Ref<engine::VirtualCamera> endingCam;
    float splitTime = 1.0f;
    float infoClipVal = 0.5f;
    float wiringClipVal = 0.8f;
    float spaceClipVal = 0.3f;

    L053LevelFlow() { levelDataTableId = kLevelId; }

    // The handlers (public for tests).
    void OnHandStateChanged(Container::EHandState state);
    void OnShowSpace();
    // Starts a split to the clip value (two frames unless it is 0); nobody waits for it.
    void PlayCutsceneSplit(float clipValue);
    bool IsCutsceneInAnimation() const { return cutsceneControl.IsInSplittingAnimation(); }

protected:
    void InitializeOnEntry() override;
    void OnStateEntered(MorvLib::FStateMachine::IState& state) override;

private:
    engine::Task<> RunCutsceneSplit(float clipValue);
    void SetCameraActive(engine::VirtualCamera* camera, bool active);
};

}  // namespace Codes::Levels::L053
