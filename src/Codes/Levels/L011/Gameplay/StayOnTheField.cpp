/*
 * Clamps a body's position to a box and drops only the outward part of its velocity.
 */
#include "Codes/Levels/L011/Gameplay/StayOnTheField.h"

namespace Codes::Levels::L011::Gameplay {

void StayOnTheField::FixedUpdate() {
    engine::Rigidbody2D* b = body.get();
    if (!b) return;
    engine::Vector2 p = b->position();
    engine::Vector2 v = b->velocity();
    bool held = false;
    // From x -15.4 and speed -3 the result is -15 and 0; a speed of +3 is kept, so he can walk
    // back in.
    if (p.x < xRange.Min) p.x = xRange.Min, v.x = v.x < 0 ? 0 : v.x, held = true;
    if (p.x > xRange.Max) p.x = xRange.Max, v.x = v.x > 0 ? 0 : v.x, held = true;
    if (p.y < yRange.Min) p.y = yRange.Min, v.y = v.y < 0 ? 0 : v.y, held = true;
    if (p.y > yRange.Max) p.y = yRange.Max, v.y = v.y > 0 ? 0 : v.y, held = true;
    if (!held) return;
    b->SetPosition(p);
    b->SetVelocity(v);
}

}  // namespace Codes::Levels::L011::Gameplay
