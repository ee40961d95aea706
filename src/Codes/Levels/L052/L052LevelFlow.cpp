/*
 * Starts the level's music on entry, plays two beeps on request and, at the end state, scales the
 * no-internet overlay up with a popup sound.
 */
#include "Codes/Levels/L052/L052LevelFlow.h"

#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "engine/animator/MethodRegistry.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L052 {

using Modules::AudioSystem::AudioKit;
using Modules::AudioSystem::EAudioPlayerType;

namespace {
// Initializing this constant runs the lambda, so both handlers are registered under their string
// names without any call from the level flow. The strings are the lookup keys and must stay in
// step with the names used by the animation events.
const bool kL052BeepsRegistered = [] {
    engine::MethodRegistry::Register<L052AnimationSounds>("BeepHigh", &L052AnimationSounds::BeepHigh);
    engine::MethodRegistry::Register<L052AnimationSounds>("BeepLow", &L052AnimationSounds::BeepLow);
    return true;
}();
}  // namespace

void L052AnimationSounds::BeepHigh() { AudioKit::PlaySound(SoundEvent::L052_Beep_High, EAudioPlayerType::Sound); }
void L052AnimationSounds::BeepLow() { AudioKit::PlaySound(SoundEvent::L052_Beep_Low, EAudioPlayerType::Sound); }

void L052LevelFlow::InitializeOnEntry() { AudioKit::PlaySound(SoundEvent::L052_Music_Desktop, EAudioPlayerType::Music); }

void L052LevelFlow::OnEnterEndState() {
    auto* overlay = noInternetGroup.get();
    // The popup sound hangs on the tween's start, so without an overlay neither is heard or seen.
    if (!overlay) return;
    engine::tween::Scale(*overlay, engine::Vector3(1, 1, 1), kOverlayDuration)
        .SetEase(engine::Ease::OutBack)
        .SetDelay(kOverlayDelay)
        .OnStart(*this, [] { AudioKit::PlaySound(SoundEvent::L052_NoInternet_Popup, EAudioPlayerType::Sound); });
}

}  // namespace Codes::Levels::L052
