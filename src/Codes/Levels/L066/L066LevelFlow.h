#pragma once
// The flow of the ride in the elevator. Its set-up on "Entry" listens to NotifyLevelEndArgs
// (the car at floor 12 sends it: "End") and follows the game mode: the ride's mode splits the
// page into two frames at 0.43 over 1 s (at once on "Entry", the mode's first delivery), the
// goalkeeping mode joins them into one; Transiting leaves them as they are. The scene's graph
// moves "Introduction" to "Interaction" after a fixed time, once every component is wired to
// the flow (the car starts its ride on entering "Interaction"), and "End" to "Exit". No code of
// the level unlocks an achievement.
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L066/Container/InTheElevatorContainer.h"
#include "Codes/Levels/L066/InTheElevatorMainActorController.h"

namespace Codes::Levels::L066 {

class L066LevelFlow : public FlowMachine::LevelFlow<InTheElevatorMainActorController>, public Container::InTheElevatorContainerUser {
public:
    ENGINE_TYPE_NAME(L066LevelFlow)
    static constexpr int kLevelId = 10066;

    L066LevelFlow() { levelDataTableId = kLevelId; }

    void OnGameModeChanged(EGameMode mode);
    void OnLevelEnd();
    bool IsLevelEnded() const { return isLevelEnded; }
    // No live component of this scene waits in the wiring queue any more.
    bool IsWiringQueueDrained() const;

protected:
    void InitializeOnEntry() override;

private:
    bool isLevelEnded = false;
};

}  // namespace Codes::Levels::L066
