#pragma once
// The flow of the wait for the carousel. On "Entry" it starts the level music (18000005 on the
// Music player) and listens for the end of the ride (NotifyCarouselHasStoppedArgs, dropped with
// the flow), which sends "End" whatever the state (the graph decides whether it moves). The
// graph moves "Introduction" to "Interaction" at once and "End" to "Exit" after a short while.
//
// The level ends by itself: the carousel counts its ride time and stops when it is up; a can's
// hit only delays that. No achievement is given for doing nothing (both belong to components).
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L018/CarouselMainActorController.h"
#include "Codes/Levels/L018/Container/WaitForCarouselContainer.h"

namespace Codes::Levels::L018 {

class L018LevelFlow : public FlowMachine::LevelFlow<CarouselMainActorController>, public Container::WaitForCarouselContainerUser {
public:
    ENGINE_TYPE_NAME(L018LevelFlow)
    static constexpr int kLevelId = 10018;
    static constexpr const char* kSoundBankName = "L018";

    L018LevelFlow() {
        levelDataTableId = kLevelId;
        levelSoundBankName = kSoundBankName;
    }

    // The listener of the end of the ride (public for tests).
    void OnCarouselHasStopped();

protected:
    void InitializeOnEntry() override;
    void RegisterDoNothingCallbacks() override {}
};

}  // namespace Codes::Levels::L018
