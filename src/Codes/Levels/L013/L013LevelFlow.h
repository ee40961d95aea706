#pragma once
// The flow of the award ceremony. From "Entry" it follows Adam's standing place with the frame
// split (cutsceneControl over splitTime, not awaited; a split asked for while one runs is
// dropped): OnGround and Falling 1 in one frame, OnCatwalk 0, OnLight 0.75 in two frames; "End"
// splits to 0. A fall's impact (NotifyFallImpactArgs) shakes the main camera's noise: both gains
// up to (impactShakeAmp, impactShakeFreq) over half of impactShakeTime (out-quad), then back to
// the gains saved at "Entry" over the other half (in-quad); a new shake does not stop a running
// one.
//
// The graph moves "Entry" to "Introduction" on the load, "Introduction" to "Interaction" at
// once and "End" to "Exit" after its delay; Adam's podium walk sends "End". No achievement is
// given for doing nothing (all four belong to components).
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L013/Container/WaitForAwardContainer.h"
#include "Codes/Levels/L013/WaitForAwardMainActorController.h"
#include "engine/camera/CameraPipeline.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"

namespace Codes::Levels::L013 {

class L013LevelFlow : public FlowMachine::LevelFlow<WaitForAwardMainActorController>, public Container::WaitForAwardContainerUser {
public:
    ENGINE_TYPE_NAME(L013LevelFlow)
    static constexpr int kLevelId = 10013;

    // Scene data.
    engine::Ref<engine::VirtualCamera> mainCam;
    float splitTime = 1.0f;
    float impactShakeAmp = 0.6f;
    float impactShakeFreq = 12.0f;
    float impactShakeTime = 0.3f;
    // Saved on entering "Entry".
    float baseAmplitudeGain = 0.0f;
    float baseFrequencyGain = 0.0f;

    L013LevelFlow() { levelDataTableId = kLevelId; }
    bool IsCutsceneInAnimation() const { return cutsceneControl.IsInSplittingAnimation(); }
    // The main camera's noise component, or null.
    engine::MultiChannelNoise* MainCamNoise() const;

    // The handlers (public for tests).
    void OnAdamStandingPlaceChanged(Container::EAdamStandingPlace place);
    void OnFallImpact();

protected:
    void InitializeOnEntry() override;
    void OnStateEntered(MorvLib::FStateMachine::IState& state) override;
    void RegisterDoNothingCallbacks() override {}

private:
    void Split(float clipValue, bool twoFrames);
    void SetGains(float amplitude, float frequency);
};

}  // namespace Codes::Levels::L013
