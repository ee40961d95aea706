#pragma once
// The flow of level L006. Entering "Entry" starts the level's music (600017). The scene binds
// OnEnterIntroductionState and OnEnterEndState to the entries of "Introduction" and "End": the
// hand's automatic taps on the battle button. "InGame" stands where other levels have
// "Interaction"; the app manager moves the flow between "InGame", "GameAds" and "End". Every
// achievement of the level is given where its condition occurs (the shop, the gacha, the smudge,
// the refill): none is given for doing nothing.
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L006/Container/MobileGameAdContainer.h"
#include "Codes/Levels/L006/MobileGameMainActorController.h"

namespace Codes::Levels::L006 {

class L006LevelFlow : public FlowMachine::LevelFlow<MobileGameMainActorController>,
                      public Container::MobileGameContainerUser {
public:
    ENGINE_TYPE_NAME(L006LevelFlow)
    static constexpr int kLevelId = 10006;

    // The level's own sound bank (its music and ambience loops): unloaded when the flow is
    // destroyed, which stops what it still plays.
    static constexpr const char* kSoundBankName = "L006";

    L006LevelFlow() {
        levelDataTableId = kLevelId;
        levelSoundBankName = kSoundBankName;
    }

    void OnEnterIntroductionState();
    void OnEnterEndState();

protected:
    void InitializeOnEntry() override;
    void RegisterDoNothingCallbacks() override {}
};

}  // namespace Codes::Levels::L006
