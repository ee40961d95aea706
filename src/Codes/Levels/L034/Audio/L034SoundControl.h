#pragma once
// The baggage level's two scene-chosen sounds: touching the potted plant and fixing the display,
// each played anew on the sound emitter at every call.
#include "Codes/Modules/AudioSystem/Units/InteractableAudioPlayerUnit.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::L034::Audio {

class L034SoundControl : public engine::Component {
public:
    ENGINE_TYPE_NAME(L034SoundControl)

    engine::Ref<Modules::AudioSystem::Units::AudioPlayableWithSelectorUnit> touchPlantSound;
    engine::Ref<Modules::AudioSystem::Units::AudioPlayableWithSelectorUnit> fixDisplaySound;

    void PlayTouchPlantSound();
    void PlayFixDisplaySound();
};

}  // namespace Codes::Levels::L034::Audio
