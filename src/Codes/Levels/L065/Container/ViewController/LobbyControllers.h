#pragma once
// The lobby's working parts: the lift that never has room (ElevatorController and the two fronts
// it drives, ElevatorView), the zone before its doors (ElevatorFrontDetector), the broken lift
// that drops Adam to the basement (BrokenElevatorController, with its clip sounds), and the faulty
// light (DarknessController).
//
// The lift works through a queue of orders: the scene's list first, then endless generated
// cycles of numRandomFloors different floors drawn from randomFloorRange (Max excluded), the lobby
// and floor 12. It travels a floor every moveDurationEachFloor seconds, and at each stop waits
// doorWaitDuration with the doors open, then as long again closing. Doors move and sound only at
// the lobby. A car still shown full opens without letting anyone in; the first completed closing
// hides the full sprite for good. A forced departure (Adam back in the lobby) brings the car to the
// lobby closing on a crowd and sends it to its target, unless the first order may not be cut short
// or, with the distance test, the car is more than forceCloseTriggerDist floors away.
//
// A cycle asking more different floors than its range holds cannot be drawn: the count is cut to
// the range and an error is logged, rather than drawing for ever.
#include <string>
#include <vector>

#include "Codes/Levels/L065/Container/WaitForElevatorContainer.h"
#include "Codes/Levels/L065/WaitForElevatorMainActorController.h"
#include "Codes/Levels/Common/Triggers/AbstractDetector.h"
#include "Codes/Levels/Common/Bubbles/Base/ScalableThinkingBubble.h"
#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/physics/Collider2D.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/text/WorldText.h"

namespace engine {
class Collider2D;
}

namespace Codes::Levels::L065::Container::ViewController {

struct MoveOrder {
    MoveOrder() = default;
    MoveOrder(int floor, bool interrupt) : targetFloor(floor), canInterrupt(interrupt) {}
    int targetFloor = 1;
    bool canInterrupt = true;
};

struct MinMaxInt {
    int Min = 0;
    int Max = 0;
};

enum class EElevatorState { DoorsOpening = 0, DoorsClosing = 1, Moving = 2 };
ENGINE_ENUM_NAMES(EElevatorState, "DoorsOpening", "DoorsClosing", "Moving")
enum class EElevatorPhaseMode { Scripted = 0, Random = 1 };
ENGINE_ENUM_NAMES(EElevatorPhaseMode, "Scripted", "Random")
enum class EElevatorDirection { Up = 0, Down = 1, Neutral = 2 };
ENGINE_ENUM_NAMES(EElevatorDirection, "Up", "Down", "Neutral")

class ElevatorView : public WaitForElevatorController {
public:
    ENGINE_TYPE_NAME(ElevatorView)
    // Scene data.
    engine::Ref<engine::Transform> leftDoor;
    engine::Ref<engine::Transform> rightDoor;
    engine::Ref<engine::Transform> elevatorFullSprite;
    engine::Ref<engine::Transform> forceCloseFigures;
    engine::Ref<engine::Transform> screenUpArrow;
    engine::Ref<engine::Transform> screenDownArrow;
    engine::Ref<engine::WorldText> screenFloorText;
    float doorOpenX = 5.0f;
    float doorAnimationDuration = 2.0f;
    // Run time.
    bool hiddenFullSprite = false;

    static std::string FormatFloorLabel(int floor);
    void UpdateScreen(int floor, EElevatorDirection direction);
    void OpenDoor();
    void CloseDoor();
    void ShowForceCloseFigures();
    void HideFullSprite();

private:
    void OnDoorsOpened();
    void OnDoorsClosed();
    void SnapDoorsOpen();
    enum class EDoorsDone { Nothing, Opened, Closed };
    void DoorTween(engine::Transform& door, float x, EDoorsDone done);
    int shownFloor_ = 1 << 30;
    EElevatorDirection shownDirection_ = EElevatorDirection::Neutral;
    bool shownOnce_ = false;
};

class ElevatorController : public WaitForElevatorController {
public:
    ENGINE_TYPE_NAME(ElevatorController)
    // Scene data.
    engine::Ref<ElevatorView> elevatorView;
    engine::Ref<ElevatorView> b3ElevatorView;
    float moveDurationEachFloor = 3.0f;
    float doorWaitDuration = 5.0f;
    int forceCloseTriggerDist = 2;
    int numRandomFloors = 2;
    MinMaxInt randomFloorRange{3, 12};
    std::vector<MoveOrder> moves;
    int initialFloor = 8;
    // Run time.
    int currentFloor = 0;
    float moveTimer = 0.0f;
    float doorWaitTimer = 0.0f;
    EElevatorState state = EElevatorState::Moving;
    EElevatorPhaseMode phaseMode = EElevatorPhaseMode::Scripted;

    void Start() override;
    void Update() override;

