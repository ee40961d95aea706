#pragma once
// The flow of the painter's room. Its set-up (on "Entry"): the three inspiration cameras and the
// ending camera are hidden, the inspiration toggles, the set-aside pictures and the tickets are
// heard, and the title's ending suffix is "?".
//
// The painter moves "Introduction" on to "Interaction" after the intro picture (no graph move).
// levelLength (150 s) after "Interaction" began the flow triggers "End" at the first moment the
// painter can end the level (not painting, not locked), once. Each picture set aside during
// "Interaction" is counted; from the third on each one unlocks "L055_A1".
//
// "End" shows the ending camera; Vickey's tickets start the ticket ending: split to 0.8 (1 s),
// wait 2 s, join (1 s), wait 1 s, "Exit". Its waits are whole seconds (2.5 waits 2 s).
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L055/Container/WaitForInspirationAgainContainer.h"
#include "Codes/Levels/L055/WaitForInspirationAgainMainActorController.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L055 {

class L055LevelFlow : public FlowMachine::LevelFlow<WaitForInspirationAgainMainActorController>,
                      public Container::WaitForInspirationAgainContainerUser {
public:
    ENGINE_TYPE_NAME(L055LevelFlow)
    static constexpr int kLevelId = 10055;

    // Scene data.
    engine::Ref<engine::GameObject> rabbitInspirationCam;
    engine::Ref<engine::GameObject> stillLifeInspirationCam;
    engine::Ref<engine::GameObject> duckInspirationCam;
    engine::Ref<engine::GameObject> endingCam;
    float levelLength = 150.0f;
    int numPaintingsForAchievement = 3;
    float ticketSplit = 0.8f;
    float splitTime = 1.0f;
    float ticketShowTime = 2.0f;
    float exitDelay = 1.0f;
    // Run time.
    int numPaintingsDone = 0;
    bool endTriggered = false;
    bool checkingEnd = false;

    L055LevelFlow() { levelDataTableId = kLevelId; }

    void Update() override;
    // The steps (public for tests).
    void OnLevelTimeUp();
    void TryEndLevel();
    // A wait of `seconds` in whole milliseconds as the ending counts it (the fraction dropped).
    static int WholeSecondsMs(float seconds);

protected:
    void InitializeOnEntry() override;
    void OnStateEntered(MorvLib::FStateMachine::IState& state) override;

private:
    void OnToggleInspiration(const Container::Event::NotifyToggleInspirationArgs& args);
    void OnPaintingSetAside(const Container::Event::NotifySetAsidePaintingArgs& args);
    void OnShowTickets();
    engine::Task<> PlayTicketEnding();
};

}  // namespace Codes::Levels::L055
