/*
 * Builds the wire once in Start (nodes, then joints, then a first line) and afterwards only
 * redraws it from LateUpdate. The joint set-up and the drawing share the node list index for
 * index: node k is hinged to node k - 1 and gives point k of the line. The list is not refreshed,
 * so a child added later is not part of the wire.
 */
#include "Codes/Levels/L035/Gameplay/WireControl.h"

#include <string>

#include "MorvLib/Core/Base/FluentExtension/Engine/EngineExtensions.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L035::Gameplay {

using MorvLib::Core::Base::FluentExtension::Engine::ComponentExtensions;

void WireControl::Start() {
    wireLine = gameObject().GetComponent<engine::LineRenderer>();
    if (!wireLine) MorvLib::Core::Logger::D::Err("WireControl: " + gameObject().name() + " has no line renderer; the wire is not drawn");
    CollectWireNodes();
}

void WireControl::CollectWireNodes() {
    auto& own = transform();
    for (int i = 0; i < own.childCount(); ++i) {
        engine::Transform* child = own.GetChild(i);
        if (auto* sprite = child->gameObject().GetComponent<engine::SpriteRenderer>()) sprite->SetEnabled(false);
        wireNodes.emplace_back(child);
    }
    // Needs the complete list, since the last node is known by its index.
    SetupWireJoints();
    UpdateWireLine();
}

void WireControl::SetupWireJoints() {
    const int n = static_cast<int>(wireNodes.size());
    for (int i = 0; i < n; ++i) {
        engine::Transform* node = wireNodes[i].get();
        if (!node) continue;
        auto* body = node->gameObject().GetComponent<engine::Rigidbody2D>();
        if (!body) {
            MorvLib::Core::Logger::D::Err("WireControl: the node " + node->gameObject().name() + " has no rigid body; it is not hinged");
            continue;
        }
        auto& joint = ComponentExtensions::AddComponent<engine::HingeJoint2D>(*node);
        joint.SetUseMotor(true);
        // This is a copy: the new speed counts only once SetMotor hands it back, and the other
        // motor values stay as they were.
        engine::JointMotor2D motor = joint.motor();
        motor.motorSpeed = kMotorSpeed;
        joint.SetMotor(motor);
        joint.SetUseLimits(true);
        joint.SetLimits({-kAngleLimit, kAngleLimit});
        engine::Rigidbody2D* previous = nullptr;
        if (i > 0)
            if (auto* p = wireNodes[i - 1].get()) previous = p->gameObject().GetComponent<engine::Rigidbody2D>();
        // With 4 nodes, 0 and 3 are held and 1 and 2 swing; a single node is both ends.
        if (i == 0 || i == n - 1) body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        if (i > 0) joint.SetConnectedBody(previous);
    }
}

void WireControl::UpdateWireLine() {
    auto* line = wireLine.get();
    if (!line) return;
    const int n = static_cast<int>(wireNodes.size());
    // A node that is gone keeps its point, so the later points do not shift.
    if (line->positionCount() != n) line->SetPositionCount(n);
    for (int k = 0; k < n; ++k)
        if (auto* node = wireNodes[k].get()) line->SetPosition(k, node->position());
}

}  // namespace Codes::Levels::L035::Gameplay
