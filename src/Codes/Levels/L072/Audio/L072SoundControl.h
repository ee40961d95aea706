#pragma once
// The level's one sound facade: eight sound units set in the scene, each played once on the
// Sound emitter by its operation. StopRandomDrawSound plays the unit whose event stops the pen's
// scratching. L072AnimationSounds lets the ticket's drop clip play the reveal of the real number.
#include "Codes/Modules/AudioSystem/Units/InteractableAudioPlayerUnit.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::L072::Audio {

class L072SoundControl : public engine::Component {
public:
    ENGINE_TYPE_NAME(L072SoundControl)
    using Unit = Modules::AudioSystem::Units::AudioPlayableWithSelectorUnit;

    // Scene data.
    engine::Ref<Unit> randomDrawSoundPlay;
    engine::Ref<Unit> randomDrawSoundStop;
    engine::Ref<Unit> revealRealNumberSound;
    engine::Ref<Unit> callBeepSound;
    engine::Ref<Unit> sitDownSound;
    engine::Ref<Unit> standUpSound;
    engine::Ref<Unit> penStartDrawSound;
    engine::Ref<Unit> penCannotDrawSound;

    void PlayRandomDrawSound() { Play(randomDrawSoundPlay); }
    void StopRandomDrawSound() { Play(randomDrawSoundStop); }
    void PlayRevealRealNumberSound() { Play(revealRealNumberSound); }
    void PlayCallBeepSound() { Play(callBeepSound); }
    void PlaySitDownSound() { Play(sitDownSound); }
    void PlayStandUpSound() { Play(standUpSound); }
    void PlayPenStartDrawSound() { Play(penStartDrawSound); }
    void PlayPenCannotDrawSound() { Play(penCannotDrawSound); }

private:
    static void Play(const engine::Ref<Unit>& unit);
};

class L072AnimationSounds : public engine::Component {
public:
    ENGINE_TYPE_NAME(L072AnimationSounds)
    engine::Ref<L072SoundControl> soundControl;

    void Start() override;
    // For the animation event at which the ticket shows its real number.
    void PlayRevealRealNumberSound();
};

}  // namespace Codes::Levels::L072::Audio
