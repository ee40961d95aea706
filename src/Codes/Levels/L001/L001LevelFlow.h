#pragma once
// The flow of level L001. Entering "Entry" starts the level music (100004); after the shared
// handling of each state it fades the global volume in on "Introduction", runs the level-end
// music fade on "End" and fades the volume out on "Exit". The scene binds OnEnterIntroductionState
// and OnEnterEndState to the entries of "Introduction" and "End": they switch to the play camera
// and to the ending camera. The level has no do-nothing achievement: the shared detection is
// left out.
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/Common/Audio/GlobalVolumeControl.h"
#include "Codes/Levels/L001/BirthMainActorController.h"
#include "Codes/Levels/L001/Container/BirthContainer.h"

namespace Codes::Levels::L001 {

class L001LevelFlow : public FlowMachine::LevelFlow<BirthMainActorController>, public Container::BirthContainerUser {
public:
    ENGINE_TYPE_NAME(L001LevelFlow)
    static constexpr int kLevelId = 10001;

    engine::Ref<Common::Audio::GlobalVolumeControl> globalVolumeControl;

    // The level's own sound bank (its music and ambience loops): unloaded when the flow is
    // destroyed, which stops what it still plays.
    static constexpr const char* kSoundBankName = "L001";

    L001LevelFlow() {
        levelDataTableId = kLevelId;
        levelSoundBankName = kSoundBankName;
    }

    void OnEnterIntroductionState();
    void OnEnterEndState();

protected:
    void InitializeOnEntry() override;
    void OnStateEntered(MorvLib::FStateMachine::IState& state) override;
    // Every achievement of this level is unlocked by the component where its condition occurs;
    // none is given for doing nothing.
    void RegisterDoNothingCallbacks() override {}
};

}  // namespace Codes::Levels::L001
