#pragma once
// The flow of the relay race. "Introduction": the whole picture for fullscreenIntroTime, then the
// picture splits for Peter's run (the race on the left, Peter far back on the right) over
// cutsceneSplitTime, then "Interaction". Peter setting off (NotifyPeterArrivesArgs) closes the
// split again. Cameras: the interaction camera from "Interaction", the ending camera from "End",
// the referee's close camera over them while the referee is Alerted. A beating
// (NotifyBeatUpAdamArgs) ramps the interaction camera's shake up to shakeAmplitude and
// shakeFrequency over shakeRampTime; the beaten figure shown (NotifyMoveAdamArgs of BeatUp) eases
// it back to rest (gains 0) over the same time.
//
// "End" and "Exit" are sent by Adam's baton run; the graph moves nothing on its own but "Entry"
// (to "Introduction" when the level is loaded). No achievement is given for doing nothing.
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L011/Container/WaitForBatonContainer.h"
#include "Codes/Levels/L011/WaitForBatonMainActorController.h"
#include "engine/async/Task.h"
#include "engine/camera/CameraPipeline.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"

namespace Codes::Levels::L011 {

class L011LevelFlow : public FlowMachine::LevelFlow<WaitForBatonMainActorController>, public Container::WaitForBatonContainerUser {
public:
    ENGINE_TYPE_NAME(L011LevelFlow)
    static constexpr int kLevelId = 10011;

    // Scene data.
    engine::Ref<engine::VirtualCamera> vcamIntroduction;
    engine::Ref<engine::VirtualCamera> vcamInteraction;
    engine::Ref<engine::VirtualCamera> vcamEnding;
    engine::Ref<engine::VirtualCamera> vcamRefereeAlert;
    float fullscreenIntroTime = 3.0f;
    float cutsceneSplitTime = 2.0f;
    // The split of Peter's run: the frame's clip value while split (0.5: two equal panels).
    float splitClipValue = 0.5f;
    float shakeAmplitude = 1.5f;
    float shakeFrequency = 3.0f;
    float shakeRampTime = 0.4f;

    L011LevelFlow() { levelDataTableId = kLevelId; }
    // The interaction camera's shake gains now (0 at rest).
    float ShakeAmplitudeGain() const;

protected:
    void InitializeOnEntry() override;
    void OnStateEntered(MorvLib::FStateMachine::IState& state) override;
    void RegisterDoNothingCallbacks() override {}

private:
    engine::Task<> PlayIntroduction();
    void ShowCamera(engine::VirtualCamera* shown);
    void RampShake(float amplitude, float frequency);
    engine::MultiChannelNoise* Shake() const;
};

}  // namespace Codes::Levels::L011
