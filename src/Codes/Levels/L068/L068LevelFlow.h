#pragma once
// The flow of the frozen application. Its set-up on "Entry" plays `SoundEvent::L068_App_Start`
// and starts a one-shot timer of frozentime (60 s) on the flow's object. Entering "Introduction"
// switches the intro's camera off and starts the intro animation ("Start"); the graph moves on to
// "Interaction" when the intro has played, and entering it disables the intro animator and
// freezes the application (the mask, the hourglass).
//
// When the timer fires the application responds: it is no longer frozen (menu and panel clicks
// are dropped from now on), the mask and the pop-ups go, and the replay of the stored operations
// starts, bound to the flow (it stops with it). Its first step runs inside the start: it logs
// "Executing PhotoShop App:  <count>"; every step then ends the replay with "Fail" (the alert was
// shown) or "Success" when the queue is empty, or lowers its countdown (-1 at first) by the
// frame time and, at 0 or less, logs "Per Command:  <count>", carries out the oldest operation
// and waits that operation's ExecutionTime. So one operation runs a frame at most, and the ending
// comes on the first step that finds the queue empty.
//
// "Fail": the quit event (the window shrinks, the taskbar buttons go), "Close PhotoShop App",
// "End", `SoundEvent::L068_App_End`. "Success": "Recover PhotoShop App", the saved-work animation's
// object shown, "End", the same sound. "Exit" plays `SoundEvent::L068_Music_Exit` as music. The
// flow unlocks no achievement itself; doing nothing at all gives the level's last sticker.
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L068/Container/WaitForPhotoShopContainer.h"
#include "Codes/Levels/L068/SoftwareRespondingMainActor.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace Codes::Levels::L068 {

class L068LevelFlow : public FlowMachine::LevelFlow<SoftwareRespondingMainActor>, public Container::WaitForPhotoShopContainerUser {
public:
    ENGINE_TYPE_NAME(L068LevelFlow)
    static constexpr int kLevelId = 10068;
    static constexpr const char* kSoundBankName = "L068";
    static constexpr const char* kFail = "Fail";
    static constexpr const char* kSuccess = "Success";

    // Scene data.
    float frozentime = 60.0f;
    engine::Ref<engine::Animator> introAnimator;
    engine::Ref<engine::Animator> saveSuccessAnimator;
    engine::Ref<engine::Transform> vcamIntro;

    L068LevelFlow() {
        levelDataTableId = kLevelId;
        levelSoundBankName = kSoundBankName;
    }

    void OnEnterIntroductionState();
    void OnEnterInteractionState();
    void OnEnterFailState();
    void OnEnterSuccessState();
    void OnEnterExitState();
    void OnFrozenTimeElapsed();
    engine::Routine ReplayQueuedOperations();
    bool IsReplaying() const { return replaying_; }

protected:
    void InitializeOnEntry() override;

private:
    bool replaying_ = false;
};

}  // namespace Codes::Levels::L068
