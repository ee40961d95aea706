/*
 * Adds a constant force to the object's rigid body at each physics step, so a body added later is
 * picked up too.
 */
#include "Codes/Levels/Common/Utils/FakeGravity3D.h"

#include "engine/scene/GameObject.h"

namespace Codes::Levels::Common::Utils {

engine::Rigidbody* FakeGravity3D::Body() const { return gameObject().GetComponent<engine::Rigidbody>(); }

void FakeGravity3D::FixedUpdate() {
    if (engine::Rigidbody* body = Body()) body->AddForce(gravity, engine::ForceMode::Force);
}

}  // namespace Codes::Levels::Common::Utils
