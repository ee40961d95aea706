#pragma once
// The relay runners of L011 and what they share.
//
//   RunnerShadow           a runner's shadow: stretched to standingSize while its runner stands,
//                          back to its first x scale while it runs (switchTime, linear).
//   RunnerController       a runner: faces right when it first becomes active, then InitRunner;
//                          StartRunning logs "<object name> started running!", plays "Run",
//                          reverts the shadow and runs its local x to endX at runSpeed (linear),
//                          then OnRunFinished. A run of no length finishes at the tween's first
//                          update (the next tween pass), like every zero-length tween.
//   TrackLooper            slides its object moveDist along x in moveTime, jumps back, again.
//   BatonPasserController  comes in arrivalDelay seconds after each "Introduction", hands its
//                          baton to the first IBatonTaker in its pass area that can take it (in a
//                          physics step's stay order; at most once), walks on walkTargetOffset and
//                          stands tired, held by its spring joint.
//   PeterController        Adam's teammate: sends PeterArrivesCommand when he sets off; stops
//                          tired (no walk) at the end of his run or at the hand-over, and then
//                          wears "Peter_Running" facing right.
//   AnchorController       the anchor of an outer lane, an IBatonTaker that always takes: a
//                          baton starts its run. Robbed (NotifyBatonStolenArgs of its lane) it
//                          plays "Confused" for confusedReactionTime, then chases Adam straight
//                          at chaseSpeed; its catch trigger touching Adam beats him up
//                          (BeatUpAdamCommand, "BeatUp" for beatTime, then MoveAdamCommand with
//                          its own position and BeatUp); it then takes its baton back and runs
//                          off. Its laces are toggled by NotifyUntieShoelacesArgs of its lane
//                          while it stands (skin + "_UntiedShoe"); untied, it trips tripDelay
//                          seconds into a run ("Trip", "L011_A1"): with its baton it lies where
//                          it fell; chasing, it gets up after catchUpDelay and chases on.
#include <string>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/Common/Characters/Spine/TableAnimSpineController.h"
#include "Codes/Levels/L011/Container/WaitForBatonContainer.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L011::Interaction {
class AnchorInteractable;
}

namespace Codes::Levels::L011::Gameplay {

// A speed-based linear move of the local x (a run or a walk); the duration is distance / speed.
engine::Tween RunLocalX(engine::Transform& t, float to, float speed);

class RunnerShadow : public engine::Component {
public:
    ENGINE_TYPE_NAME(RunnerShadow)
    float switchTime = 0.2f;
    float standingSize = 3.9f;

    void Awake() override;
    void ToStandingSize();
    void RevertSize();
    float initialSize() const { return initialSize_; }

private:
    void TweenTo(float x);
    float initialSize_ = 1.0f;
};

class RunnerController : public Container::WaitForBatonViewController {
public:
    ENGINE_TYPE_NAME(RunnerController)
    using Spine = Common::Characters::Spine::TableAnimSpineController;

    // Scene data.
    engine::Ref<Spine> spineController;
    engine::Ref<engine::SpringJoint2D> springJoint;
    engine::Ref<engine::Transform> batonContainer;
    engine::Ref<RunnerShadow> runnerShadow;
    Container::ELane runnerLane = Container::ELane::Bottom;
    float endX = 35.0f;
    float runSpeed = 16.0f;
    // Run-time state.
    bool hasBaton = false;
    bool running = false;

    virtual void StartRunning();
    virtual void OnRunFinished() {}
    virtual void InitRunner() {}

    void Start() override;

protected:
    // Plays a clip looped, blended and restarted (the level's way of playing clips).
    void Play(const std::string& clip);
    void ShowBaton(bool shown);
};

class TrackLooper : public engine::Component {
public:
    ENGINE_TYPE_NAME(TrackLooper)
    float moveDist = 20.0f;
    float moveTime = 20.0f;
    float startLocalX = 0.0f;

    void Start() override;

private:
    void Loop();
};

class BatonPasserController : public RunnerController, public FlowMachine::IOnIntroductionEnter {
public:
    ENGINE_TYPE_NAME(BatonPasserController)

    // Scene data.
    engine::Ref<engine::Collider2D> passBatonTrigger;
    engine::Vector2 walkTargetOffset{3, 0};
    float walkSpeed = 5.0f;
    float arrivalDelay = 30.0f;
    // Run-time state.
    bool startedWalking = false;

    void InitRunner() override;
    void OnRunFinished() override;
    void OnIntroductionEnter() override;
    virtual void OnBatonHandedOver() {}
    // The pass area's stay handler (public for tests).
    void TryHandOverBaton(engine::Collider2D& collider);

protected:
    // Rests where the runner stands, held by the spring joint.
    void HoldHere();
};

class PeterController : public BatonPasserController {
public:
    ENGINE_TYPE_NAME(PeterController)
    float turnInterval = 2.0f;
    // Run-time state: he has stopped, at the end of his run or at the hand-over.
    bool stopped = false;

    void StartRunning() override;
    void OnRunFinished() override;
    void OnBatonHandedOver() override;
    // Mirrors Peter and schedules itself again after turnInterval (nothing in the level starts it).
    void TurnAround();

private:
    TesskUtil::Core::FluentExt::RxTimerInfo turnTimer_;
    bool turnPending_ = false;
};

class AnchorController : public RunnerController, public IBatonTaker {
public:
    ENGINE_TYPE_NAME(AnchorController)

    // Scene data.
    engine::Ref<engine::Collider2D> catchTrigger;
    engine::Ref<Interaction::AnchorInteractable> shoelaceInteractable;
    std::string skinName = "Anchor";
    float confusedReactionTime = 1.0f;
    float catchUpDelay = 3.0f;
    float beatTime = 2.0f;
    float tripDelay = 1.2f;
    float chaseSpeed = 9.0f;
    // Run-time state.
    bool untiedLaces = false;
    bool chasing = false;
    bool tripped = false;

    bool CanTakeBaton() override { return true; }
    void TakeBaton(Container::ELane sourceLane) override;
    void InitRunner() override;
    void StartRunning() override;
    void Update() override;

    // The handlers (public for tests).
    void OnUntieShoelaces(Container::ELane lane);
    void OnBatonStolen(Container::ELane lane);
    void OnCatchAdam();
    void Trip();

private:
    void StartChase();
    void ApplySkin();
    bool beating_ = false;
};

}  // namespace Codes::Levels::L011::Gameplay
