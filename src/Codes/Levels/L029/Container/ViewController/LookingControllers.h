#pragma once
// The two views shown while Adam does not walk.
//
// LookingController: the looking view, Adam seen from behind in the crowd. AdamLookingSide pans
// and rolls its move group (left: centre + (-lookXDist, -lookYDist), roll -lookRotation; right:
// the mirror; ahead: the centre, roll 0), each over lookTweenTime (x linear, y out-cubic on the
// way back ahead and in-cubic otherwise, the rotation linear, the tilt about x kept, z never
// moved). NotifyJumpArgs jumps the jump group (to jumpHeight in jumpTime/2 out-quad, back to 0 in
// jumpTime/2 in-quad; a jump that starts logs "L029: the looking view jumps"); a jump asked for
// during a jump is dropped, and a look asked for during a
// jump waits for the landing — only the last one asked for. NotifyShiftLookingArgs moves the
// centre to adamX * shiftMult at once (running tweens are left alone) and the friend group to
// world x 0. LookingClear raises the crowd group to clearViewCrowdY, LookingNormal puts it back.
//
// SewerController: shown from Adam's fall on (AdamState LookingSewer while the flow is in
// "Interaction"): "Reset", the input locked for fallTime; up walks him to the ladder
// ("ApproachLadder", locked approachTime), down back ("Backpedal", locked backpedalTime); the
// climb press at the ladder ("ClimbLadder") brings him back to the street climbTime later. Input
// during a lock is dropped, not queued. The look side turns the view's yaw (left yawRange.Max,
// right yawRange.Min) except while climbing. Friends who fell in show down there; "L029_A0" is
// unlocked 2 s after Adam's fall, "L029_A1" 2 s after Peter and Dylan are both in while Jessi is
// not. "End" cancels a climb under way and hides the sewer unless Adam is in it.
#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/L029/Container/WaitForCountdownContainer.h"
#include "MorvLib/Types/MinMax.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L029::Container::ViewController {

class LookingController : public WaitForCountdownViewController {
public:
    ENGINE_TYPE_NAME(LookingController)

    // Scene data.
    engine::Ref<engine::Transform> jumpGroup;
    engine::Ref<engine::Transform> moveGroup;
    engine::Ref<engine::Transform> crowdGroup;
    engine::Ref<engine::Transform> friendGroup;
    float lookRotation = 0.0f;
    float lookXDist = 0.0f;
    float lookYDist = 0.0f;
    float lookTweenTime = 0.3f;
    float shiftMult = 0.0f;
    float clearViewCrowdY = 0.0f;
    float jumpHeight = 3.0f;
    float jumpTime = 1.0f;
    // Run time.
    bool jumping = false;
    engine::Vector3 leftLookPosition, rightLookPosition, centerLookPosition;
    float lookTiltX = 0.0f;
    float normalCrowdY = 0.0f;

    void OnAdamStateChanged(EAdamState state);
    void OnLookingSideChanged(EAdamLookingSide side);
    void OnShiftLooking(float adamX);
    void Jump();
    void Start() override;

private:
    struct Look {
        engine::Vector3 target;
        float roll = 0;
        bool returning = false;
    };
    void RebuildSides();
    void LookAt(const Look& look);
    void TweenLook(const Look& look);
    void EndJump();

    engine::Sequence jumpSequence_;
    // The one look waiting for the landing (the sequence's one completion action).
    bool lookPending_ = false;
    Look pendingLook_;
};

class SewerController : public WaitForCountdownViewController, public FlowMachine::IOnEndEnter {
public:
    ENGINE_TYPE_NAME(SewerController)

    enum class ELadderState { FarFromLadder = 0, CloseToLadder = 1, Climbing = 2 };
    static constexpr const char* kReset = "Reset";
    static constexpr const char* kClimbLadder = "ClimbLadder";
    static constexpr const char* kApproachLadder = "ApproachLadder";
    static constexpr const char* kBackpedal = "Backpedal";

    // Scene data.
    engine::Ref<engine::Animator> sewerAnimator;
    // What shows of the sewer (a child of the controller's object, so the controller keeps
    // hearing the level while the sewer is hidden).
    engine::Ref<engine::GameObject> sewerView;
    engine::Ref<engine::Transform> banishedJessi, banishedPeter, banishedDylan;
    MorvLib::Types::MinMaxFloat yawRange{-5.0f, 5.0f};
    float lookTweenTime = 0.2f;
    float climbTime = 4.5f;
    float fallTime = 1.0f;
    float approachTime = 2.5f;
    float backpedalTime = 3.0f;
    float unlockAdamFallAchievementDelay = 2.0f;
    float unlockDitchFriendAchievementDelay = 2.0f;
    // Run time.
    ELadderState state = ELadderState::FarFromLadder;
    bool moveLockout = false;
    bool jessiBanished = false, peterBanished = false, dylanBanished = false;
    TesskUtil::Core::FluentExt::RxTimerInfo climbTimer;

    void OnAdamStateChanged(EAdamState state);
    void OnLookingSideChanged(EAdamLookingSide side);
    void OnMoveInSewer(engine::Vector2 moveInput);
    void OnClimbLadder();
    void OnBanishAdamFriend(EAdamFriend adamFriend);
    void OnEndEnter() override;
    void Start() override;

private:
    void Lock(float seconds, void (SewerController::*done)());
    void EndMoveLockout() { moveLockout = false; }
    void OnApproachDone();
    void OnBackpedalDone();
    void OnClimbDone();
    void Trigger(const char* name);
    void Show(bool shown);
    bool climbStarted_ = false;
};

}  // namespace Codes::Levels::L029::Container::ViewController
