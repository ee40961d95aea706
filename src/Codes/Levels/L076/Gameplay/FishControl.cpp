/*
 * Gives a fish its crossing speed once and then steers only its vertical speed in each physics
 * step. InitializeFish has to run first, because it supplies the body and the hook without which
 * FixedUpdate does nothing.
 */
#include "Codes/Levels/L076/Gameplay/FishControl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/render/deform/ModifyObject.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace Codes::Levels::L076::Gameplay {

void FishControl::InitializeFish(bool isFromLeft, engine::Transform* hookTrigger) {
    fishRigidbody = gameObject().GetComponent<engine::Rigidbody2D>();
    fishHookTrigger = hookTrigger;
    transform().SetLocalScale(isFromLeft ? engine::Vector3(-1, 1, 1) : engine::Vector3(1, 1, 1));
    // The range holds magnitudes and the sign follows from the side: a draw of 2.5 becomes -2.5
    // for a fish from the right.
    swimSpeedX = engine::Random::Range(fishSpeedMinX, fishSpeedMaxX);
    if (!isFromLeft) swimSpeedX = -swimSpeedX;
    if (auto* body = fishRigidbody.get()) body->SetVelocity({swimSpeedX, 0});
    // The swimming wave's mesh, rebuilt for the flipped sprite.
    if (auto* deformer = gameObject().GetComponent<engine::deform::ModifyObject>()) deformer->ForceUpdate();
}

float FishControl::GetDistanceToHook() const {
    auto* hook = fishHookTrigger.get();
    if (!hook) return 0.01f;
    const float d = (transform().position() - hook->position()).magnitude() - fishSize;
    // The floor keeps the division in EscapeForceAt finite when the hook is within fishSize of the
    // fish.
    return std::max(d, 0.01f);
}

engine::Vector2 FishControl::GetEscapeDirection() const {
    auto* hook = fishHookTrigger.get();
    if (!hook) return {0, 1};
    return transform().position().y >= hook->position().y ? engine::Vector2(0, 1) : engine::Vector2(0, -1);
}

// The force grows slowly as the hook nears: with escapeForce 4 and a step of 0.02 s it is 0.04 at
// d = 4, 0.08 at d = 1 and 0.8 at the floor of 0.01.
float FishControl::EscapeForceAt(float d, float fixedDeltaTime) const { return escapeForce * fixedDeltaTime * std::sqrt(1.0f / d); }

void FishControl::FixedUpdate() {
    auto* body = fishRigidbody.get();
    if (!body || !fishHookTrigger) return;
    const float d = GetDistanceToHook();
    if (d < escapeDistance) {
        body->AddForce(GetEscapeDirection() * EscapeForceAt(d, engine::Time::fixedDeltaTime()), engine::ForceMode2D::Force);
    } else {
        const engine::Vector2 v = body->velocity();
        // The damping is per step, not per second, so it depends on the physics rate: at 50 steps
        // a second about 8 % of the vertical speed is left after one second.
        body->SetVelocity({v.x, v.y * 0.95f});
    }
    const engine::Vector2 v = body->velocity();
    body->SetVelocity({v.x, std::clamp(v.y, -fishMaxEscapeSpeedY, fishMaxEscapeSpeedY)});
}

}  // namespace Codes::Levels::L076::Gameplay
