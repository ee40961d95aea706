#pragma once
// The flow of the cooking level. "Entry" registers the end handler and starts the music
// (8900003). OnEnterInteraction, bound by the scene to the entry of "Interaction", splits the
// frame in two (1.0 over 2 s, not awaited) and shows camTriggers (the camera zones and the soup,
// so the soup heats only once the player cooks). The soup's end (NotifyEndStateArgs) joins the
// frame (0.0 over 2 s), fires "End", swaps the opening view for the ending one and puts the middle
// camera live; the event's fields are not read.
//
// No code of the level moves the flow on: the scene's graph moves "Introduction" to
// "Interaction" after 3 s and "End" to "Exit" 4 s after "End".
#include <vector>

#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L089/Container/CookingContainer.h"
#include "Codes/Levels/L089/CookingMainActorController.h"
#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L089 {

class L089LevelFlow : public FlowMachine::LevelFlow<CookingMainActorController>, public Container::CookingContainerUser {
public:
    ENGINE_TYPE_NAME(L089LevelFlow)
    static constexpr int kLevelId = 10089;
    static constexpr float kSplitValue = 1.0f;
    static constexpr float kJoinValue = 0.0f;
    static constexpr float kSplitDuration = 2.0f;

    L089LevelFlow() { levelDataTableId = kLevelId; }

    // Scene data.
    engine::Ref<engine::Transform> openingCutscene;
    engine::Ref<engine::Transform> endingCutscene;
    std::vector<engine::Ref<engine::Transform>> camTriggers;

    void OnEnterInteraction();
    void OnEnterEndStateNotification(const Container::Event::NotifyEndStateArgs& e);

protected:
    void InitializeOnEntry() override;
    void RegisterDoNothingCallbacks() override {}
};

}  // namespace Codes::Levels::L089
