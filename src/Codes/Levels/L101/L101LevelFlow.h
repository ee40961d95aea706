#pragma once
// The flow of the credit roll. Its own work is the two virtual cameras: entering "Interaction"
// hides vcamIntro (the follow camera takes over), entering "End" shows vcamEnd. "End" comes from
// the end trigger; the scene's graph moves "Introduction" to "Interaction" after 2 s and "End" to
// "Exit" 3 s after "End".
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L101/AdamInCreditRollMainActorController.h"
#include "Codes/Levels/L101/Container/CreditRollContainer.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"

namespace Codes::Levels::L101 {

class L101LevelFlow : public FlowMachine::LevelFlow<AdamInCreditRollMainActorController>,
                      public Container::CreditRollContainerUser {
public:
    ENGINE_TYPE_NAME(L101LevelFlow)
    static constexpr int kLevelId = 10101;

    L101LevelFlow() { levelDataTableId = kLevelId; }

    // Scene data.
    engine::Ref<engine::VirtualCamera> vcamIntro;
    engine::Ref<engine::VirtualCamera> vcamEnd;

protected:
    void InitializeOnEntry() override {}
    void OnStateEntered(MorvLib::FStateMachine::IState& state) override;
};

}  // namespace Codes::Levels::L101
