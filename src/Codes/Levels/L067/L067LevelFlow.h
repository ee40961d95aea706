#pragma once
// The flow of the office desk. Its set-up on "Entry" subscribes to LevelState (Rooftop shows
// roofCam, Main hides it) and listens for the fall from the chair. "Introduction": introCamDelay
// (1 s) later it shows introComputerCam and introBootDelay (2.5 s) after that sends
// DoIntroComputerBootCommand (both timers tied to the flow). "Interaction" shows
// interactionCam; "End" shows endingCam, then sends SwitchLevelStateCommand(Main). Cameras are
// shown without hiding the others: the brain takes the highest priority, then the latest shown.
//
// Adam's screen moves the flow to "Interaction" (after the first boot) and to "End" (when the
// update has finished); the graph moves "End" to "Exit".
//
// A fall from the chair: the interaction camera's follow target is kept and cleared, its lockY
// off, its transform shaken (fallShakeTime, fallShakeStrength, fallShakeVibrato, randomness 90,
// fading, harmonic); when the shake ends both are put back.
//
// The interaction camera's height: at a desk (AdamComputer, TaylorComputer, Fencing) its lock
// holds it at deskCamY, where the close-ups stand; otherwise (Main, ChairGame, Rooftop) it follows
// the seat within climbCamYRange.
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/Common/LockCinemachineCameraRange.h"
#include "Codes/Levels/L067/Container/WaitInOfficeContainer.h"
#include "Codes/Levels/L067/WaitInOfficeMainActorController.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"

namespace Codes::Levels::L067 {

class L067LevelFlow : public FlowMachine::LevelFlow<WaitInOfficeMainActorController>, public Container::WaitInOfficeContainerUser {
public:
    ENGINE_TYPE_NAME(L067LevelFlow)
    static constexpr int kLevelId = 10067;

    L067LevelFlow() { levelDataTableId = kLevelId; }

    // Scene data.
    engine::Ref<engine::VirtualCamera> introComputerCam;
    engine::Ref<engine::VirtualCamera> interactionCam;
    engine::Ref<engine::VirtualCamera> roofCam;
    engine::Ref<engine::VirtualCamera> endingCam;
    engine::Ref<Common::LockCinemachineCameraRange> interactionCamLock;
    float introCamDelay = 1.0f;
    float introBootDelay = 2.5f;
    float fallShakeTime = 2.0f;
    float fallShakeStrength = 2.0f;
    int fallShakeVibrato = 20;
    float deskCamY = 0.0f;
    MorvLib::Types::MinMaxFloat climbCamYRange{0.0f, 0.0f};

    void OnStateEntered(MorvLib::FStateMachine::IState& state) override;
    // The steps (public for tests).
    void OnLevelStateChanged(Container::ELevelState levelState);
    void OnFallFromChair();

protected:
    void InitializeOnEntry() override;

private:
    static void Show(engine::VirtualCamera* camera, bool shown);
    bool endEntered_ = false;
};

}  // namespace Codes::Levels::L067
