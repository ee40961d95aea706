#pragma once
// FakeGravity3D: a gravity of its own for a 3D rigid body: `gravity` is added as a continuous
// force (scaled by the body's mass into an acceleration) at every fixed physics step. The body
// is looked up anew at every step; without one nothing happens.
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::Common::Utils {

class FakeGravity3D : public engine::Component {
public:
    ENGINE_TYPE_NAME(FakeGravity3D)
    engine::Vector3 gravity;
    void FixedUpdate() override;

private:
    engine::Rigidbody* Body() const;
};

}  // namespace Codes::Levels::Common::Utils
