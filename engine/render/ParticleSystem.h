#pragma once
// Particle systems as state: play, pause and stop, emission over time and in bursts by
// Emit(count), particles that live for the start lifetime, and the main module's values.
// Particles are counted and aged, not drawn.
//
// While playing, the system emits `emission.rateOverTime` particles a second (never more than
// `main.maxParticles` alive) for `main.duration` seconds, again and again when `main.loop`.
// It is playing until it was stopped and its last particle died, or paused.
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };
enum class ParticleSystemSimulationSpace { Local, World, Custom };

class ParticleSystem : public Component {
public:
    ENGINE_TYPE_NAME(ParticleSystem)

    struct MainModule {
        float duration = 5.0f;
        bool loop = true;
        float startDelay = 0.0f;
        float startLifetime = 5.0f;
        float startSpeed = 5.0f;
        float startSize = 1.0f;
        float startRotation = 0.0f;
        Color startColor = Color::white();
        float gravityModifier = 0.0f;
        float simulationSpeed = 1.0f;
        bool useUnscaledTime = false;
        bool playOnAwake = true;
        int maxParticles = 1000;
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.0f;
    };

    MainModule main;
    EmissionModule emission;

    // Playing and stopping reach the particle systems on child objects too unless told not to.
    void Play(bool withChildren = true);
    void Pause(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    // Emits `count` particles at once (up to maxParticles), playing or not.
    void Emit(int count);
    // Advances the system by `seconds` (what each frame does with the frame's delta).
    void Simulate(float seconds);

    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && !paused_ && particles_.empty(); }
    bool isEmitting() const { return emitting_ && !paused_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current cycle.
    float time() const { return time_; }

    void Awake() override;
    void Update() override;

private:
    void ForEach(bool withChildren, void (ParticleSystem::*fn)());
    void PlaySelf();
    void PauseSelf();
    void StopEmittingSelf();
    void StopAndClearSelf();
    void ClearSelf();

    std::vector<float> particles_;  // remaining life of each particle
    bool playing_ = false;
    bool paused_ = false;
    bool emitting_ = false;
    float time_ = 0.0f;
    float delayLeft_ = 0.0f;
    float emitCarry_ = 0.0f;
};

}  // namespace engine
