/*
 * Corrects the body's height first and its vertical speed second, so the speed limits are measured
 * from a height already inside the band.
 */
#include "Codes/Levels/L076/Gameplay/WaterBounds.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace Codes::Levels::L076::Gameplay {

void WaterBounds::Awake() { body_ = gameObject().GetComponent<engine::Rigidbody2D>(); }

void WaterBounds::FixedUpdate() {
    auto* body = body_.get();
    if (!body) return;
    engine::Vector2 p = body->position();
    if (p.y > surfaceY || p.y < bedY) {
        p.y = std::clamp(p.y, bedY, surfaceY);
        body->SetPosition(p);
    }
    const float dt = engine::Time::fixedDeltaTime();
    const engine::Vector2 v = body->velocity();
    // With surfaceY 0, a height of -0.05 and a step of 0.02 s, the upward speed is limited to 2.5.
    const float vy = std::clamp(v.y, (bedY - p.y) / dt, (surfaceY - p.y) / dt);
    if (vy != v.y) body->SetVelocity({v.x, vy});
}

}  // namespace Codes::Levels::L076::Gameplay
