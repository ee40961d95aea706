#pragma once
// The flow of New Year's resolutions. On "Entry" it listens for the minigames' opens and the
// scratch card's view, and hides every minigame camera: each open then shows the next camera of
// miniGameCams (in the sequencer's order) and none is hidden again, so the view follows the one
// shown last; the scratch-card camera follows the card's view. The level's end is the countdown
// tower's (it sends "End"); the flow adds nothing to "End" and "Exit".
#include <vector>

#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L071/Container/NewYearResolutionContainer.h"
#include "Codes/Levels/L071/NewYearResolutionMainActorController.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"

namespace Codes::Levels::L071 {

class L071LevelFlow : public FlowMachine::LevelFlow<NewYearResolutionMainActorController>,
                      public Container::NewYearResolutionContainerUser {
public:
    ENGINE_TYPE_NAME(L071LevelFlow)
    static constexpr int kLevelId = 10071;

    // Scene data.
    std::vector<engine::Ref<engine::VirtualCamera>> miniGameCams;
    engine::Ref<engine::VirtualCamera> scratchCardCam;
    // Run time.
    int nextMiniGameCamIndex = 0;

    L071LevelFlow() { levelDataTableId = kLevelId; }

    void OnToggleResolutionMiniGame(bool isOpen);
    void OnToggleScratchCardView(bool isShown);

protected:
    void InitializeOnEntry() override;
};

}  // namespace Codes::Levels::L071
