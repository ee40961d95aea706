#pragma once
// GlobalVolumeControl: fades a level's sound in when the level begins and out when it ends, and
// lowers its music at the level's end, through the real-time parameters of two audio units: the
// music unit `bgmVolumeUnit` (scene data) and the sound unit on its own object (found on the
// first frame). While a sound fade runs, and once the game's start-up has finished, the current
// `globalVolume` (0 to 100) is written to the sound unit every frame. The fades follow the
// tweening library's default ease.
#include "Codes/Modules/AudioSystem/Units/InteractableAudioPlayerUnit.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::Common::Audio {

class GlobalVolumeControl : public engine::Component {
public:
    ENGINE_TYPE_NAME(GlobalVolumeControl)

    engine::Ref<Modules::AudioSystem::Units::AudioPlayableWithSelectorUnit> bgmVolumeUnit;
    engine::Ref<Modules::AudioSystem::Units::AudioPlayableWithSelectorUnit> soundVolumeUnit;
    float fadeInTime = 3.0f;
    float fadeOutTime = 3.0f;
    float globalVolume = 0.0f;
    bool isFading = false;

    void Start() override;
    void Update() override;

    // Sound 0 to 100 over fadeInTime; the music parameter to 100, then at once from 0 to 100.
    void FadeIn();
    // Sound 100 to 0 over fadeOutTime; the music is left alone.
    void FadeOut();
    // Music 100 to 0 over 1.5 s; the sound is left alone.
    void ControlLevelEndVolume();

private:
    void MusicFade(float from, float to, float duration);
};

}  // namespace Codes::Levels::Common::Audio
