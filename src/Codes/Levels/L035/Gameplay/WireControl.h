#pragma once
// The wire hanging at the crossing light: a chain of hinged physics nodes drawn as one line.
// When it starts, every direct child of the wire's object (in child order) becomes a node: its
// sprite renderer is switched off and it gets a 2D hinge joint with its motor on at 10000
// degrees per second (the motor's torque is a new joint's) and its angle held within -90 to 90
// degrees. The first node is kinematic and hinged to a fixed point of the world, every later
// node is hinged to the one before it, and the last one is kinematic too, so the wire is held at
// both ends and the nodes between swing. Each frame the line passes through the nodes' world
// positions, so a moved end node moves the line's end in the same frame.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L035::Gameplay {

class WireControl : public engine::Component {
public:
    ENGINE_TYPE_NAME(WireControl)
    static constexpr float kMotorSpeed = 10000.0f;
    static constexpr float kAngleLimit = 90.0f;

    // Run time (found when the wire starts).
    std::vector<engine::Ref<engine::Transform>> wireNodes;
    engine::Ref<engine::LineRenderer> wireLine;

    void Start() override;
    // After every Update of the frame, so an end moved this frame (by animation or code) is drawn there.
    void LateUpdate() override { UpdateWireLine(); }

private:
    void CollectWireNodes();
    void SetupWireJoints();
    void UpdateWireLine();
};

}  // namespace Codes::Levels::L035::Gameplay
