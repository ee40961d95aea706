/*
 * Gathers the particle systems once and passes Play and Stop on to them, with a single flag
 * deciding whether a call goes through.
 */
#include "Codes/Levels/Common/Vfx/ParticleGroupBaseControl.h"

#include "engine/scene/GameObject.h"

namespace Codes::Levels::Common::Vfx {

void ParticleGroupBaseControl::Awake() {
    particleSystems_.clear();
    for (engine::ParticleSystem* system : gameObject().GetComponentsInChildren<engine::ParticleSystem>(false)) {
        particleSystems_.emplace_back(system);
        // One playing system marks the whole group, so Play starts none of the others until Stop
        // has cleared the flag.
        if (system->isPlaying()) isPlaying_ = true;
    }
}

void ParticleGroupBaseControl::Play() {
    if (isPlaying_) return;
    for (auto& system : particleSystems_)
        if (engine::ParticleSystem* s = system.get()) s->Play();
    isPlaying_ = true;
}

void ParticleGroupBaseControl::Stop() {
    if (!isPlaying_) return;
    // Entries whose reference is empty are passed over; the flag changes regardless.
    for (auto& system : particleSystems_)
        if (engine::ParticleSystem* s = system.get()) s->Stop();
    isPlaying_ = false;
}

}  // namespace Codes::Levels::Common::Vfx