    // The steps (public for tests).
    void UpdateElevator(float dt);
    void QueueRandomPhase();
    void OnForceMoveElevator(const Event::NotifyForceMoveElevatorArgs& args);

private:
    void OnResetDoorWaitTimer();
    void TickMoving(float dt);
    void TickDoorWait(float dt);
    void LogArrival() const;
};

// The floor before the lobby lift: Adam's entering and leaving it set IsInFrontOfElevator.
class ElevatorFrontDetector : public Common::Triggers::AbstractDetector,
                              public Common::Triggers::IDetectorEnter,
                              public Common::Triggers::IDetectorExit,
                              public WaitForElevatorContainerUser {
public:
    ENGINE_TYPE_NAME(ElevatorFrontDetector)
    void OnEnter(engine::Collider2D& other) override;
    void OnExit(engine::Collider2D& other) override;
};

// The coworkers' crowd before the lift: Adam inside it walks into the car to the in-crowd place.
class InCrowdDetector : public Common::Triggers::AbstractDetector,
                        public Common::Triggers::IDetectorEnter,
                        public Common::Triggers::IDetectorExit,
                        public WaitForElevatorContainerUser {
public:
    ENGINE_TYPE_NAME(InCrowdDetector)
    void OnEnter(engine::Collider2D& other) override;
    void OnExit(engine::Collider2D& other) override;
};

// The broken lift beside the working one. Stepping in drops the car (and Adam in it) to B3: the
// fall cue, "Drop", the falling-down command; 2.15 s later the landing brings back the music and
// unlocks "L065_A2". It falls once: a later contact changes nothing.
class BrokenElevatorController : public WaitForElevatorController {
public:
    ENGINE_TYPE_NAME(BrokenElevatorController)
    static constexpr int DropTriggerHash = engine::Animator::StringToHash("Drop");
    static constexpr int SnapToBottomTriggerHash = engine::Animator::StringToHash("SnapToBottom");
    static constexpr float FallDuration = 2.15f;
    // Scene data.
    engine::Ref<engine::Animator> elevatorBodyRight;
    engine::Ref<engine::Transform> container;
    engine::Ref<engine::Transform> f1BlockEdge;
    engine::Ref<engine::Transform> b3BlockEdge;
    engine::Ref<engine::SortingGroup> elevatorBodySortingGroup;
    // Run time.
    bool fallOnce = false;

    void Start() override;
    void OnEnable() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void StartFall(engine::Collider2D& other);

private:
    void OnFallLanded();
};

// Called by the broken car's clips.
class L065AnimationSounds : public engine::Component {
public:
    ENGINE_TYPE_NAME(L065AnimationSounds)
    void ElevatorFall();
    void ElevatorBreak();
};

// A coin on the lobby floor: gone once Adam touches it (nothing counts it).
class CoinController : public WaitForElevatorController {
public:
    ENGINE_TYPE_NAME(CoinController)
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnCoinTouched(engine::Collider2D& other);
};

// A spot of the lobby where Adam dreams of money: once he has stayed in its zone triggerDelay
// seconds (on the lobby floor, from "Interaction" on) he stops, the money bubble opens for
// closeDelay seconds, closes, and he walks back to resetWalk; his walking comes back on arrival.
// Leaving the zone sooner cancels it.
class MoneyBubbleController : public WaitForElevatorController, public FlowMachine::IOnInteractionEnter {
public:
    ENGINE_TYPE_NAME(MoneyBubbleController)
    engine::Ref<Common::Bubbles::Base::ScalableThinkingBubble> moneyBubble;
    engine::Ref<Modules::InteractableSystem::Core::InteractableMoveTarget> resetWalk;
    float triggerDelay = 2.0f;
    float closeDelay = 3.0f;
    // Run time.
    engine::Ref<WaitForElevatorMainActorController> mainActor;

    void Start() override;
    void OnInteractionEnter() override;
    void OnZoneEntered(engine::Collider2D& other);
    void OnZoneExited(engine::Collider2D& other);
    void OpenMoneyBubble();
    void CloseMoneyBubble();
    bool HasPendingTimer() const { return hasPendingTimer_; }

private:
    void OnResetWalkCompleted();
    TesskUtil::Core::FluentExt::RxTimerInfo pendingTimer_;
    bool hasPendingTimer_ = false;
    bool listening_ = false;
};

// A faulty light: lit for 0.5 to 1 s, dark for 0.05 to 0.1 s, over and over; it goes out on the
// first frame.
class DarknessController : public WaitForElevatorController {
public:
    ENGINE_TYPE_NAME(DarknessController)
    engine::Ref<engine::Transform> light;
    engine::Ref<engine::Transform> shadowCover;
    float timeOnMin = 0.5f;
    float timeOnMax = 1.0f;
    float timeOffMin = 0.05f;
    float timeOffMax = 0.1f;
    float nextToggleTime = 0.0f;
    bool isLightOn = true;

    void Update() override;
    void Tick(float now);
};

}  // namespace Codes::Levels::L065::Container::ViewController
