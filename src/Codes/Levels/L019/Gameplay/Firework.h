#pragma once
// A rocket of the castle's fireworks. Launch waits launchDelay, shows the trail and flies the
// rocket to launchTarget's local position over flightTime (x linear, y out-cubic); it bursts
// when the rise ends ("Firework <name> bursts"). The trail stays shown after the burst.
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L019::Gameplay {

class Firework : public engine::Component {
public:
    ENGINE_TYPE_NAME(Firework)
    engine::Ref<engine::Transform> fireworkRoot;
    engine::Ref<engine::Transform> launchTarget;
    engine::Ref<engine::ParticleSystem> detonateParticles;
    engine::Ref<engine::ParticleSystem> trailParticles;
    float launchDelay = 1.0f;
    float flightTime = 1.0f;
    engine::Color detonateColor = engine::Color::white();
    engine::Color trailColor = engine::Color::white();

    void Start() override;
    void Launch();
    int Bursts() const { return bursts_; }

private:
    void LiftOff();
    void Detonate();
    int bursts_ = 0;
};

}  // namespace Codes::Levels::L019::Gameplay
