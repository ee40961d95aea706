#pragma once
// The flow of the mahjong table. Its set-up on "Entry" follows the model's AdamState (the current
// value too, so "Entry" joins the screen to one frame at once): PlayingDominoes splits to two
// frames at dominoClipVal (0.2) to show the domino table, PlayingMahjong joins to one frame at
// clip 1, each over splitTime (1 s), started and not awaited; a change while the frame still moves
// stops that move first, so the frame ends at the last state.
//
// No code of the level moves the flow on: the scene's graph moves "Introduction" to "Interaction"
// after 2 s (the wall's first deal), "Interaction" to "End" once the wall's play is over (every
// tile dealt and the deal after the last discard run) and "End" to "Exit" after 3 s. The level
// gives no achievements.
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L093/AdamMahjongMainActorController.h"
#include "Codes/Levels/L093/Container/WaitForMahjongContainer.h"

namespace Codes::Levels::L093 {

class L093LevelFlow : public FlowMachine::LevelFlow<AdamMahjongMainActorController>, public Container::WaitForMahjongContainerUser {
public:
    ENGINE_TYPE_NAME(L093LevelFlow)
    static constexpr int kLevelId = 10093;

    // Scene data.
    float splitTime = 1.0f;
    float dominoClipVal = 0.2f;

    L093LevelFlow() { levelDataTableId = kLevelId; }

    void OnAdamStateChanged(Container::EAdamState adamState);

protected:
    void InitializeOnEntry() override;
    void RegisterDoNothingCallbacks() override {}

private:
    Container::Model::WaitForMahjongModel* model_ = nullptr;
};

}  // namespace Codes::Levels::L093
