#pragma once
// A 2D physics material: friction and bounciness, shared by the colliders and bodies that refer to
// it. Box2D keeps the values per fixture, so the world compares each user's fixtures with the
// material at every sync and pushes a change, also to bodies already moving. Where two fixtures
// touch, friction mixes as sqrt(f1 * f2) and bounciness as the larger of the two.
namespace engine {

struct PhysicsMaterial2D {
    float friction = 0.4f;
    float bounciness = 0.0f;
};

}  // namespace engine
