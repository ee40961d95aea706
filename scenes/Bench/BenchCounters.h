#pragma once
// The counting components of the physics benchmark scenes. The counts are process-wide so a
// benchmark or a test can read them without looking the components up.
#include "engine/physics/Collider2D.h"
#include "engine/scene/Component.h"

namespace bench {

struct ContactCounts {
    long long triggerStays = 0;
    long long collisionEnters = 0;
    long long collisionStays = 0;
    long long collisionExits = 0;
};
ContactCounts& Counts();

class TriggerStayCounter : public engine::Component {
public:
    ENGINE_TYPE_NAME(TriggerStayCounter)
    void OnTriggerStay2D(engine::Collider2D&) override { ++Counts().triggerStays; }
};

class CollisionCounter : public engine::Component {
public:
    ENGINE_TYPE_NAME(CollisionCounter)
    void OnCollisionEnter2D(engine::Collision2D&) override { ++Counts().collisionEnters; }
    void OnCollisionStay2D(engine::Collision2D&) override { ++Counts().collisionStays; }
    void OnCollisionExit2D(engine::Collision2D&) override { ++Counts().collisionExits; }
};

}  // namespace bench
