#pragma once
// The flow of the cafeteria queue. Its set-up (on "Entry"): the second cutscene view is put back
// at its parent's origin and the split follows the model's AdamState: Serving (Adam behind the
// burger counter) splits the frame to splitClipVal with two frames, any other state (the first
// value at once, InLine) makes it one frame again, each over splitTime. A change while an earlier
// split still runs is left to that one (the cutscene control is busy).
//
// No transition of the graph leaves "Introduction", "Interaction" or "End" on its own: the code
// moves them. Johnny's first walk ends "Introduction"; Adam reaching his counter sends "End";
// "Exit" follows once he has walked out with his food.
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L041/Container/WaitInCafeteriaContainer.h"
#include "Codes/Levels/L041/WaitInCafeteriaMainActorController.h"

namespace Codes::Levels::L041 {

class L041LevelFlow : public FlowMachine::LevelFlow<WaitInCafeteriaMainActorController>, public Container::WaitInCafeteriaContainerUser {
public:
    ENGINE_TYPE_NAME(L041LevelFlow)
    static constexpr int kLevelId = 10041;

    // Scene data.
    float splitClipVal = 0.2f;
    float splitTime = 1.0f;

    L041LevelFlow() { levelDataTableId = kLevelId; }

    // The handlers (public for tests).
    void OnAdamStateChanged(Container::EAdamState state);
    void SwitchSplitScreen(bool serving);

protected:
    void InitializeOnEntry() override;
    void RegisterDoNothingCallbacks() override {}
};

}  // namespace Codes::Levels::L041
