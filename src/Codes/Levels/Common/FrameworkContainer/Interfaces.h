#pragma once
// The interfaces through which the shared level commands drive the level flow, the movers and
// the views, and the enumerations the commands take.
#include <string>

#include "engine/physics/Rigidbody2D.h"
#include "engine/core/Format.h"

namespace Codes::Levels::Common::FrameworkContainer {

// The stage of a level-flow state in which a callback runs.
enum class EStateMachineStage { OnUpdate = 0, OnEnter = 1, OnExit = 2 };
ENGINE_ENUM_NAMES(EStateMachineStage, "OnUpdate", "OnEnter", "OnExit")

enum class RecordTimerOperation { Start = 0, Stop = 1, GetRecordTime = 2 };
ENGINE_ENUM_NAMES(RecordTimerOperation, "Start", "Stop", "GetRecordTime")

enum class InputGroup { All = 0, Game = 1, UI = 2 };
ENGINE_ENUM_NAMES(InputGroup, "All", "Game", "UI")

namespace Model {
enum class EHand { Idle = 0, Point = 1 };
ENGINE_ENUM_NAMES(EHand, "Idle", "Point")
}  // namespace Model

namespace Interface {
class IStateTransit {
public:
    virtual ~IStateTransit() = default;
    virtual bool TriggerState(const std::string& stateName) = 0;
};

class ISortGroupChanger {
public:
    virtual ~ISortGroupChanger() = default;
    virtual void SetSortingGroupOrder(int order) = 0;
};

class IMoverController {
public:
    virtual ~IMoverController() = default;
    virtual void SetMaxMoveSpeed(float speed) = 0;
    virtual float GetMaxMoveSpeed() = 0;
    virtual void FreezeRigidbodySimulation(bool freeze, bool keepSimulated, engine::RigidbodyConstraints2D constraints) = 0;
};

class IGameTickWorker {
public:
    virtual ~IGameTickWorker() = default;
    virtual void OnGameTick(float deltaTime) = 0;
};

// Declared for levels; nothing implements them.
class IAxisMovableHandler {
public:
    virtual ~IAxisMovableHandler() = default;
};
class IMovableUnit {
public:
    virtual ~IMovableUnit() = default;
};
class ISplitFrame {
public:
    virtual ~ISplitFrame() = default;
};
class IWorldPositionGetter {
public:
    virtual ~IWorldPositionGetter() = default;
};
}  // namespace Interface

namespace Command {
class ILevelTransitionController {
public:
    virtual ~ILevelTransitionController() = default;
    virtual void TransitToLevel() = 0;
};

class IRecordTimerController {
public:
    virtual ~IRecordTimerController() = default;
    virtual int GetRecordTime() = 0;
    virtual void StartRecordTime() = 0;
    virtual void StopRecordTime() = 0;
};
}  // namespace Command

}  // namespace Codes::Levels::Common::FrameworkContainer
