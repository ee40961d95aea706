#pragma once
// Adam in the relay race. He walks about the exchange zone; standing still in a waiting area (a
// move input of exactly zero while inside one) he is ready, and a baton passer whose pass area
// he stands in hands him its baton. His own lane's (Middle) ends the level: "End", the run to
// runEndX, then "Exit" to the same flow. Another lane's is a steal ("Stole baton in lane <lane>!",
// BatonStolenCommand, StealingBaton, the run, "L011_A2"); the robbed anchor beats him up (he
// hides), the medical squad carries him off and puts him back (NotifyMoveAdamArgs of type Main),
// and he walks to recoveryWalk and walks about again.
//
// In the Cheering state the four press actions strike cheer poses (one per cheerPoseTime; presses
// meanwhile are dropped) and interact puts the pom-poms down. Kneeling at an anchor he unties its
// laces in untyingDuration; if the referee is Watching when he is done he is caught (the referee
// is alerted), else the laces are toggled. An alert walks him back refereeAlertWalkDistX to the
// right, his input ignored meanwhile, and he is no longer ready.
//
// ready starts true and is cleared only by moving inside a waiting area and by an alert; taking a
// baton leaves it. inReadyZone is one flag: the last waiting area entered or left decides it.
#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/Common/Characters/Base/BaseAdamMainActorController.h"
#include "Codes/Levels/L011/Container/WaitForBatonContainer.h"
#include "Codes/Levels/L011/Gameplay/Runners.h"
#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "engine/core/Ref.h"

namespace Codes::FlowMachine {
class BaseStateMainFlow;
}

namespace Codes::Levels::L011 {

class WaitForBatonMainActorController : public Common::Characters::Base::BaseAdamMainActorController,
                                        public Container::WaitForBatonContainerUser,
                                        public FlowMachine::IOnEndEnter,
                                        public Modules::InputSystem::Actor::Base::IInputPressControlActor,
                                        public Gameplay::IBatonTaker {
public:
    ENGINE_TYPE_NAME(WaitForBatonMainActorController)
    using MoveTarget = Modules::InteractableSystem::Core::InteractableMoveTarget;

    // Scene data.
    engine::Ref<MoveTarget> recoveryWalk;
    engine::Ref<Gameplay::RunnerShadow> runnerShadow;
    engine::Ref<engine::GameObject> topBaton, middleBaton, bottomBaton;
    float untyingDuration = 1.0f;
    float runEndX = 30.0f;
    float runSpeed = 5.0f;
    float cheerPoseTime = 1.0f;
    float refereeAlertWalkDistX = 5.0f;
    float refereeAlertWalkSpeed = 4.0f;
    // Run-time state.
    bool inReadyZone = false;
    bool ready = false;
    bool cheerLockout = false;
    bool refereeAlertLockout = false;

    void PerformMove(engine::Vector2 input) override;
    void PerformInteraction() override;
    void OnStartPerformUp(bool pressed) override;
    void OnStartPerformDown(bool pressed) override;
    void OnStartPerformLeft(bool pressed) override;
    void OnStartPerformRight(bool pressed) override;
    bool CanTakeBaton() override { return ready; }
    void TakeBaton(Container::ELane sourceLane) override;
    void OnEndEnter() override;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    // The handlers (public for tests).
    void PerformCheer(Container::ECheerleaderAction action);
    void OnAdamStateChanged(Container::EAdamState state);
    void OnRefereeStateChanged(Container::ERefereeState state);
    void OnStartUntieShoelaces(Container::ELane lane);
    void OnBeatUpAdam();
    void OnMoveAdam(const engine::Vector3& position, Container::EAdamType type);

protected:
    void InitActor() override;

private:
    void Play(const std::string& clip);
    void FaceRight(bool right);
    void StopWalking();
    void StealBaton(Container::ELane lane);
    void ShowBaton(const engine::Ref<engine::GameObject>& baton, bool shown);
};

}  // namespace Codes::Levels::L011
