#pragma once
// The maze chase of the second dream.
//
// Markers on the maze's trigger areas: PacManTurningPointDetector (a corner or junction; at its
// start it probes up, down, left and right 2.5 units against obstacleLayerMask and keeps each
// direction whose first hit is not a marked wall), PacManTeleportPointDetector (a mover touching
// it takes the paired point's destination x), PacManWaterDotDetector, PacManPillDotDetector and
// PacManGhostSlowDownAreaDetector (no behaviour: the movers test for them).
//
// PacManGameController: at its start it broadcasts the first mode (Chasing) and walks the mode
// schedule (each entry of gameStateDurations, whole seconds, flips Chasing and Separating; the
// last mode stays), lays out the water dots (horizontal runs include both ends, vertical runs
// neither) and then, each frame, wins when the dot holder is empty: the play's end (Dream2, not
// playing), then "L078_A1".
//
// AdamPacManController: Adam in the maze (never the level's main actor). 2 s after his start he
// sets off left; he moves 0.1 a physics step, reverses at once in a corridor, holds one offered
// turn inside a turning point and takes it within 0.1 of its centre (snapping there), stops at a
// corner's centre without a held turn, eats dots and pills (a pill broadcasts Wandering), bounces
// off walls, faces where he runs and freezes at the play's end.
//
// PacManGhostController: one ghost, in the states of EGhostState: waits in the room, leaves it by
// a timed animation, patrols (Separating) or chases by its type's aim, turns edible on a pill for
// 5 s and a 2 s blink, and as eyes hurries to the door and is carried in and out again. Touching
// Adam while chasing or patrolling ends the play (lost).
#include <memory>
#include <vector>

#include "Codes/Levels/Common/TweenAnim/IdleMotionControls.h"
#include "Codes/Levels/L078/Container/WaitFeverContainer.h"
#include "Codes/Levels/Common/Characters/Base/LevelMainActorController.h"
#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L078 {

enum class EGhostState { Chasing = 0, Separating = 1, Wandering = 2, Fleeing = 3, LeaveRoom = 4, ReturnRoom = 5, WaitInRoom = 6 };
ENGINE_ENUM_NAMES(EGhostState, "Chasing", "Separating", "Wandering", "Fleeing", "LeaveRoom", "ReturnRoom", "WaitInRoom")

namespace Container::Event {
class NotifyPacManGameStateArgs : public SimpleEventArgs {
public:
    NotifyPacManGameStateArgs() = default;
    explicit NotifyPacManGameStateArgs(EGhostState ghostState) : ghostState(ghostState) {}
    EGhostState ghostState = EGhostState::Chasing;
};
}  // namespace Container::Event

namespace Container::Command {
using BroadcastPacManGameStateCommand = Kit::RelayEventCommand<Event::NotifyPacManGameStateArgs>;
}

namespace Gameplay {

// Two directions are one when the squared length of their difference is below 1e-10.
bool SameDirection(const engine::Vector2& a, const engine::Vector2& b);
bool ContainsDirection(const std::vector<engine::Vector2>& list, const engine::Vector2& d);
inline const engine::Vector2 kUp{0, 1}, kDown{0, -1}, kLeft{-1, 0}, kRight{1, 0};

class PacManTurningPointDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(PacManTurningPointDetector)
    // Scene data: the layers the probes test (the maze's walls).
    int obstacleLayerMask = 1;
    float probeLength = 2.5f;

    void Start() override;
    void ProbeDirections();
    const std::vector<engine::Vector2>& PossibleDirections() const { return possibleDirections; }

    std::vector<engine::Vector2> possibleDirections;

private:
    bool probed_ = false;
};

class PacManTeleportPointDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(PacManTeleportPointDetector)
    engine::Ref<PacManTeleportPointDetector> anotherTeleportPoint;
    engine::Ref<engine::Transform> teleportDestination;

    void Start() override;
    void OnMoverEnter(engine::Collider2D* other);
};

class PacManWaterDotDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(PacManWaterDotDetector)
};
class PacManPillDotDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(PacManPillDotDetector)
};
class PacManGhostSlowDownAreaDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(PacManGhostSlowDownAreaDetector)
};

}  // namespace Gameplay

namespace Container::ViewController {

class AdamPacManController;
class PacManGhostController;

class PacManGameController : public WaitFeverViewController {
public:
    ENGINE_TYPE_NAME(PacManGameController)

    struct WaterDropSpawnInterval {
        engine::Ref<engine::Transform> startPoint;
        engine::Ref<engine::Transform> endPoint;
        int waterDropNumber = 0;
    };

    // Scene data.
    std::shared_ptr<engine::Prefab> waterDropPrefab;
    engine::Ref<engine::Transform> waterDropHolder;
    engine::Ref<engine::Transform> ghostRoom;
    engine::Ref<engine::Transform> ghostRoomExitPoint;
    engine::Ref<AdamPacManController> pacManPlayer;
    engine::Ref<PacManGhostController> shadowGhost;
    std::vector<WaterDropSpawnInterval> horizontalWaterDropSpawnIntervals;
    std::vector<WaterDropSpawnInterval> verticalWaterDropSpawnIntervals;
    std::vector<engine::Ref<Gameplay::PacManTurningPointDetector>> turningPointsByExit;
    std::vector<int> gameStateDurations;
    // Run-time state.
    EGhostState currentGameState = EGhostState::Separating;
    int nextDurationIndex = 0;

