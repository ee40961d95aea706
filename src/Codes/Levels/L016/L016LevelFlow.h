#pragma once
// The flow of the wait for the holidays. On "Entry" it subscribes to the model's date, then to
// the hand's side (both hear their current value at once):
//  - the date: only 1 acts (the first day has passed): the frame splits to 0.7 over 2 s, the
//    first panel's content (cutscene1) moves to x 32 and the second's (cutscene2) to x 17.4 over
//    2 s (in-out cubic), and 1 s later the current flow is sent to "Interaction";
//  - the side: cutscene1's tweens are killed (a running date move included) and it moves to
//    x 15 for the right calendar, 32 for the left one, over 1 s (in-out cubic).
// Entering "End" splits the frame to 1 over 2 s, so the left panel fills it.
//
// The day cycle (SunMoonController) sends "End" at the close of December 25; the graph moves
// "Entry" to "Introduction" and "End" to "Exit". The scene binds OnUpdateInWaitingHolidays to
// the per-frame stage of "Interaction" (it only adds up elapsedWaitTime, which nothing reads);
// no code fires the two transition names, so the graph has no waiting or holiday state and
// OnEntryHoliday is bound to nothing. The level has no achievements, so none is given for doing
// nothing.
#include <string>

#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L016/Container/WaitForHolidayContainer.h"
#include "Codes/Levels/L016/WaitForHolidayMainActorController.h"
#include "engine/rx/ReactiveProperty.h"

namespace Codes::Levels::L016 {

class L016LevelFlow : public FlowMachine::LevelFlow<WaitForHolidayMainActorController>, public Container::WaitForHolidayContainerUser {
public:
    ENGINE_TYPE_NAME(L016LevelFlow)
    static constexpr int kLevelId = 10016;

    // Scene data.
    engine::Ref<engine::Transform> cutscene1;
    engine::Ref<engine::Transform> cutscene2;
    engine::Ref<FrameOutlineGroupControl> frameOutlineGroupControl;
    // Run time.
    engine::ReactiveProperty<float> elapsedWaitTime{0.0f};
    std::string waitStartTransition = "IntroductionToWaitingHoliday";
    std::string holidayStartTransition = "WaitingHolidayToHoliday";

    // Where the panels' contents go.
    static constexpr float kCutscene1Left = 32.0f;
    static constexpr float kCutscene1Right = 15.0f;
    static constexpr float kCutscene2Open = 17.4f;

    L016LevelFlow() { levelDataTableId = kLevelId; }

    void OnUpdateInWaitingHolidays();
    void OnEntryHoliday();

    // The two subscribers (public for tests).
    void OnDateChanged(int date);
    void OnHandSideChanged(bool isOnRight);

protected:
    void InitializeOnEntry() override;
    void RegisterDoNothingCallbacks() override {}
    void OnStateEntered(MorvLib::FStateMachine::IState& state) override;
};

}  // namespace Codes::Levels::L016
