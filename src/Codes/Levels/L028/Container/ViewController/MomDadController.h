#pragma once
// Mom and Dad at the table: their talking bubble, the lecture timer (the level's clock), their
// poses, their places in the battle, the scolding after a lost battle, the splash when Mom is hit
// and the end sequence.
//
// Talking loop: the bubble opens with a new random text for talkingBubbleDuration, closes for
// talkingBubbleInterval, and so on; it stops at its next step once the battle has begun or the
// lecture timer is below 0. Each step reads the timings when it runs.
//
// The lecture timer starts at lectureTimerMax with the object and runs every frame unless paused
// (GameState Rpg, or the 10 s scolding); the frame in which it first drops below 0 starts the end
// sequence, once. A lectureTimerMax of 0 or less is a scene error: it is logged and the lecture
// ends at the first frame.
//
// End sequence: EndLevelSequenceCommand; 2 s; the bubble hides and Mom shuts her mouth; 2 s; Mom's
// "ScoldingOver"; 1 ms; then "End" on the current flow. "End" is sent only once the flow has
// reached "Interaction" (a lecture cut short waits for it, so the trigger is never lost in
// "Introduction"); a failure inside a step is logged and "End" is still sent.
//
// Battle: Rpg pauses the timer, closes the bubble, shuts Mom's mouth and, 2 s later, moves both
// parents to local y 0 (0.5 s). Leaving the battle puts Mom back at y -0.4 and Dad at 0.4 (0.5 s)
// and resumes the lecture 1 s later, unless a lost battle's scolding has cancelled that: the
// scolding runs a fast loop (0.5 s / 0.5 s) with both parents in their scolding pose and skin for
// 10 s, the timer paused, and then gives back the scene's timings and poses. Mom's attack poses
// are ignored while she scolds.
#include <memory>
#include <string>

#include "Codes/Levels/Common/Bubbles/BaseMangaBubble.h"
#include "Codes/Levels/Common/Characters/Spine/SpineBaseController.h"
#include "Codes/Levels/L028/Container/WaitForParentsLectureContainer.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/animator/Animator.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/text/WorldText.h"

namespace Codes::Levels::L028::Container::ViewController {

class MomDadController : public WaitForParentsLectureViewController {
public:
    ENGINE_TYPE_NAME(MomDadController)

    static constexpr const char* idleAnimation = "Idle";
    static constexpr const char* talkingAnimation = "Idle_Talking";
    static constexpr const char* mouthShutAnimation = "Idle_MouthShut";
    static constexpr const char* scoldingAnimation = "Scolding";
    static constexpr const char* scoldingOverAnimation = "ScoldingOver";
    static constexpr const char* momIdleSkin = "Mom_Idle";
    static constexpr const char* momScoldingSkin = "Mom_Scolding";
    static constexpr const char* dadIdleSkin = "Dad_Idle";
    static constexpr const char* dadScoldingSkin = "Dad_Scolding";
    static constexpr const char* attackSplashState = "ANM_AttackSplash";

    // Scene data.
    engine::Ref<Common::Bubbles::BaseMangaBubble> talkingBubble;
    engine::Ref<engine::WorldText> bubbleText;
    engine::Ref<Common::Characters::Spine::SpineBaseController> momSpineController;
    engine::Ref<Common::Characters::Spine::SpineBaseController> dadSpineController;
    engine::Ref<engine::Animator> splashAnimator;
    float talkingBubbleInterval = 1.0f;
    float talkingBubbleDuration = 1.0f;
    float lectureTimerMax = 20.0f;
    // Internal.
    float lectureTimer = 0.0f;
    bool isLectureTimerPaused = false;
    bool isInBattle = false;
    bool isScolding = false;
    float savedTalkingBubbleInterval = 0.0f;
    float savedTalkingBubbleDuration = 0.0f;
    TesskUtil::Core::FluentExt::RxTimerInfo pendingTimer;
    bool hasPendingTimer = false;
    // How many times the end sequence has started (for tests and the log).
    int endSequenceStarts = 0;

    void Start() override;
    void Update() override;

    void GenerateRandomText();
    void MomSpineLaunchAttack(bool attacking);
    // The steps (public for tests).
    void TickLectureTimer(float deltaTime);
    void OnGameStateChanged(EGameState state);
    void ShowTalkingBubble();
    void HideTalkingBubble();
    void ResumeLecture();
    void StartScolding();
    void EndScolding();
    void OnHurtEffect(bool isAdamHurt);
    void PlayIdlePoses();

private:
    engine::Task<> PlayEndLevelSequence();
    static void Pose(Common::Characters::Spine::SpineBaseController* who, const char* animation, const char* skin);
    void SetPending(TesskUtil::Core::FluentExt::RxTimerInfo info);
};

}  // namespace Codes::Levels::L028::Container::ViewController
