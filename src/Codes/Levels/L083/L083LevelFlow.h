#pragma once
// The flow of the scolding. Its set-up (on "Entry") follows adamState (skipping the current
// value), and listens for the intro split, camera shakes and end requests.
//
// - The intro split (IntroSplitCommand) plays the frame's split to clip 1 over splitTime, then
//   triggers "Interaction"; it sends no FinishCutsceneSplitCommand.
// - Every change of adamState plays a split of splitTime, single frame: to 1 on Crawling, to 0
//   on Stunned, InHeadSpace and Escaping; each ends with FinishCutsceneSplitCommand and then its
//   completion action.
// - An end request (TryEndLevelCommand) counts only in "Interaction": with Adam crawling it
//   triggers "End" at once; otherwise readyToEnd is set, and the split that follows his return
//   to Crawling triggers "End" when it is over. A request in any other state (a second one after
//   "End" or "Exit") is ignored, so the level ends, and moves on, once.
// - A shake beats the interaction camera's noise: both gains to (beatNoiseAmp x strength,
//   beatNoiseFreq) over beatNoiseRampTime and back to 0 over as long, a new beat killing the old
//   one where it stands and starting from the gains it reached.
// - "Interaction" shows interactionCam, "End" endingCam (activating its object).
//
// "Entry" -> "Introduction" and "End" -> "Exit" (3 s) are the graph's own moves.
#include <array>
#include <functional>

#include "Brinvale/Constants/LayerConstants.h"
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L083/Container/WaitForScoldingContainer.h"
#include "Codes/Levels/L083/WaitForScoldingMainActorController.h"
#include "engine/async/Task.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class MultiChannelNoise;
}

namespace Codes::Levels::L083 {

class L083LevelFlow : public FlowMachine::LevelFlow<WaitForScoldingMainActorController>,
                      public Container::WaitForScoldingContainerUser {
public:
    ENGINE_TYPE_NAME(L083LevelFlow)
    static constexpr int kLevelId = 10083;

    // Scene data.
    engine::Ref<engine::VirtualCamera> interactionCam;
    engine::Ref<engine::VirtualCamera> endingCam;
    float splitTime = 2.0f;
    float beatNoiseAmp = 1.0f;
    float beatNoiseFreq = 8.0f;
    float beatNoiseRampTime = 0.5f;
    // Run time.
    bool readyToEnd = false;
    // The basic noise stage of interactionCam, looked up on first use and kept (with the camera
    // it belongs to: a stage lives as long as its camera).
    engine::MultiChannelNoise* interactionNoise = nullptr;
    engine::VirtualCamera* interactionNoiseCam = nullptr;
    engine::Sequence beatSequence;
    // The physics collision rows as they were before the scene changed them (the prop, ray and
    // contact layers); put back when the flow goes, so they do not reach the levels after this one.
    static constexpr std::array<int, 3> kOwnCollisionLayers{Brinvale::Constants::LayerId::OnlySelfAndWater, Brinvale::Constants::LayerId::TableTopStuffOnly,
                                                           Brinvale::Constants::LayerId::IgnoreEachOther};
    std::array<int, 32> collisionMasksBefore{};
    bool collisionMasksKept = false;
    static std::array<int, 32> CurrentCollisionMasks();

    L083LevelFlow() { levelDataTableId = kLevelId; }

    void OnIntroSplit();
    void OnAdamStateChanged(EAdamState state);
    void OnTryEndLevel();
    void OnShakeCam(float strength);
    void PlayNoiseBeat(float amplitude, float frequency);
    engine::Task<> PlayIntroSplit();
    engine::Task<> PlayStateSplit(float targetClip, std::function<void()> onComplete);
    // interactionNoise, looked up on first use; null while interactionCam is gone or has none.
    engine::MultiChannelNoise* InteractionNoise();

    void OnDestroy() override;

protected:
    void InitializeOnEntry() override;
    void OnStateEntered(MorvLib::FStateMachine::IState& state) override;
    // Every achievement of the level belongs to its own components.
    void RegisterDoNothingCallbacks() override {}

private:
    // Awaits the split; a split cut short (its objects destroyed) still ends the request.
    engine::Task<> AwaitSplit(float targetClip);
    void TriggerEnd();
};

}  // namespace Codes::Levels::L083