    AdamPacManController* PacManPlayer() const { return pacManPlayer.get(); }
    PacManGhostController* ShadowGhost() const { return shadowGhost.get(); }
    engine::Transform* GhostRoom() const { return ghostRoom.get(); }
    engine::Transform* GhostRoomExitPoint() const { return ghostRoomExitPoint.get(); }
    const std::vector<engine::Ref<Gameplay::PacManTurningPointDetector>>& TurningPointsByExit() const { return turningPointsByExit; }

    void Start() override;
    void SwitchGameState();
    void SpawnWaterDrops();
    void CheckWaterDropsCleared();
    bool hasWon() const { return won_; }

private:
    bool won_ = false;
};

class AdamPacManController : public Common::Characters::Base::LevelMainActorController,
                             public virtual Modules::InputSystem::Actor::Base::IInputPressLeftActor,
                             public virtual Modules::InputSystem::Actor::Base::IInputPressRightActor,
                             public virtual Modules::InputSystem::Actor::Base::IInputPressUpActor,
                             public virtual Modules::InputSystem::Actor::Base::IInputPressDownActor,
                             public WaitFeverContainerUser {
public:
    ENGINE_TYPE_NAME(AdamPacManController)
    enum class EFacingState { Up = 0, Down = 1, Left = 2, Right = 3, Stop = 4 };

    // Scene data: Adam's running animation; its parent is the picture that is turned and mirrored.
    engine::Ref<engine::Animator> adamPacManAnimator;
    // Run-time state.
    engine::Vector2 bufferDirection{0, 0};
    engine::Vector2 currentDirection{0, 0};
    engine::ReactiveProperty<EFacingState> facingState{EFacingState::Up};
    engine::Ref<Gameplay::PacManTurningPointDetector> currentTurningPoint;
    static constexpr float moveSpeed = 0.1f;

    AdamPacManController() { isSetMainActor = false; }

    void Start() override;
    void InitActor() override;
    void OnStartPerformUp(bool pressed) override;
    void OnStartPerformDown(bool pressed) override;
    void OnStartPerformLeft(bool pressed) override;
    void OnStartPerformRight(bool pressed) override;
    const engine::Vector2& CurrentDirection() const { return currentDirection; }

    void StartMoving();
    void RequestDirection(const engine::Vector2& d);
    void MoveStep();
    void OnMazeTriggerEnter(engine::Collider2D* other);
    void OnMazeTriggerStay(engine::Collider2D* other);
    void OnMazeTriggerExit(engine::Collider2D* other);
    void UpdateFacing();
    void OnFacingStateChanged(EFacingState state);
    void OnPlayArcadeGame(const Event::NotifyPlayArcadeGameArgs& e);
};

class PacManGhostController : public WaitFeverViewController {
public:
    ENGINE_TYPE_NAME(PacManGhostController)
    enum class EGhostType { Shadow = 0, Speedy = 1, Bashful = 2, Pokey = 3 };
    enum class EEyeState { Up = 0, Down = 1, Left = 2, Right = 3, Hide = 4 };

    // Scene data.
    engine::Ref<engine::Transform> leftEye, rightEye;
    engine::Ref<engine::SpriteRenderer> ghostBodySpriteRenderer;
    std::vector<engine::Ref<engine::Transform>> separatingStateMovingPoints;
    std::shared_ptr<engine::Sprite> wanderingSprite;
    EGhostType ghostType = EGhostType::Shadow;
    float durationInRoom = 5.0f;
    // Run-time state.
    engine::Vector2 currentDirection{0, 0};
    engine::ReactiveProperty<EEyeState> eyeState{EEyeState::Up};
    engine::ReactiveProperty<EGhostState> ghostState{EGhostState::WaitInRoom};
    engine::Ref<Common::TweenAnim::IdleFloatControl> idleFloatControl;
    std::shared_ptr<engine::Sprite> normalSprite;
    engine::Ref<Gameplay::PacManTurningPointDetector> currentTurningPoint;
    engine::Ref<PacManGameController> gameController;
    float moveSpeed = 0.1f;
    static constexpr float normalSpeed = 0.1f;
    static constexpr float slowSpeed = 0.06f;
    static constexpr float fleeSpeed = 0.2f;
    static constexpr engine::Color wanderingColor{0.65f, 1.0f, 0.647f, 1.0f};
    engine::Color normalColor{1, 1, 1, 1};
    engine::Sequence blinkSequence;
    TesskUtil::Core::FluentExt::RxTimerInfo stateTimer;
    EGhostState previousState = EGhostState::WaitInRoom;

    void Start() override;
    void MoveStep();
    void ChooseDirectionTowardTarget(const std::vector<engine::Vector2>& directions, const engine::Vector2& point);
    engine::Vector2 GetTargetPosition();
    void HeadToNextSeparatingPoint(engine::Transform& point);
    void OnGhostTriggerEnter(engine::Collider2D* other);
    void OnGhostTriggerExit(engine::Collider2D* other);
    void OnGameStateBroadcast(const Event::NotifyPacManGameStateArgs& e);
    void OnPlayArcadeGame(const Event::NotifyPlayArcadeGameArgs& e);
    void OnGhostStateChanged(EGhostState state);
    engine::Sequence CreateBlinkSequence(EGhostState next);
    void PlayLeaveRoomSequence();
    void OnLeftRoom();
    void PlayReturnRoomSequence();
    void UpdateEyes();
    void OnEyeStateChanged(EEyeState eye);
};

}  // namespace Container::ViewController

}  // namespace Codes::Levels::L078
