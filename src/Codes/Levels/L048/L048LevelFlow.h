#pragma once
// The flow of the laundromat. Its set-up (on "Entry"): the ending camera is hidden, the
// interaction camera's framing offset and damping are saved, AdamState is heard (its current
// value too, so the closing branch runs once at "Entry") and the camera shakes are heard.
//
// Each AdamState: Crouching opens the split (framing offset and damping tweened to the split
// values; the frame split at splitScreenVal in two frames over splitScreenTimer), any other
// closes it (back to the saved values; one frame); when the animation has ended the flow sends
// FinishCutsceneSplitCommand with the split flag (at once when another split animation was
// running). A shake kills the running one and ramps the noise gain to its amplitude, then to 0.
//
// "Introduction" hides the introduction camera, "End" shows the ending camera. The graph moves
// "Introduction" to "Interaction" after 1 s and "End" to "Exit" after 3 s; Adam's machine
// sends "End" (through the main actor).
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L048/Container/WaitForLaundryContainer.h"
#include "Codes/Levels/L048/WaitForLaundryMainActorController.h"
#include "engine/async/Task.h"
#include "engine/camera/CameraPipeline.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L048 {

class L048LevelFlow : public FlowMachine::LevelFlow<WaitForLaundryMainActorController>, public Container::WaitForLaundryContainerUser {
public:
    ENGINE_TYPE_NAME(L048LevelFlow)
    static constexpr int kLevelId = 10048;

    // Scene data.
    engine::Ref<engine::VirtualCamera> introductionCam;
    engine::Ref<engine::VirtualCamera> interactionCam;
    engine::Ref<engine::VirtualCamera> endingCam;
    float splitScreenVal = 0.7f;
    float splitScreenTimer = 1.0f;
    float splitCamXOffset = 6.0f;
    float splitCamXDampening = 0.5f;
    // Saved at "Entry".
    float defaultCamXOffset = 0.0f;
    float defaultCamXDampening = 0.0f;

    L048LevelFlow() { levelDataTableId = kLevelId; }
    bool IsCutsceneInAnimation() const { return cutsceneControl.IsInSplittingAnimation(); }
    engine::FramingTransposer* InteractionFraming() const;
    engine::MultiChannelNoise* InteractionNoise() const;
    // The handlers (public for tests).
    void OnAdamStateChanged(Container::EAdamState state);
    void OnShakeCamera(const Container::Event::NotifyShakeCameraArgs& args);

protected:
    void InitializeOnEntry() override;
    void OnStateEntered(MorvLib::FStateMachine::IState& state) override;

private:
    engine::Task<> PlaySplitScreen(bool split);
    void TweenInteractionCamX(float xOffset, float xDamping);
    float GetInteractionCamXOffset() const;
    void SetInteractionCamXOffset(float x);
    engine::Tween shakeTween_;
};

}  // namespace Codes::Levels::L048
