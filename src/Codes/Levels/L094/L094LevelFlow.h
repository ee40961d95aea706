#pragma once
// The flow of the air conditioner. The level has no flow of its own in its design: this one is
// the plain level flow the scene gives it, with an empty set-up on "Entry" and no do-nothing
// sticker (the level has no achievements). No component moves it but the tissue count: the
// scene's graph moves "Introduction" to "Interaction" after its time and "End" to "Exit";
// TissuesBlownAwayEnd triggers "End".
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/Common/Characters/Base/LevelMainActorController.h"
#include "Codes/Levels/L094/Container/AirConditionerContainer.h"

namespace Codes::Levels::L094 {

class L094LevelFlow : public FlowMachine::LevelFlow<Common::Characters::Base::LevelMainActorController>,
                      public Container::AirConditionerContainerUser {
public:
    ENGINE_TYPE_NAME(L094LevelFlow)
    static constexpr int kLevelId = 10094;

    L094LevelFlow() { levelDataTableId = kLevelId; }

protected:
    void InitializeOnEntry() override {}
    void RegisterDoNothingCallbacks() override {}
};

}  // namespace Codes::Levels::L094
