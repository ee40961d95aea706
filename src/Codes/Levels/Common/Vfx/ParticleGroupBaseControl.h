#pragma once
// ParticleGroupBaseControl: starts and stops, as one, the particle systems on its object and
// below it, and remembers whether the group counts as playing. The systems are collected when
// the object is created (systems under inactive objects then are not in the group); the group
// counts as playing from the start when one of them already plays.
//
// Play and Stop act only on a change of the flag: Play while counted as playing does nothing,
// Stop while not does nothing. The flag is not compared with what the systems do, so a burst
// that ended by itself still counts as playing until Stop. Setting IsPlaying changes only the
// flag.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::Common::Vfx {

class ParticleGroupBaseControl : public engine::Component {
public:
    ENGINE_TYPE_NAME(ParticleGroupBaseControl)

    bool IsPlaying() const { return isPlaying_; }
    void SetIsPlaying(bool playing) { isPlaying_ = playing; }

    virtual void Stop();
    virtual void Play();

    const std::vector<engine::Ref<engine::ParticleSystem>>& particleSystems() const { return particleSystems_; }

    void Awake() override;

private:
    bool isPlaying_ = false;
    std::vector<engine::Ref<engine::ParticleSystem>> particleSystems_;
};

}  // namespace Codes::Levels::Common::Vfx
