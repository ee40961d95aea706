#pragma once
// GlobalVolumeControl: fades a level's sound and music in when the level begins and out when it
// ends, through the real-time parameters of two audio units: the sound volume on the unit of
// its own object (found on the first frame), the music volume on bgmVolumeUnit.
//
// The sound fades move globalVolume (0..100) with a tween; while one runs, and once the game's
// start-up has finished, the value is written every frame, and the end value when it ends. The music fades are reactive values
// whose every value (the first one at once) is written to the music parameter. A new sound fade
// stops the sound fade still running, and a new music fade the music fade still running, so two
// fades never fight over one parameter (the stopped one reports no completion).
#include "Codes/Modules/AudioSystem/Units/InteractableAudioPlayerUnit.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace Codes::FlowMachine {
class BaseStateMainFlow;
}

namespace Codes::Levels::Common::Audio {

class GlobalVolumeControl : public engine::Component {
public:
    ENGINE_TYPE_NAME(GlobalVolumeControl)
    using Unit = Modules::AudioSystem::Units::AudioPlayableWithSelectorUnit;

    engine::Ref<Unit> bgmVolumeUnit;
    engine::Ref<Unit> soundVolumeUnit;
    float fadeInTime = 3.0f;
    float fadeOutTime = 3.0f;
    float globalVolume = 0.0f;
    bool isFading = false;

    // Sound 0 -> 100 over fadeInTime; the music parameter is set to 100, then follows a new
    // value from 0 to 100 over the same time.
    void FadeIn();
    // Sound 100 -> 0 over fadeOutTime; the music is left alone.
    void FadeOut();
    // Music 100 -> 0 over 1.5 s; the sound is left alone.
    void ControlLevelEndVolume();
    // The fades of a level flow's own states, for its state-entered hook: FadeIn on
    // "Introduction", ControlLevelEndVolume on "End", FadeOut on "Exit"; other states fade nothing.
    void FollowLevelState(FlowMachine::BaseStateMainFlow& flow);

    void Start() override;
    void Update() override;

private:
    void StartSoundFade(float from, float to, float duration, const char* doneLine);
    void StartMusicFade(float from, float to, float duration);
    void WriteMusic(float value);
    // Writes globalVolume to the sound parameter once the game's start-up has finished.
    void PushSoundVolume();

    engine::Tween soundFade_;
    engine::Tween musicFade_;
    bool warnedNoSoundUnit_ = false;
    bool warnedNoMusicUnit_ = false;
};

}  // namespace Codes::Levels::Common::Audio
