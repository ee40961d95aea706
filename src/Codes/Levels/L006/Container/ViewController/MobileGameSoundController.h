#pragma once
// MobileGameSoundController: every sound of the phone game. Each button click plays one unit
// chosen by page and button (on the same click event as the app manager, and before it, so a
// sound that depends on the coins hears the coins before the manager spends them); the other
// components ask for the named sounds. L006AnimationSounds turns animation events of the level's
// animated objects into those named sounds.
#include "Codes/Levels/Common/AppModule/ClickAppButtonCommand.h"
#include "Codes/Levels/L006/Container/MobileGameAdContainer.h"
#include "Codes/Modules/AudioSystem/Units/InteractableAudioPlayerUnit.h"
#include "engine/core/Ref.h"

namespace Codes::Levels::L006::Container::ViewController {

class MobileGameSoundController : public MobileGameViewController {
public:
    ENGINE_TYPE_NAME(MobileGameSoundController)
    using Unit = engine::Ref<Modules::AudioSystem::Units::AudioPlayableWithSelectorUnit>;

    Unit clickSound, coinSound, eraseSmudgeSoundPlay, eraseSmudgeSoundStop, errorSound, gachaDrumSound, gachaResultSound,
        homeButtonClickSound, playerFigureClickSound, adCrySound, adFootstepSound, adHurtSound, adLionSound, adPopupSound,
        battleDieSound, cardSuccessSound;

    void Start() override { RegisterButtonSound(); }
    // Registers PlayButtonSound for the click event once (the app manager calls it first).
    void RegisterButtonSound();
    void PlayButtonSound(MorvLib::Module::SimpleEvent::Sender sender,
                         const Common::AppModule::NotifyClickAppButtonWithIndexArgs& args);

    void PlayClickSound() { Play(clickSound); }
    void PlayErrorSound() { Play(errorSound); }
    void PlayGachaDrumSound() { Play(gachaDrumSound); }
    void PlayGachaResultSound() { Play(gachaResultSound); }
    void PlayEraseSmudgeSound() { Play(eraseSmudgeSoundPlay); }
    void StopEraseSmudgeSound() { Play(eraseSmudgeSoundStop); }
    void PlayCardSuccessSound() { Play(cardSuccessSound); }
    void PlayCardFailSound() { Play(errorSound); }
    void PlayAdPopupSound() { Play(adPopupSound); }
    void PlayAdFootstepSound() { Play(adFootstepSound); }
    void PlayAdHurtSound() { Play(adHurtSound); }
    void PlayAdCrySound() { Play(adCrySound); }
    void PlayAdLionSound() { Play(adLionSound); }
    void PlayBattleDieSound() { Play(battleDieSound); }

private:
    static void Play(const Unit& unit);
    bool registered_ = false;
};

}  // namespace Codes::Levels::L006::Container::ViewController

namespace Codes::Levels::L006::Gameplay {

class L006AnimationSounds : public engine::Component {
public:
    ENGINE_TYPE_NAME(L006AnimationSounds)
    engine::Ref<Container::ViewController::MobileGameSoundController> soundController;

    void Start() override;
    void GachaDrum();
    void CardSuccess();
    void CardFail();
    void AdPopup();
    void AdFootStep();
    void AdHurt();
    void AdCry();
    void AdLion();
    void BattleDie();
};

}  // namespace Codes::Levels::L006::Gameplay
