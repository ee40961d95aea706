/*
 * Chooses and plays the sounds of the phone game. Button clicks arrive as events carrying a page
 * key and a button index, and a switch maps each pair to a sound unit or to silence. Animation
 * events take another way: they are registered by name, call a method on L006AnimationSounds and
 * are forwarded to the sound controller found at its start. Both ways end in Play, which ignores
 * an unassigned unit.
 */
#include "Codes/Levels/L006/Container/ViewController/MobileGameSoundController.h"

#include "engine/animator/MethodRegistry.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L006::Container::ViewController {

using Common::AppModule::NotifyClickAppButtonWithIndexArgs;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;

void MobileGameSoundController::Play(const Unit& unit) {
    if (auto* u = unit.get()) u->PlayAudio(Modules::AudioSystem::EAudioPlayerType::Sound);
}

// The flag is set before registering, so the call from Start and an earlier one from elsewhere
// leave one handler. With two handlers, each click would sound twice.
void MobileGameSoundController::RegisterButtonSound() {
    if (registered_) return;
    registered_ = true;
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<NotifyClickAppButtonWithIndexArgs>::Create(this, [this](auto sender, const NotifyClickAppButtonWithIndexArgs& a) { PlayButtonSound(sender, a); }));
}

void MobileGameSoundController::PlayButtonSound(MorvLib::Module::SimpleEvent::Sender, const NotifyClickAppButtonWithIndexArgs& args) {
    // The key can hold another type than a page, so its type is tested before As reads it.
    if (!args.appKey.Is<EGamePageType>()) return;
    const int i = args.buttonIndex;
    switch (args.appKey.As<EGamePageType>()) {
        // An index outside 0 to 3 stays silent here, unlike on pages that reach the default case.
        case EGamePageType::PageWorldMap:
            if (i == 0) Play(playerFigureClickSound);
            else if (i == 1) Play(clickSound);
            else if (i == 2) Play(errorSound);
            else if (i == 3) Play(coinSound);
            break;
        // These popups are listed to keep them silent; without their own case they would fall to
        // the default click.
        case EGamePageType::PopNoAp:
        case EGamePageType::PopNoMoney:
        case EGamePageType::PopPayWithCardSuccess:
        case EGamePageType::PopCrashedGame:
        case EGamePageType::PopPayWithCardFail: break;
        case EGamePageType::BlackScreen: Play(homeButtonClickSound); break;
        case EGamePageType::PopRefill: {
            auto* m = Model();
            // With a cost of 5, button 0 gives the error sound at 4 coins and the click at 5. The
            // other buttons, and a missing model, give the click.
            if (i == 0 && m && m->playerCoin < m->lifeRefillCoinCost)
                Play(errorSound);
            else
                Play(clickSound);
            break;
        }
        case EGamePageType::PageGacha:
            if (i != 1) Play(clickSound);
            break;
        default: Play(clickSound); break;
    }
}

}  // namespace Codes::Levels::L006::Container::ViewController

namespace Codes::Levels::L006::Gameplay {

namespace {
// The animation events the level's clips may carry.
const bool kRegistered = [] {
    using engine::MethodRegistry;
    // The strings are the names by which animation events find these methods. A new sound needs an
    // entry here, a declaration in the class and an L006_SOUND line below.
    MethodRegistry::Register<L006AnimationSounds>("GachaDrum", &L006AnimationSounds::GachaDrum);
    MethodRegistry::Register<L006AnimationSounds>("CardSuccess", &L006AnimationSounds::CardSuccess);
    MethodRegistry::Register<L006AnimationSounds>("CardFail", &L006AnimationSounds::CardFail);
    MethodRegistry::Register<L006AnimationSounds>("AdPopup", &L006AnimationSounds::AdPopup);
    MethodRegistry::Register<L006AnimationSounds>("AdFootStep", &L006AnimationSounds::AdFootStep);
    MethodRegistry::Register<L006AnimationSounds>("AdHurt", &L006AnimationSounds::AdHurt);
    MethodRegistry::Register<L006AnimationSounds>("AdCry", &L006AnimationSounds::AdCry);
    MethodRegistry::Register<L006AnimationSounds>("AdLion", &L006AnimationSounds::AdLion);
    MethodRegistry::Register<L006AnimationSounds>("BattleDie", &L006AnimationSounds::BattleDie);
    return true;
}();
}  // namespace

void L006AnimationSounds::Start() {
    (void)kRegistered;
    // Until this has run, or when no controller is found, the forwarding methods do nothing.
    soundController = engine::FindObjectOfType<Container::ViewController::MobileGameSoundController>();
}
// Generates one forwarding method per event: the first argument names the method, the second the
// controller's call.
#define L006_SOUND(method, call) \
    void L006AnimationSounds::method() { \
        if (auto* s = soundController.get()) s->call(); \
    }
L006_SOUND(GachaDrum, PlayGachaDrumSound)
L006_SOUND(CardSuccess, PlayCardSuccessSound)
L006_SOUND(CardFail, PlayCardFailSound)
L006_SOUND(AdPopup, PlayAdPopupSound)
L006_SOUND(AdFootStep, PlayAdFootstepSound)
L006_SOUND(AdHurt, PlayAdHurtSound)
L006_SOUND(AdCry, PlayAdCrySound)
L006_SOUND(AdLion, PlayAdLionSound)
L006_SOUND(BattleDie, PlayBattleDieSound)
#undef L006_SOUND

}  // namespace Codes::Levels::L006::Gameplay
