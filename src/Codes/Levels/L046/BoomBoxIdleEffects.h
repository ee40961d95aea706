#pragma once
// The boom box at the wine party, thumping to an endless beat: its scale is set to one, then
// punched by 0.1 on each axis for 0.2 s after a rest of 0.5 s; the music particles play from the
// punch's start; at its end the scale is set to one, the particles stop emitting (those out live
// on) and the next beat begins. A beat is 0.7 s; the loop ends with the object.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

namespace Codes::Levels::L046 {

class BoomBoxIdleEffects : public engine::Component {
public:
    ENGINE_TYPE_NAME(BoomBoxIdleEffects)
    static constexpr float kRest = 0.5f;
    static constexpr float kPunch = 0.2f;
    // Scene data.
    engine::Ref<engine::Transform> boomBox;
    engine::Ref<engine::ParticleSystem> musicParticle;

    void Start() override { PlayBeat(); }
    void PlayBeat();
    int beats() const { return beats_; }

private:
    void OnBeatComplete();
    int beats_ = 0;
};

}  // namespace Codes::Levels::L046
