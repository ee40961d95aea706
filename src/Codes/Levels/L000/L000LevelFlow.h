#pragma once
// The flow of the tutorial "L000". It runs the shared level rules with the tutorial's row
// (11000, exit to "L001") and adds:
//   - entering "Introduction": the UI system builds the level's notebook (the pause menu and its
//     stickers) without opening it (PausePanelPageCommand ForceInitialize);
//   - entering "End": logs "Achievement: L000_A0 is unlocked!" and unlocks it (the line is
//     written also when a later visit's unlock is refused);
//   - leaving "Entry" puts the UI system in tutorial mode, leaving "End" takes it out again; no
//     exit line is logged for any state.
// It registers none of the usual pause-menu callbacks (the stickers debut through the lessons'
// ZoomOut). The do-nothing detection runs as in every level: a player who touches no key gets
// the level's do-nothing achievement (L000_A0, the only one) when "End" begins, and the flow's
// own unlock a moment later is then refused (its line is still written).
// No code leaves "Introduction" or "End": the scene's graph does; "End" itself comes from the
// lessons' ToEnd.
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L000/Container/TutorialContainer.h"
#include "Codes/Levels/L000/TutorialMainActorController.h"

namespace Codes::Levels::L000 {

class L000LevelFlow : public FlowMachine::LevelFlow<TutorialMainActorController>,
                      public Container::TutorialContainerUser {
public:
    ENGINE_TYPE_NAME(L000LevelFlow)
    static constexpr int kLevelId = 11000;

    L000LevelFlow() { levelDataTableId = kLevelId; }
    using LevelFlow::Send;

protected:
    void InitializeOnEntry() override {}
    void OnStateEntered(MorvLib::FStateMachine::IState& state) override;
    void OnStateExited(MorvLib::FStateMachine::IState& state) override;
    void RegisterPauseMenuStateCallbacks() override {}

private:
    static void SetTutorialMode(bool on);
};

}  // namespace Codes::Levels::L000
