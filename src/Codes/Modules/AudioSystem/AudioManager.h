#pragma once
// AudioManager: the game's one caller of the sound engine (engine/audio). Registered at start-up
// (its awake subscribes to the saved volumes), started by InitializeAsync, disposed at quit.
//
// Start-up (InitializeAsync; a second call, during or after the first, completes at once):
//  1. the sound-engine root "[Sound Engine]" under the GameInit object, inactive, gets a
//     SoundEngineInitializer with the resource "SoundEngineSettings" (an error names it when it is
//     missing; the engine then starts with its defaults), is activated (the banks the caller
//     names, `firstBanks`, start decoding on the sound engine's thread then: SoundEngine::
//     PrepareBank), then 5 frames pass;
//  2. the emitters "[BGM Listener]" (music, listener id 1) and "[SFX Listener]" (sound effects and
//     voices, listener id 2), each with its own non-default listener;
//  3. the event-to-bank map from "SoundbanksInfo.xml" (AudioSystemUtility). When the file is
//     missing or cannot be read, an error names it and the game goes on silent (an empty map:
//     every play reports its event as unknown and returns 0); a file that is there but damaged
//     (not XML, or a bad event id) fails the start-up as a broken table does: the task fails
//     with a LoaderException naming the file (and the line and column of XML that does not
//     parse), which the start-up logs as an error before it quits with 1; then the saved music
//     and sound volumes;
//  4. one frame, then isInitialized.
//
// Playing: PlaySound looks the sound-table row up (none: warning " tbAmbientSound is null. id: N",
// 0; an event id outside the unsigned 32-bit range: an error, 0) and posts its event; PostEvent
// refuses with "listener not initialized yet" before the emitters exist, loads the event's bank on
// first use (EnsureBankLoaded) and posts on the music emitter for Music, else on the sound
// emitter. A bank that fails to load is logged, not recorded as loaded, and tried again on the
// next play. Stop fades are clamped to 0..10000 ms; pause and resume fades pass unchanged (sine).
// Volumes: music and sound set their emitter's output-bus volume towards its own listener; the
// voice volume sets the sound emitter's own volume, which voices share with sound effects.
//
// The music and voice switches: PostEvent remembers the playing id of the last music (type
// Music) and of the last voice (type Voice) it started. StopPlayingId stops one playing id with
// a fade and forgets it when it is the remembered music or voice. The manager follows the saved
// IsMusicOn: switched off, the remembered music stops with a fade of kMusicSwitchFadeMs; music
// posted afterwards plays as before (playback does not consult the switches).
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Codes/Modules/AudioSystem/AudioSystemUtility.h"
#include "Codes/Modules/AudioSystem/EAudioPlayerType.h"
#include "MorvLib/Core/Singleton/Singleton.h"
#include "engine/async/Task.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Ref.h"
#include "engine/rx/Disposable.h"
#include "engine/scene/GameObject.h"

namespace Codes::Modules::AudioSystem {

class AudioManager : public MorvLib::Core::Singleton::Singleton<AudioManager>,
                     public MorvLib::Core::Singleton::Interface::ISingletonAwake,
                     public MorvLib::Core::Singleton::Interface::ISingletonUpdate {
public:
    MORV_SINGLETON_NAME(AudioManager)

    static constexpr const char* kSoundEngineRootName = "[Sound Engine]";
    static constexpr const char* kMusicEmitterName = "[BGM Listener]";
    static constexpr const char* kSoundEmitterName = "[SFX Listener]";
    static constexpr int kMaxStopFadeMs = 10000;
    static constexpr int kMusicSwitchFadeMs = 500;

    AudioManager() = default;
    ~AudioManager() override;

    void Awake() override;
    void Update() override {}
    void Dispose() override;

    // `firstBanks`: banks played right after the start-up (the UI's), decoded from the moment the
    // sound engine runs rather than from the frame before their first play.
    engine::Task<> InitializeAsync(std::vector<std::string> firstBanks = {});

    engine::audio::PlayingId PlaySound(int soundTableId, EAudioPlayerType type);
    engine::audio::PlayingId PostEvent(std::uint32_t eventId, EAudioPlayerType type);
    bool EnsureBankLoaded(std::uint32_t eventId);

    engine::audio::Result StopEvent(std::uint32_t eventId, EAudioPlayerType type, int fadeMs,
                                    engine::audio::FadeCurve curve);
    // Stops one playing instance over fadeMs (clamped as StopEvent's) and forgets the id when it is
    // the remembered music or voice.
    engine::audio::Result StopPlayingId(engine::audio::PlayingId playingId, int fadeMs, engine::audio::FadeCurve curve);
    engine::audio::Result PauseEvent(std::uint32_t eventId, EAudioPlayerType type, int fadeMs);
    engine::audio::Result ResumeEvent(std::uint32_t eventId, EAudioPlayerType type, int fadeMs);
    engine::audio::Result SetRtpcValue(std::uint32_t rtpcId, float value, EAudioPlayerType type);
    engine::audio::Result SetGlobalRtpcValue(std::uint32_t rtpcId, float value);

    void SetBusVolume(EAudioPlayerType type, float volume);
    void StopAll();
    void Suspend();

    // Banks load on demand (EnsureBankLoaded): asking for one ahead of its first play loads
    // nothing; it has its clips decoded ahead (PrepareBankOf).
    void LoadSoundBank(const std::string& bankName, bool decodeBank, bool saveDecodedBank);
    // A scene about to come (the next level from a level's "End", the page turn to a level, the
    // start-up's hand-over): the bank of
    // that name, when the game has one and it is not loaded, has its clips decoded ahead on a
    // thread of the sound engine (SoundEngine::PrepareBank), so the level's first play loads it
    // without decoding in its frame. It still loads at that play, as any bank does.
    void PrepareBankOf(const std::string& sceneName);
    // Unloads a bank this manager loaded; any other name changes nothing.
    void UnloadSoundBank(const std::string& bankName);

    SoundEventBankMap eventBankMap;
    std::set<std::string> loadedBanks;
    engine::Ref<engine::GameObject> musicEmitter;
    engine::Ref<engine::GameObject> soundEmitter;
    int musicListenerId = 1;
    int soundListenerId = 2;
    bool isInitializing = false;
    bool isInitialized = false;
    // The last music and voice PostEvent started; 0 when none (or forgotten by StopPlayingId).
    engine::audio::PlayingId musicPlayingId = engine::audio::kInvalidPlayingId;
    engine::audio::PlayingId voicePlayingId = engine::audio::kInvalidPlayingId;

private:
    void OnMusicSwitched(bool isOn);
    engine::GameObject* EmitterOf(EAudioPlayerType type) const;
    void SetVoiceVolume(float volume);
    engine::GameObject& CreateEmitter(const char* name, int listenerId, engine::Transform* parent);

    engine::CompositeDisposable subscriptions_;
    // Read by the start-up after each wait: a manager freed meanwhile (a quit) is not touched.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Codes::Modules::AudioSystem
