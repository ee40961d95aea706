#pragma once
// The car, the clock of the level: two sliding doors, the floor display, the direction arrow,
// the red alert light, the view through the open doors (a landscape per floor, or the bare
// shaft) and the floor schedule of who gets in and out where.
//
// The ride starts when the flow enters "Interaction" (its state handler is subscribed then and
// hears Closing at once): the doors close, the car climbs a floor every timeToNextFloor seconds,
// stops where a counted passenger gets in or out or a floor button asked, opens, dwells and
// closes again, until the doors open at floor 12 and the state becomes Stop, which ends the
// level. Each state change logs "change to:<state>". The panel's Open, Close, Alarm and floor
// buttons act as their table says; the closing doors that touch a colleague make him shudder
// and reopen (ReOpening). The Alarm sets Fireman: the doors open, the red light pulses, the
// passengers waiting at that floor run off; the fireman's first use of the panel puts the light
// out and his climb back sets Closing.
#include <vector>

#include "Codes/FlowMachine/IStateEvent.h"
#include "engine/async/Task.h"
#include "Codes/Levels/L066/Container/InTheElevatorContainer.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/text/WorldText.h"

namespace Codes::Levels::L066 {

class ElevatorButton;
class AdamRootController;

// One entry of the floor schedule; the car replaces whole entries.
struct FloorData {
    FloorData() = default;
    FloorData(engine::GameObject* landscape_, ENpcType enter, ENpcType leave, int floor_)
        : landscape(landscape_), npcToEnter(enter), npcToLeave(leave), floor(floor_) {}
    engine::Ref<engine::GameObject> landscape;
    ENpcType npcToEnter = ENpcType::None;
    ENpcType npcToLeave = ENpcType::None;
    int floor = 1;
};

class ElevatorController : public Container::InTheElevatorViewController,
                           public FlowMachine::IOnInteractionEnter,
                           public FlowMachine::IOnInteractionUpdate {
public:
    ENGINE_TYPE_NAME(ElevatorController)

    // Scene data.
    engine::Ref<engine::Transform> directionArrow;
    engine::Ref<engine::Transform> leftDoor;
    engine::Ref<engine::Transform> rightDoor;
    engine::Ref<engine::Transform> standingPoint1;
    engine::Ref<engine::Transform> standingPoint2;
    engine::Ref<engine::GameObject> coworkerGroup;
    engine::Ref<engine::GameObject> elevatorWell;
    engine::Ref<engine::WorldText> levelText;
    engine::Ref<engine::SpriteRenderer> redAlertRenderer;
    engine::Ref<AdamRootController> adamRootController;
    std::vector<FloorData> floorDatas;
    float timeToNextFloor = 2.0f;
    float doorOpenSpeed = 2.0f;
    float doorOffsetX = 6.5f;
    float bufferTime = 1.0f;
    float dwellTime = 3.0f;
    bool isWithCoworkers = false;
    MorvLib::Types::MinMaxFloat standingPointRangeY;

    void Start() override;
    void Update() override;
    void OnInteractionEnter() override;
    void OnInteractionUpdate() override;

    // Puts the car back at floor 1: the floor-button stops cleared, the first landscape shown,
    // the panel reset (only F12 lit).
    void Reset();

    // The door moves: 0 closes, doorOffsetX opens. Every move first stops the leaves' tweens,
    // so an interrupted move never completes.
    void MoveDoors(float value, std::function<void()> onComplete);
    // The same moves, awaitable: they end when both leaves are there, and end cancelled (the
    // awaiting sequence stops) when a later move stops them or the car is gone. The slam runs at
    // three times the door speed with a bounce at its end.
    engine::Task<> MoveDoorsAsync(float value);
    engine::Task<> SlamDoorsAsync(float value);

    // The ride between two hell floors: the doors close, the display counts from startFloor to
    // endFloor in 2 s, beforeOpenDoor runs, "next floor"; then, with isOpendoor, "open door" and
    // the doors open onto the next floor (doorOpened after). Returns at once. Like the drop, the
    // ride is bound to the car: it stops when the car is destroyed, and a failure inside it puts
    // the car back on its ride (floor 1, ElevatorDefault) with an error line.
    void NextHellFloor(int startFloor, int endFloor, std::function<void()> beforeOpenDoor, bool isOpendoor,
                       std::function<void()> doorOpened = {});
    // The number the display shows now (the drop and the hell rides count on it; the model's
    // floor is left as it was).
    int DisplayedFloor() const { return displayedFloor; }

    // What the schedule test counts: a colleague or JustOpen, or the ghost when the car carries
    // no coworkers.
    bool Counts(ENpcType type) const;
    bool IsStop(int floor) const;

    ElevatorState HandledState() const { return handledState; }
    float StateTimer() const { return stateTimer; }
    bool IsAlarmOn() const { return isAlarmOn; }
    bool IsPrepared() const { return prepared; }

    // The handlers (public for tests).
    void OnElevatorStateChanged(ElevatorState state);
    void OnPanelButtonPressed(ElevatorButton* button);
    void OnDoorTouched(engine::Collider2D* other);
    void OnFiremanUsePanel();

private:
    void PrepareFirstFloor();
    void ArriveAtNextFloor();
    void ShowFloorView();
    void HandleDoorsOpened();
    void RequestOpen();
    void RequestClose();
    void StartAlarm();
    void PulseRedAlert(bool isFadeIn);
    void OnGameModeChanged(EGameMode mode);
    void SetState(ElevatorState state);
    void ShowText(int value);
    engine::Task<> PlayHellDrop();
    engine::Task<> RunHellFloor(int startFloor, int endFloor, std::function<void()> beforeOpenDoor, bool isOpendoor,
                                std::function<void()> doorOpened);
    engine::Task<> CountFloors(int from, int to, float seconds);
    void RecoverFromHellFailure(const char* what);

    ElevatorState handledState = ElevatorState::Closing;
    float stateTimer = 0.0f;
    bool isAlarmOn = false;
    bool prepared = false;
    int displayedFloor = 1;
    int startFrames = 0;
};

}  // namespace Codes::Levels::L066
