#pragma once
// The flow of the zombie dream. On "Entry" it hears dawn, catches and game-state changes. The
// night clock and the patrols join it themselves and start on "Interaction"; dawn moves it to
// "End" (twice in one frame: the dawn event and the clock's own request; the second does nothing),
// where it logs "It is day time, game end." and bursts the bubble of the view that shows: the
// first-person one in FPS, the normal one otherwise (Busy included).
//
// A change of view: Busy at once. To FPS: FPS in the same call (its observers hear Busy, then
// FPS), and 1 s later the frame splits in two over 2 s. To any other state: the frame at once to
// one panel (Normal) or its split value (Busy), the state 1 s later. A catch merges the frames back
// to one 2.5 s after it.
//
// The graph moves "Introduction" to "Interaction" after a fixed time and "End" to "Exit".
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L057/Container/ZombieDreamContainer.h"
#include "Codes/Levels/L057/ZombieDreamMainActorController.h"
#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L057 {

namespace Container::ViewController {
class DreamBubbleControl;
}

class L057LevelFlow : public FlowMachine::LevelFlow<ZombieDreamMainActorController>, public Container::ZombieDreamContainerUser {
public:
    ENGINE_TYPE_NAME(L057LevelFlow)
    static constexpr int kLevelId = 10057;
    static constexpr float kSwitchDelay = 1.0f;
    static constexpr float kSplitDuration = 2.0f;
    static constexpr float kMergeAfterCatch = 2.5f;

    // Scene data.
    engine::Ref<Container::ViewController::DreamBubbleControl> normalMovieDreamBubble;
    engine::Ref<engine::Transform> normalAwakeCutsceneGroupLocator;
    engine::Ref<engine::Transform> normalEndCutsceneLocator;
    engine::Ref<Container::ViewController::DreamBubbleControl> fpsMovieDreamBubble;
    engine::Ref<engine::Transform> fpsAwakeCutsceneGroupLocator;
    engine::Ref<engine::Transform> fpsEndCutsceneLocator;

    L057LevelFlow() { levelDataTableId = kLevelId; }

    // The handlers (public for tests).
    void OnGameStateChange(const Container::Event::GameStateChangeEventArgs& args);
    void OnCaughtAdam(const Container::Event::CaughtAdamEventArgs& args);
    void OnWaitTillDawn();
    void MergeFrames();
    // A request for "End" while the flow is already there (the clock's own request at dawn, right
    // after the dawn event's) does nothing; any other request is the base's.
    bool TriggerState(const std::string& stateName) override;

protected:
    void InitializeOnEntry() override;
    void OnStateEntered(MorvLib::FStateMachine::IState& state) override;

private:
    void PlayDawn();
};

}  // namespace Codes::Levels::L057
