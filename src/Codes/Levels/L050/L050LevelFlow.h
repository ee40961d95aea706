#pragma once
// The flow of the sofa and the roommate's TV. The anime page moves it to "Interaction" when the
// episode's first part is over, and the TV app manager to "End" once the episode has ended while
// the anime channel is current in TV-show mode; the graph moves "End" to "Exit" after 3 s and has
// no timed move of its own into "Interaction".
//
// The split screen: "Interaction" splits the frame in two (clip splitVal) over 2 s, "End" joins
// it over 2 s; an order joins it over 1 s and its end splits it again over 1 s. None is awaited;
// a split asked for while another runs is dropped by the cutscene control.
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L050/Container/RoommateTvContainer.h"
#include "Codes/Levels/L050/RoommateTVMainActorController.h"

namespace Codes::Levels::L050 {

class L050LevelFlow : public FlowMachine::LevelFlow<RoommateTVMainActorController>, public Container::RoommateTvContainerUser {
public:
    ENGINE_TYPE_NAME(L050LevelFlow)
    static constexpr int kLevelId = 10050;
    float splitVal = 0.36f;

    L050LevelFlow() { levelDataTableId = kLevelId; }

    void OnEnterInteractionState() { cutsceneControl.PlayCutsceneSplit(splitVal, true, 2.0f).Forget(); }
    void OnEnterEndState() { cutsceneControl.PlayCutsceneSplit(0.0f, false, 2.0f).Forget(); }
    void OnAdamOrder() { cutsceneControl.PlayCutsceneSplit(0.0f, false, 1.0f).Forget(); }
    void OnAdamOrderFinish() { cutsceneControl.PlayCutsceneSplit(splitVal, true, 1.0f).Forget(); }

protected:
    void InitializeOnEntry() override;
    // The level's four achievements are all earned by doing something: none is for doing nothing.
    void RegisterDoNothingCallbacks() override {}
};

}  // namespace Codes::Levels::L050
