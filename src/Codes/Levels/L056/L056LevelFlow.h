#pragma once
// The flow of the theatre date. Its set-up (on "Entry"): the gate's camera on, the two game
// cameras off, the claw and popcorn inputs off, the two game scene parts hidden, and the game-state
// changes heard.
//
// The wait: gameDuration (60 s) of "Interaction" only. At time-up Adam's input goes off; in Normal
// the meeting starts at once, else the flow sends (Normal, current state) itself and the meeting
// starts 2 s later. Vickey walks in (2 s) and Adam to the meeting point; the second to arrive
// starts the walk into the projection room (5 s), and "End" follows 10 s after.
//
// A game-state change: every input off, Adam idle, Busy at once; the screen switches (the claw
// game flips the frame's stencil and shows Adam from the back); 1 s later the target state and
// its input. A change asked for while the same target is already pending (the bucket's leave,
// sent again by the release that switching its input off delivers) is dropped.
//
// The graph moves "Introduction" to "Interaction" after a fixed time and "End" to "Exit".
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L056/Container/WaitInTheaterContainer.h"
#include "Codes/Levels/L056/TheaterGateMainActorController.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L056 {

namespace Container::ViewController {
class VickeyController;
}

class L056LevelFlow : public FlowMachine::LevelFlow<TheaterGateMainActorController>, public Container::WaitInTheaterContainerUser {
public:
    ENGINE_TYPE_NAME(L056LevelFlow)
    static constexpr int kLevelId = 10056;
    static constexpr float kSwitchTime = 1.0f;
    static constexpr float kMeetingAfterGame = 2.0f;
    static constexpr float kProjectionRoomToEnd = 10.0f;

    // Scene data.
    engine::Ref<Modules::InputSystem::GameInput> clawGameInput;
    engine::Ref<Modules::InputSystem::GameInput> popcornGameInput;
    engine::Ref<engine::GameObject> popcornGameScene;
    engine::Ref<engine::GameObject> clawGameScene;
    engine::Ref<Container::ViewController::VickeyController> vickeyController;
    engine::Ref<engine::GameObject> interactionCamera;
    engine::Ref<engine::GameObject> clawGameCamera;
    engine::Ref<engine::GameObject> popcornGameCamera;
    float gameDuration = 60.0f;
    // Run time.
    float elapsedTime = 0.0f;
    bool isTimeUp = false;

    L056LevelFlow() { levelDataTableId = kLevelId; }

    void OnEnterInteractionState() {}
    // The steps (public for tests).
    void OnGameStateChange(const Container::Event::GameStateChangeArgs& args);
    void OnTimeUp();

protected:
    void InitializeOnEntry() override;
    void OnStateUpdated(MorvLib::FStateMachine::IState& state) override;

private:
    void StartMeeting();
    void OnVickeyArrived();
    void OnAdamArrived();
    void EnterProjectionRoom();
    void ApplyGameState(Container::GameState target, Container::GameState previous);
    void SetGameState(Container::GameState state);
    void Split(float clip, bool twoFrames);
    void MainActorInput(bool on);
    bool hasPending_ = false;
    Container::GameState pendingTarget_ = Container::GameState::Normal;
    // True while the time-up sends its own change back to the gate: after the time-up no other
    // change is taken (a claw turn that was on ends later and asks for the gate again).
    bool sendingTimeUpChange_ = false;
};

}  // namespace Codes::Levels::L056
