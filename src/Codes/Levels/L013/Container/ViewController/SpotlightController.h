#pragma once
// The stage spotlight, the clock of the ceremony. Its beam (lightLocator) rests at home for
// idleTime, then for each search: DropTrophyCommand, a move to the search's start point (local
// space, tweenSpeed u/s), AnimatorControl with the trigger "DoMove1".."DoMove3" (walk number 0 to
// 2; none above), the sweep; when the sweep state is left its behaviour hands over NomineeControl:
// the main trigger is shown and the first expected person it touches (a nominee on searches 0 and
// 1, Adam from 2 on) is called ("Calling a nominee!", CheerCommand) and followed. The nominee's
// ManualControl ends the call: triggers hidden, the search counted (incrementWalkNum), the
// animator plays the return sweep, whose behaviour sends FinishResetMoveCommand: home, rest,
// next search. Nobody ends the third search; Adam's podium walk ends the level instead.
//
// Adam riding the beam (AdamControl): the animator off, the beam's tweens killed, the rest
// dropped, a narrow cone, the weak trigger shown, the search not counted (so an abandoned search
// is made again). His last force is added to the body every physics step (not while locked on)
// and the beam is kept inside its local bounds each frame. Holding the weak trigger over a
// special member (a collider with a SpecialAudienceSpineLocator, not yet spotted) for
// specialAudienceHoverTime locks on: the beam glides onto the member (tweenSpeed) while the cone
// widens, then the main trigger is shown and follows the member until it is found
// (NotifyFoundSpecialAudienceArgs: the cone narrows again). Each hover replaces the remembered
// timer without cancelling the earlier one, and leaving the weak trigger cancels only the
// remembered one. Releasing (ManualControl) closes the cone over shutterTime and sends the beam
// home with FinishResetMoveCommand.
//
// The cone width is the cone renderer's own material value "_EllipseWidth".
#include <vector>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/L013/Container/WaitForAwardContainer.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/animator/Animator.h"
#include "engine/animator/StateMachineBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

namespace Codes::Levels::L013::Container::ViewController {

struct MinMaxFloat {
    float Min = 0.0f;
    float Max = 0.0f;
};

class SpotlightController : public WaitForAwardViewController, public FlowMachine::IOnIntroductionEnter {
public:
    ENGINE_TYPE_NAME(SpotlightController)

    // Scene data.
    engine::Ref<engine::Animator> spotlightAnimator;
    engine::Ref<engine::Collider2D> mainSpotlightTrigger;
    engine::Ref<engine::Collider2D> weakSpotlightTrigger;
    engine::Ref<engine::Rigidbody2D> lightRigidbody;
    std::vector<engine::Ref<engine::Transform>> moveStartPos;
    engine::Ref<engine::Transform> lightLocator;
    engine::Ref<engine::SpriteRenderer> coneRenderer;
    float idleTime = 2.0f;
    float tweenSpeed = 2.0f;
    float cheerTime = 1.0f;
    float specialAudienceHoverTime = 1.0f;
    MinMaxFloat adamControlXBounds;
    MinMaxFloat adamControlYBounds;
    float adamControlConeWidthSmall = 0.15f;
    float adamControlConeWidthLarge = 0.8f;
    float shutterTime = 0.5f;
    engine::Vector3 baseFollowOffset;
    // Run-time state.
    int currentWalkNum = 0;
    engine::Ref<engine::Transform> trackTarget;
    engine::Vector2 adamForce;
    engine::Vector3 followOffset;
    bool lockout = false;
    bool incrementWalkNum = false;
    bool useAdamReset = false;
    engine::Vector3 homeLocalPosition;

    void OnIntroductionEnter() override;
    int GetCurrentWalkNum() const { return currentWalkNum; }
    float GetConeWidth() const;
    // The id of the cone material's "_EllipseWidth".
    static int EllipseWidthId();

    // The handlers (public for tests).
    void OnLightStatusChanged(ELightStatus status);
    void OnMainTriggerEnter(engine::Collider2D& other);
    void OnFinishResetMove();
    void StartNextWalk();
    void OnWeakTriggerEnter(engine::Collider2D& other);
    void OnWeakTriggerExit(engine::Collider2D& other);
    void OnFoundSpecialAudience();
    bool IsHoverPending() const { return !hoverTimer.DisposableTimer.IsDisposed(); }

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void SetConeWidth(float width);
    void TweenConeWidth(float to, std::function<void()> onComplete);
    void StartIdle();
    void OnReachedWalkStart();
    void EnterManualControl();
    void CallNominee(engine::Collider2D& other);
    void ShowTrigger(const engine::Ref<engine::Collider2D>& trigger, bool shown);
    void LockOnSpecialAudience(engine::Collider2D& member);
    void StartTracking(engine::Transform& member);

    TesskUtil::Core::FluentExt::RxTimerInfo idleTimer;
    TesskUtil::Core::FluentExt::RxTimerInfo hoverTimer;
};

// On the spotlight's sweep states: leaving one logs "Light move complete! Going to nominee
// control." (every exit, the return sweep's included), then sends FinishResetMoveCommand when the
// state ends a move home (resetMove), else SwitchLightStatusCommand(NomineeControl).
class SpotlightAnimatorStateBehavior : public engine::StateMachineBehaviour, public WaitForAwardContainerUser {
public:
    explicit SpotlightAnimatorStateBehavior(bool reset = false) : resetMove(reset) {}
    const char* TypeName() const override { return "SpotlightAnimatorStateBehavior"; }
    bool resetMove = false;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};

}  // namespace Codes::Levels::L013::Container::ViewController
