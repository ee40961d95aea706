#pragma once
// The rain level's small scene components: markers that tag objects so that contact handlers can
// tell what they touched, the car-sound trigger and the blinking sprite.
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::L005::Gameplay {

// On the moving body of a passing car.
class CarLocator : public engine::Component {
public:
    ENGINE_TYPE_NAME(CarLocator)
};
// On a pedestrian: Adam is shoved when he collides with one.
class PedestrianLocator : public engine::Component {
public:
    ENGINE_TYPE_NAME(PedestrianLocator)
};
// On the window area of the window view.
class WindowLocator : public engine::Component {
public:
    ENGINE_TYPE_NAME(WindowLocator)
};
// On a safe zone of the window view: rain does not hit the hand there.
class SafeZoneLocator : public engine::Component {
public:
    ENGINE_TYPE_NAME(SafeZoneLocator)
};
// On the area where the window view's hand is put down (closes the window view).
class HandDownLocator : public engine::Component {
public:
    ENGINE_TYPE_NAME(HandDownLocator)
};

// A trigger that plays the car sound (500005) for every car (CarLocator) entering it.
class CarSoundTrigger : public engine::Component {
public:
    ENGINE_TYPE_NAME(CarSoundTrigger)
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

// Shows and hides the sprite of its own object in turn, 0.15 s (rounded up to whole frames) a
// phase; the first switch is in the first frame.
class IdleSpriteFlash : public engine::Component {
public:
    ENGINE_TYPE_NAME(IdleSpriteFlash)
    static constexpr float kPhase = 0.15f;
    void Start() override;
    void Update() override;

private:
    float flashTimer_ = 0.0f;
    engine::Ref<engine::SpriteRenderer> spriteRenderer_;
};

}  // namespace Codes::Levels::L005::Gameplay
