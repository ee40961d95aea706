/*
 * Plays a sound unit on the Sound emitter when its reference is set, and lets an animation event
 * reach the level's sounds through a method registered by name.
 */
#include "Codes/Levels/L072/Audio/L072SoundControl.h"

#include "engine/animator/MethodRegistry.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L072::Audio {

using Modules::AudioSystem::EAudioPlayerType;

namespace {
const bool kL072RevealRegistered = [] {
    // Registered during static initialisation; an event in a clip must use exactly this string.
    engine::MethodRegistry::Register<L072AnimationSounds>("PlayRevealRealNumberSound", &L072AnimationSounds::PlayRevealRealNumberSound);
    return true;
}();
}  // namespace

void L072SoundControl::Play(const engine::Ref<Unit>& unit) {
    if (auto* u = unit.get()) u->PlayAudio(EAudioPlayerType::Sound);
}

void L072AnimationSounds::Start() { soundControl = engine::FindObjectOfType<L072SoundControl>(); }

void L072AnimationSounds::PlayRevealRealNumberSound() {
    if (auto* s = soundControl.get()) s->PlayRevealRealNumberSound();
}

}  // namespace Codes::Levels::L072::Audio
