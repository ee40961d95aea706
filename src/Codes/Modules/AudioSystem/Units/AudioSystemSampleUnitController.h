#pragma once
// AudioSystemSampleUnitController: the sound of the bus-stop level's bus. Once the bus (the
// MovingCarItem on its object) drives, it starts its unit's sound and from then on sets the
// unit's parameter every frame to the hero's horizontal distance, at most 20. While a play
// gives 0 it tries again each frame the bus moves. PlayAudio, StopAudio and SetRTPC are for
// scene controls.
#include <cstdint>

#include "Codes/Modules/AudioSystem/Units/AudioPlayableUnit.h"
#include "Codes/Modules/AudioSystem/Units/SampleUnitSources.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Codes::Modules::AudioSystem::Units {

class AudioSystemSampleUnitController : public engine::Component {
public:
    ENGINE_TYPE_NAME(AudioSystemSampleUnitController)

    engine::Ref<AudioPlayableUnit> playableUnit;

    void PlayAudio();
    void StopAudio();
    void SetRTPC(float value);

    std::uint32_t playingId() const { return playingId_; }

    void Start() override;

private:
    void Step();

    std::uint32_t playingId_ = 0;
    engine::Ref<ISampleMovingCar> car_;
    engine::Ref<engine::Transform> hero_;
};

}  // namespace Codes::Modules::AudioSystem::Units
