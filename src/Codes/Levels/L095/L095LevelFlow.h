#pragma once
// The flow of the hunt for phone signal. It never asks for its typed main actor: it is typed on
// the base of the hand actors (a level reaches no other level's code, so not on the video call's
// actor); this level's main actor is the hand holding the phone. Its set-up on "Entry"
// does nothing. The hand triggers "End" when the call goes through; the scene's graph moves
// "Introduction" to "Interaction" after 2 s (kept short: the call's clock runs from the hand's
// set-up, through "Introduction") and "End" to "Exit" after 3 s.
//
// The level's three achievements all belong to its components (the redials, the towers, the
// fall), so the flow adds no do-nothing one.
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/Common/Characters/Base/AbstractHandMainActorController.h"
#include "Codes/Levels/L095/Container/HandHoldingPhoneContainer.h"

namespace Codes::Levels::L095 {

class L095LevelFlow : public FlowMachine::LevelFlow<Common::Characters::Base::AbstractHandMainActorController>,
                      public Container::HandHoldingPhoneContainerUser {
public:
    ENGINE_TYPE_NAME(L095LevelFlow)
    static constexpr int kLevelId = 10095;

    L095LevelFlow() { levelDataTableId = kLevelId; }

protected:
    void InitializeOnEntry() override {}
    void RegisterDoNothingCallbacks() override {}
};

}  // namespace Codes::Levels::L095
