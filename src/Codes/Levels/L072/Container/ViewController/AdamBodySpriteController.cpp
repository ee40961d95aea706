/*
 * Turns the stand-up states of the model into Adam's animation, sounds and music. The handler does
 * all its work on a state change; only the last walk runs on by itself, from a one-second timer to
 * a tween and then to the idle clip. The skeleton and the sounds are optional references, and a
 * missing one skips just its own part.
 */
#include "Codes/Levels/L072/Container/ViewController/AdamBodySpriteController.h"

#include "Codes/Levels/L072/Audio/L072SoundControl.h"
#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "MorvLib/Core/Logger/D.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L072::Container::ViewController {

using Modules::AudioSystem::AudioKit;
using Modules::AudioSystem::EAudioPlayerType;
using MorvLib::Core::Logger::D;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

void AdamBodySpriteController::Start() {
    // Found before subscribing, so that a state delivered during Subscribe already has its sounds.
    soundControl = engine::FindObjectOfType<Audio::L072SoundControl>();
    WaitInDMVContainer::StartingModel()->AdamStandUpState.Subscribe(*this, [this](EAdamStandUpState s) { OnAdamStandUpStateChanged(s); });
}

void AdamBodySpriteController::OnAdamStandUpStateChanged(EAdamStandUpState state) {
    auto* spine = adamSitSpineController.get();
    auto* sounds = soundControl.get();
    switch (state) {
        case EAdamStandUpState::SitDown:
            if (spine) {
                spine->SetSkin(boardBackSkin);
                spine->ForcePlayAnimation(sitIdleBackAnimation, 1, true, false, true);
            }
            if (sounds) sounds->PlaySitDownSound();
            // The waiting music comes back after the standing music, on the same emitter.
            if (hasStoodUp) AudioKit::PlaySound(SoundEvent::L072_Music_Waiting, EAudioPlayerType::Music);
            D::Info("SitDown Spine Animation Played!");
            break;
        case EAdamStandUpState::StandUpFakeNumber:
            // Remembered for the next SitDown, which restarts the waiting music only if this is
            // set; the first SitDown leaves the music alone.
            hasStoodUp = true;
            AudioKit::PlaySound(SoundEvent::L072_Music_StandUp, EAudioPlayerType::Music);
            if (sounds) sounds->PlayStandUpSound();
            if (spine) spine->ForcePlayAnimation(sitToStandBackAnimation, 1, false, false, true);
            break;
        case EAdamStandUpState::StandUpRealNumber:
            hasStoodUp = true;
            if (sounds) sounds->PlaySitDownSound();
            if (spine) spine->ForcePlayAnimation(sitToStandBackAnimation, 1, false, false, true);
            // Gives the stand-up clip one second before the walk clip replaces it.
            RxTimerExtension::AttachRxTimer(*this, 1.0f, [this] { WalkToFinalTarget(); });
            break;
    }
}

void AdamBodySpriteController::WalkToFinalTarget() {
    auto* spine = adamSitSpineController.get();
    auto* target = adamFinalMoveTarget.get();
    if (!spine || !target) return;
    spine->ForcePlayAnimation(walkBackAnimation, 1, true, false, true);
    // The move below is in the parent's space: with the target as parent, local zero is the target
    // itself.
    spine->transform().SetParent(target, true);
    // Speed based, so kWalkSpeed is units a second and not a duration: 5 units take 2 seconds.
    tween::LocalMove(spine->transform(), {0, 0, 0}, kWalkSpeed)
        .SetSpeedBased(true)
        .SetEase(engine::Ease::Linear)
        .OnComplete(*this, [this] {
            // The reference is read again, since the skeleton may be gone by the time the walk
            // ends.
            if (auto* s = adamSitSpineController.get()) s->ForcePlayAnimation(idleBackAnimation, 1, true, true, true);
        });
}

}  // namespace Codes::Levels::L072::Container::ViewController
