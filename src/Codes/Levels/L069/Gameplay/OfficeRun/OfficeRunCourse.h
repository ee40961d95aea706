#pragma once
// The pieces of the office run's course and the markers they carry. A piece (`MapSegUnit`) is
// `size` cells long along its own forward axis and changes height by `offsetSizeY` cells from its
// entry to its exit; corners turn the course left or right after their last cell. The markers have
// no behaviour of their own: the runner reacts when its body touches them.
#include "engine/core/Ref.h"
#include "engine/core/Format.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L069::Gameplay::OfficeRun {

enum class EMapSegType { Straight = 0, LeftCorner = 1, RightCorner = 2 };
ENGINE_ENUM_NAMES(EMapSegType, "Straight", "LeftCorner", "RightCorner")
enum class EMapDirection { Front = 0, Back = 1, Left = 2, Right = 3 };
ENGINE_ENUM_NAMES(EMapDirection, "Front", "Back", "Left", "Right")
enum class ETurnTriggerType { LeftTurnTrigger = 0, RightTurnTrigger = 1 };
ENGINE_ENUM_NAMES(ETurnTriggerType, "LeftTurnTrigger", "RightTurnTrigger")
enum class EClimbTriggerType { UpTrigger = 0, DownTrigger = 1 };

// The unit vector and the yaw (degrees about the up axis) of a course direction.
engine::Vector3 DirectionVector(EMapDirection direction);
float DirectionYaw(EMapDirection direction);

class MapSegUnit : public engine::Component {
public:
    ENGINE_TYPE_NAME(MapSegUnit)

    int size = 1;
    EMapSegType type = EMapSegType::Straight;
    int offsetSizeY = 0;

    // Sets the order of the piece's sorting group (looked up on the piece the first time).
    void SetSortingOrder(int order);
    int SortingOrder();

private:
    engine::Ref<engine::SortingGroup> sortingGroup;
};

// Passing it makes the course append one path.
class RenewMapTrigger : public engine::Component {
public:
    ENGINE_TYPE_NAME(RenewMapTrigger)
};

// A corner: the buffer marker lies before the corner and lets the turn be pressed early; the
// other marks the turning point.
class TurnTrigger : public engine::Component {
public:
    ENGINE_TYPE_NAME(TurnTrigger)
    ETurnTriggerType type = ETurnTriggerType::LeftTurnTrigger;
    bool isBufferTrigger = false;
};

// The foot of a climbing or descending piece: the runner is carried to `climbTarget`.
class ClimbTrigger : public engine::Component {
public:
    ENGINE_TYPE_NAME(ClimbTrigger)
    EClimbTriggerType type = EClimbTriggerType::UpTrigger;
    engine::Ref<engine::Transform> climbTarget;
};

}  // namespace Codes::Levels::L069::Gameplay::OfficeRun
