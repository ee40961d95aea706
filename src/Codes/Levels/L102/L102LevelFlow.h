#pragma once
// The flow of the paycheck level. On "Entry" it follows PaycheckModel.Focus: PhoneOnly splits
// the screen to the phone alone (clip 0, one frame), Both into phone and minigame frames
// (bothClip, two frames), each over splitTime (a change during a running split is dropped). On
// "Introduction" the pay arrives: MakeTransactionCommand(payAmount, paycheckIcon). On
// "Interaction" the focus becomes Both and the first minigame (initialGame) starts, with no fade.
//
// Nothing in the level's code triggers "End": the scene's graph does. The level has no
// achievement, so the flow adds no do-nothing detection.
//
// At "Entry" the flow checks the scene's chain of minigames: a minigame whose next value no
// controller plays, and a chain from initialGame that comes back on itself without reaching a
// minigame that ends it, each log a warning naming the values.
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L102/Container/PaycheckContainer.h"
#include "Codes/Levels/L102/PaycheckMainActorController.h"

namespace Codes::Levels::L102 {

class L102LevelFlow : public FlowMachine::LevelFlow<PaycheckMainActorController>, public Container::PaycheckContainerUser {
public:
    ENGINE_TYPE_NAME(L102LevelFlow)
    static constexpr int kLevelId = 10102;

    Container::SpritePtr paycheckIcon;
    Container::EMiniGame initialGame = Container::EMiniGame::Mortgage;
    float bothClip = 0.65f;
    float splitTime = 1.0f;
    float payAmount = 2157.63f;

    L102LevelFlow() { levelDataTableId = kLevelId; }

    void OnFocusChanged(Container::EFocus focus);
    // The chain check (public for tests): the warnings it logged, in order.
    std::vector<std::string> CheckMiniGameChain() const;

protected:
    void InitializeOnEntry() override;
    void RegisterDoNothingCallbacks() override {}
    void OnStateEntered(MorvLib::FStateMachine::IState& state) override;
};

}  // namespace Codes::Levels::L102
