#pragma once
// SubwayDoorController: the two sliding leaves of a car door. Open moves leaf 0 to local
// x = -openX and leaf 1 to +openX, Close to -closeX and +closeX, with an in-out cubic ease,
// each first stopping (not completing) whatever moves the leaves. It reads nothing of a level's
// model, so it is a plain component: any level's subway car can carry it.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::Common::Subway {

class SubwayDoorController : public engine::Component {
public:
    ENGINE_TYPE_NAME(SubwayDoorController)

    engine::Ref<engine::Transform> door0;
    engine::Ref<engine::Transform> door1;
    float openX = 7.3f;
    float closeX = 2.6f;

    void Open(float duration);
    void Close(float duration);

private:
    void MoveLeaves(float x, float duration);
};

}  // namespace Codes::Levels::Common::Subway
