/*
 * Scene components that start and stop the sound engine, and add or remove listeners as they are
 * enabled and disabled.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/audio/SoundEngine.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace engine::audio {

void SoundEngineInitializer::Awake() {
    SoundEngine& sound = SoundEngine::Current();
    // An engine that is already running is left as it is, and started_ stays false, so OnDestroy()
    // here will not terminate it.
    if (sound.IsInitialized()) return;
    if (!settings) {
        Log::Warning("SoundEngineInitializer on \"" + gameObject().name() +
                     "\" has no settings; the sound engine starts with the default settings");
        sound.Initialize(SoundEngineSettings{});
    } else {
        sound.Initialize(*settings);
    }
    started_ = true;
}

void SoundEngineInitializer::OnDestroy() {
    if (!started_) return;
    if (SoundEngine* sound = SoundEngine::CurrentOrNull()) sound->Terminate();
}

void AudioListener::OnEnable() { SoundEngine::Current().AddListener(*this); }

void AudioListener::OnDisable() {
    // There is nothing to remove when no sound engine exists.
    if (SoundEngine* sound = SoundEngine::CurrentOrNull()) sound->RemoveListener(*this);
}

}  // namespace engine::audio
