#pragma once
// The flow of the photo shoot on the hike.
//
// "Entry" plays the hike's music (the graph moves on to "Introduction" at once). "Introduction":
// bearSignLingerTime on the bear-sign shot (the timer is set before the volume fades in), then the
// shot hides; splitDelay later the split cutscene plays over splitTime, and when it is over the
// introduction's view hides and the flow moves itself to "Interaction". A split that fails is
// logged and the level still goes on to "Interaction", so it never hangs with the input off.
//
// "Interaction" brings out the crime scene's first stage (Murder) and bearDelay later calls the
// bear, which ends the level. "End" lowers the level's volume; "Exit" moves the listed objects
// under the flow (keeping where they are) and fades the sound out.
#include <vector>

#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/Common/Audio/GlobalVolumeControl.h"
#include "Codes/Levels/L075/Container/PhotoShootContainer.h"
#include "Codes/Levels/L075/PhotoShootMainActorController.h"
#include "engine/async/Task.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L075 {

class L075LevelFlow : public FlowMachine::LevelFlow<PhotoShootMainActorController>, public Container::PhotoShootContainerUser {
public:
    ENGINE_TYPE_NAME(L075LevelFlow)
    static constexpr int kLevelId = 10075;
    static constexpr const char* kSoundBankName = "L075";

    // Scene data.
    engine::Ref<engine::VirtualCamera> introBearSignCamera;
    engine::Ref<engine::VirtualCamera> introViewCamera;
    std::vector<engine::Ref<engine::Transform>> reParentOnExitTransforms;
    engine::Ref<Common::Audio::GlobalVolumeControl> globalVolumeControl;
    float bearSignLingerTime = 1.0f;
    float splitDelay = 2.0f;
    float splitTime = 2.0f;
    float bearDelay = 180.0f;

    L075LevelFlow() {
        levelDataTableId = kLevelId;
        levelSoundBankName = kSoundBankName;
    }

protected:
    void InitializeOnEntry() override;
    void OnStateEntered(MorvLib::FStateMachine::IState& state) override;
    // The level's achievements all come from its play: doing nothing unlocks none.
    void RegisterDoNothingCallbacks() override {}

private:
    void OnBearSignLingered();
    void StartIntroSplit() { PlayIntroSplitAsync().Forget(); }
    engine::Task<> PlayIntroSplitAsync();
    void FinishIntroduction();
};

}  // namespace Codes::Levels::L075
