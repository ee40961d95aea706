/*
 * Forwards sound calls to the audio manager and owns the saved audio settings. The settings object
 * is created on the first Settings call and its volumes are checked in that same call, so callers
 * receive volumes already brought into range.
 */
#include "Codes/Modules/AudioSystem/AudioKit.h"

#include "Codes/Modules/AudioSystem/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/core/Format.h"

namespace Codes::Modules::AudioSystem {

using engine::audio::PlayingId;
using engine::audio::Result;

// The range check sits inside the creation branch, so it runs once per settings object. A value
// set later through a property is not clamped here.
AudioKitSettings& AudioKit::Settings() {
    if (!settings_) {
        settings_ = std::make_unique<AudioKitSettings>();
        // A stored volume is a fraction from 0 to 1: anything else (a hand-edited or damaged
        // store: -inf, 1e38, 100) is clamped and stored back, with one warning naming the key.
        for (auto* volume : {&settings_->SoundVolume, &settings_->MusicVolume, &settings_->VoiceVolume}) {
            const float value = volume->Value();
            // Written as a test for being in range so that NaN, which fails both comparisons,
            // falls through to the repair. Exactly 0 and 1 pass without a warning or a write.
            if (value >= 0.0f && value <= 1.0f) continue;
            // A stored 100 becomes 1, while -0.5 and NaN both become 0, because neither is greater
            // than 1.
            const float clamped = value > 1.0f ? 1.0f : 0.0f;
            engine::Log::Warning("AudioKit: the stored \"" + volume->key() + "\" of " + engine::ToText(value) +
                                 " is outside 0..1; " + engine::ToText(clamped) + " is used");
            // Writing the value back means the next start reads a valid volume and does not warn
            // again.
            volume->SetValue(clamped);
        }
    }
    return *settings_;
}

PlayingId AudioKit::PlaySound(int soundTableId, EAudioPlayerType type) {
    return AudioManager::Instance()->PlaySound(soundTableId, type);
}

Result AudioKit::StopEvent(std::uint32_t eventId, EAudioPlayerType type, int fadeMs, engine::audio::FadeCurve curve) {
    return AudioManager::Instance()->StopEvent(eventId, type, fadeMs, curve);
}

Result AudioKit::PauseEvent(std::uint32_t eventId, EAudioPlayerType type, int fadeMs) {
    return AudioManager::Instance()->PauseEvent(eventId, type, fadeMs);
}

Result AudioKit::ResumeEvent(std::uint32_t eventId, EAudioPlayerType type, int fadeMs) {
    return AudioManager::Instance()->ResumeEvent(eventId, type, fadeMs);
}

Result AudioKit::SetRtpcValue(std::uint32_t rtpcId, float value, EAudioPlayerType type) {
    return AudioManager::Instance()->SetRtpcValue(rtpcId, value, type);
}

// Takes no player type, unlike SetRtpcValue, because the value is not set for one particular
// player.
Result AudioKit::SetGlobalRtpcValue(std::uint32_t rtpcId, float value) {
    return AudioManager::Instance()->SetGlobalRtpcValue(rtpcId, value);
}

void AudioKit::StopAll() { AudioManager::Instance()->StopAll(); }

void AudioKit::Suspend() { AudioManager::Instance()->Suspend(); }

// Destroys the settings object, so a reference obtained earlier from Settings dangles afterwards
// and must be fetched again.
void AudioKit::ResetForTests() { settings_.reset(); }

}  // namespace Codes::Modules::AudioSystem
