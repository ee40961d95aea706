#pragma once
// Marks its object's 2D colliders as an obstacle of every NavMap2D (whatever their layer). It
// counts while it is enabled and its object active: enabling or disabling it (or its object)
// marks every map dirty, so paths go around it, or through again, from the maps' next use.
// Moving it takes effect at a map's next Refresh.
#include "engine/scene/Component.h"

namespace engine {

class NavObstacle2D : public Component {
public:
    ENGINE_TYPE_NAME(NavObstacle2D)
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMap2D;
    bool warnedNoCollider_ = false;
};

}  // namespace engine
