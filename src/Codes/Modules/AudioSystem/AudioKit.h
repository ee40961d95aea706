#pragma once
// AudioKit: the static entry point of all game sound. Every operation forwards its arguments
// unchanged to AudioManager::Instance() (the registered manager); the manager reports and
// returns a value instead of failing (a playing id of 0, or the sound engine's result).
//
// AudioKitSettings: the player's six saved audio settings, each a value bound to a settings key
// (read at creation, the default when the key is absent, and written and saved at once and on
// every change). Created in this order, on the first use of AudioKit::Settings():
//   IsSoundOn   "KEY_AUDIO_MANAGER_SOUND_ON"     true (stored as int 1 / 0; only 1 reads as true)
//   IsMusicOn   "KEY_AUDIO_MANAGER_MUSIC_ON"     true
//   IsVoiceOn   "KEY_AUDIO_MANAGER_VOICE_ON"     true
//   SoundVolume "KEY_AUDIO_MANAGER_SOUND_VOLUME" 1.0 (volumes 0..1)
//   MusicVolume "KEY_AUDIO_MANAGER_MUSIC_VOLUME" 1.0
//   VoiceVolume "KEY_AUDIO_MANAGER_VOICE_VOLUME" 1.0
// The audio manager applies the three volumes to its emitters as they change. The three
// switches are stored and offered to callers; playback does not consult them.
#include <cstdint>
#include <memory>

#include "Codes/Modules/AudioSystem/EAudioPlayerType.h"
#include "MorvLib/Core/Types/PlayerPrefsProperties.h"
#include "engine/audio/AudioTypes.h"

namespace Codes::Modules::AudioSystem {

class AudioKitSettings {
public:
    static constexpr const char* kSoundOnKey = "KEY_AUDIO_MANAGER_SOUND_ON";
    static constexpr const char* kMusicOnKey = "KEY_AUDIO_MANAGER_MUSIC_ON";
    static constexpr const char* kVoiceOnKey = "KEY_AUDIO_MANAGER_VOICE_ON";
    static constexpr const char* kSoundVolumeKey = "KEY_AUDIO_MANAGER_SOUND_VOLUME";
    static constexpr const char* kMusicVolumeKey = "KEY_AUDIO_MANAGER_MUSIC_VOLUME";
    static constexpr const char* kVoiceVolumeKey = "KEY_AUDIO_MANAGER_VOICE_VOLUME";

    MorvLib::Core::Types::PlayerPrefsBoolProperty IsSoundOn{kSoundOnKey, true};
    MorvLib::Core::Types::PlayerPrefsBoolProperty IsMusicOn{kMusicOnKey, true};
    MorvLib::Core::Types::PlayerPrefsBoolProperty IsVoiceOn{kVoiceOnKey, true};
    MorvLib::Core::Types::PlayerPrefsFloatProperty SoundVolume{kSoundVolumeKey, 1.0f};
    MorvLib::Core::Types::PlayerPrefsFloatProperty MusicVolume{kMusicVolumeKey, 1.0f};
    MorvLib::Core::Types::PlayerPrefsFloatProperty VoiceVolume{kVoiceVolumeKey, 1.0f};
};

class AudioKit {
public:
    // The settings object, made (and read from the store) on first use and kept for the run.
    static AudioKitSettings& Settings();

    static engine::audio::PlayingId PlaySound(int soundTableId, EAudioPlayerType type);
    static engine::audio::Result StopEvent(std::uint32_t eventId, EAudioPlayerType type, int fadeMs,
                                           engine::audio::FadeCurve curve);
    static engine::audio::Result PauseEvent(std::uint32_t eventId, EAudioPlayerType type, int fadeMs);
    static engine::audio::Result ResumeEvent(std::uint32_t eventId, EAudioPlayerType type, int fadeMs);
    static engine::audio::Result SetRtpcValue(std::uint32_t rtpcId, float value, EAudioPlayerType type);
    static engine::audio::Result SetGlobalRtpcValue(std::uint32_t rtpcId, float value);
    static void StopAll();
    static void Suspend();

    // A fresh process state: the next Settings() reads the store again.
    static void ResetForTests();

private:
    static inline std::unique_ptr<AudioKitSettings> settings_;
};

}  // namespace Codes::Modules::AudioSystem
