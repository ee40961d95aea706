#pragma once
// The three clerks behind the counter: the middle one chats in turn with the left and the right
// one until the level's talking time has run out. The chat is the model's clerksState: every
// change cancels the pending scheduled change, shows the clerks' pictures for the state and
// schedules the next one (each state's entry in ClerksController.cpp); pens change it from outside
// (LeftMidInterrupt, RightMidDodge).
//
// The talking timer starts at talkingTimerMax and counts down in "Interaction" only, stopping at
// its first value below 0. Entering RightMidPause with it at or below 0 leads 1 s later to
// MidStop, whose closing routine (8 s) talks once more to each side, sends ReadyEndLevelCommand
// 4 s in and puts the middle clerk back to work. The routine is bound to this component: when
// the clerks are destroyed during it, it ends without further steps.
//
// Each dodge starts its own timer, never cancelled by a state change, that unlocks "L073_A0" one
// second later.
#include <string>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/L073/Container/WaitClerkChattingContainer.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/animator/Animator.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L073::Container::ViewController {

class ClerksController : public WaitClerkChattingViewController, public FlowMachine::IOnInteractionUpdate {
public:
    ENGINE_TYPE_NAME(ClerksController)
    static constexpr float kTalkMin = 5.0f;
    static constexpr float kTalkMax = 15.0f;
    static constexpr float kPunchDuration = 0.35f;

    // Scene data.
    engine::Ref<engine::Transform> leftClerkWork;
    engine::Ref<engine::Transform> leftClerkTalk;
    engine::Ref<engine::Transform> leftClerkGettingHit;
    engine::Ref<engine::Animator> leftDashlineAnimator;
    engine::Ref<engine::Transform> rightClerkWork;
    engine::Ref<engine::Animator> rightClerkTalkAnimator;
    engine::Ref<engine::Animator> rightDashlineAnimator;
    engine::Ref<engine::SpriteRenderer> midClerkWorkRenderer;
    engine::Ref<engine::SpriteRenderer> midClerkTalkRenderer;
    engine::Ref<engine::Animator> midClerkTalkAnimator;
    engine::Ref<engine::Animator> midDashlineAnimator;
    float midFaceLeftX = 0.0f;
    float midFaceRightX = 0.0f;
    float midWorkX = 0.0f;
    float talkingTimerMax = 30.0f;
    // Run time.
    float talkingTimer = 0.0f;
    TesskUtil::Core::FluentExt::RxTimerInfo stateTimer;
    std::string midClerkTalkingAnim = "ANM_MidClerkTalking";
    std::string midClerkShutUpAnim = "ANM_MidClerkShutUp";
    std::string rightClerkTalkingAnim = "ANM_RightClerkTalking";
    std::string rightClerkDodgingAnim = "ANM_RightClerkDodging";
    std::string dashlineAnim = "ANM_Dashline_Play";

    void Start() override;
    void OnInteractionUpdate() override;
    void OnClerksStateChanged(EClerksState state);

    // Whether the closing routine has run to its end (the middle clerk back at work).
    bool HasClosed() const { return closed_; }
    int DodgeTimersStarted() const { return dodgeTimers_; }
    // Whether a state's name contains "Left".
    static bool IsLeftState(EClerksState state);

private:
    void ScheduleClerksState(float delay, EClerksState next);
    // What every state but MidStop shows first: the side the middle clerk turns to.
    void TurnMidToLeft();
    void TurnMidToRight();
    // Each state's entry: its pictures, its clips and the change it schedules.
    void EnterLeftMidStart();
    void EnterLeftMidTalk();
    void EnterLeftMidInterrupt();
    void EnterLeftMidPause();
    void EnterRightMidStart();
    void EnterRightMidTalk();
    void EnterRightMidPause();
    void EnterRightMidDodge();
    void PunchScale(engine::Transform* t);
    void FaceMid(bool left);
    void SetMidX(float x);
    void Play(engine::Animator* animator, const std::string& state);
    void SetScaleX(engine::Animator* animator, float x);
    engine::Transform* Mid();
    engine::Task<> PlayClosingRoutine();
    static constexpr int kPunchSlots = 8;
    struct PunchedPart {
        engine::Transform* part = nullptr;
        engine::Vector3 scale{1, 1, 1};
    };
    PunchedPart punched_[kPunchSlots];
    bool closed_ = false;
    int dodgeTimers_ = 0;
};

}  // namespace Codes::Levels::L073::Container::ViewController
