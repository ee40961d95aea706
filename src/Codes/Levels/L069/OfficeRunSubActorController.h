#pragma once
// Adam as the office run's runner: he runs forward on his own through the course while the
// control is `OfficeRun`; left and right change lanes or take a corner, up jumps, down slides.
// His body's contacts renew the course, turn him at corners, carry him up or down climbs, pop
// obstacles up and meet them: a fatal one, or any while the boss is close, collapses him (the
// screen returns to the meeting and the boss takes him back); a harmless one brings the boss
// close. Each physics step he lays the trail on which the chasing boss follows him,
// `maxAdamPosCacheLength` steps behind. A new run resets lane, state, pose, the turn and the
// climb (a collapse in a turn or a climb would otherwise leave the next run standing still). The
// corner of the last turn is used up: a lane change that crosses its marker again arms nothing.
#include <string>
#include <vector>

#include "Codes/Levels/Common/Characters/Base/LevelMainActorController.h"
#include "Codes/Levels/L069/Container/DailyMeetingContainer.h"
#include "Codes/Levels/L069/Container/ViewController/BossRunningController.h"
#include "Codes/Levels/L069/Gameplay/OfficeRun/OfficeRunCourse.h"
#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "engine/animator/Animator.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L069 {

enum class EOfficeRunGameState { Running = 0, Dead = 1 };
ENGINE_ENUM_NAMES(EOfficeRunGameState, "Running", "Dead")
enum class EOfficeRunAdamActionState { Running = 0, Jumping = 1, Sliding = 2 };
ENGINE_ENUM_NAMES(EOfficeRunAdamActionState, "Running", "Jumping", "Sliding")
enum class EOfficeRunLaneType { Left = 0, Middle = 1, Right = 2 };
ENGINE_ENUM_NAMES(EOfficeRunLaneType, "Left", "Middle", "Right")

class OfficeRunSubActorController : public Common::Characters::Base::LevelMainActorController,
                                    public Modules::InputSystem::Actor::Base::IInputPressControlActor,
                                    public Container::DailyMeetingContainerUser {
public:
    ENGINE_TYPE_NAME(OfficeRunSubActorController)
    using TurnTrigger = Gameplay::OfficeRun::TurnTrigger;
    using ClimbTrigger = Gameplay::OfficeRun::ClimbTrigger;
    using ETurnTriggerType = Gameplay::OfficeRun::ETurnTriggerType;

    OfficeRunSubActorController() { isSetMainActor = false; }

    // Scene data.
    engine::Ref<engine::Animator> adamAnimator;
    engine::Ref<engine::VirtualCamera> followCamera;
    engine::Ref<engine::VirtualCamera> climbUpCamera;
    engine::Ref<engine::VirtualCamera> climbDownCamera;
    engine::Ref<engine::VirtualCamera> turnCamera;
    engine::Ref<engine::VirtualCamera> jumpCamera;
    engine::Ref<engine::VirtualCamera> slideCamera;
    engine::Ref<engine::Transform> adamHorizontalRoot;
    engine::Ref<engine::Transform> adamVerticalRoot;
    engine::Ref<engine::Transform> adamSpriteGroup;
    engine::Ref<engine::Collider> bodyCollider;
    engine::Ref<Container::ViewController::BossRunningController> bossRunningController;
    float leanX = 3.0f;
    float jumpHeight = 3.0f;
    float slideHeight = -3.0f;
    float groundCheckY = 0.5f;
    float speed = 10.0f;
    float jumpDuration = 1.0f;
    float slideDuration = 1.0f;
    float turnDuration = 0.2f;
    float leanDuration = 0.2f;
    int maxAdamPosCacheLength = 20;
    // Run time.
    EOfficeRunGameState gameState = EOfficeRunGameState::Running;
    EOfficeRunAdamActionState actionState = EOfficeRunAdamActionState::Running;
    EOfficeRunLaneType currentLane = EOfficeRunLaneType::Middle;
    engine::Ref<TurnTrigger> currentTurnTrigger;
    engine::Ref<TurnTrigger> bufferTurnTrigger;
    engine::Ref<ClimbTrigger> currentClimbTrigger;
    bool isTurning = false;
    bool isClimbing = false;
    bool hasBufferedTurn = false;
    engine::Sequence jumpSequence;
    engine::Sequence slideSequence;
    engine::Vector3 initialLocalPosition;
    engine::Quaternion initialLocalRotation;
    std::vector<engine::Vector3> adamPositionCache;
    std::string stateParameterName = "State";
    std::string collapsedParameterName = "IsCollapsed";

    void OnStartPerformLeft(bool isPressed) override;
    void OnStartPerformRight(bool isPressed) override;
    void OnStartPerformUp(bool isPressed) override;
    void OnStartPerformDown(bool isPressed) override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // A contact that begins on the body.
    void OnBodyTriggerEnter(engine::Collider& other);
    void ResetRunner();

protected:
    void InitActor() override;

private:
    void OnPlayerControlTypeChanged(EPlayerControlType type);
    void PressSide(ETurnTriggerType side);
    void TurnTo(ETurnTriggerType side);
    void Collapse();
    void OnTurnComplete();
    void OnJumpComplete();
    void OnSlideHoldEnd();
    void OnSlideComplete();
    void OnClimbComplete();
    void MoveToLane(EOfficeRunLaneType lane);
    // The corner marker of the last turn: touching it again arms nothing.
    engine::Ref<TurnTrigger> usedTurnTrigger_;
    engine::Collider::ListenerId contactListener_ = -1;
    engine::Ref<engine::Collider> listenedCollider_;
};

}  // namespace Codes::Levels::L069
