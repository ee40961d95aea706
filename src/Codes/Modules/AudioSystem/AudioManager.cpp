/*
 * Turns sound-table ids and event ids into sounds on the engine, and keeps volumes and the music
 * switch in step with the saved settings. A play runs from the table row to the event id, then
 * through the event-to-bank map to the bank, and ends as a post on one of two emitters. Those
 * emitters and the map come from the asynchronous start-up, so a play made earlier is refused with
 * an invalid playing id. The set of loaded banks must match what the engine holds, because it
 * decides whether a load is skipped.
 */
#include "Codes/Modules/AudioSystem/AudioManager.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "Codes/GameInit.h"
#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "Codes/Modules/Loader/LoadResult.h"
#include "MorvLib/Core/Logger/D.h"
#include "cfg/SoundEventHub.h"
#include "engine/async/Async.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/SoundEngine.h"
#include "engine/audio/SoundEngineSettings.h"
#include "engine/resources/Resources.h"

namespace Codes::Modules::AudioSystem {

using engine::audio::FadeCurve;
using engine::audio::PlayingId;
using engine::audio::Result;
using engine::audio::SoundEngine;
using MorvLib::Core::Logger::D;
using MorvLib::Core::Logger::LogType;

namespace {
// Fills the colour argument that stands before the format arguments in the D::Log calls below.
const engine::Color kNoColour(0, 0, 0, 0);
}

// A suspended InitializeAsync holds its own pointer to this flag; clearing it makes the coroutine
// return after its wait instead of using freed members.
AudioManager::~AudioManager() {
    *alive_ = false;
    // The subscribed lambdas capture a raw this, so none may run once the manager is gone.
    subscriptions_.Dispose();
}

void AudioManager::Awake() {
    AudioKitSettings& settings = AudioKit::Settings();
    // Each delivers its value at once; the emitters do not exist yet then, and the start-up
    // applies the stored music and sound volumes once they do.
    subscriptions_.Add(settings.MusicVolume.Subscribe([this](float v) { SetBusVolume(EAudioPlayerType::Music, v); }));
    subscriptions_.Add(settings.SoundVolume.Subscribe([this](float v) { SetBusVolume(EAudioPlayerType::Sound, v); }));
    subscriptions_.Add(settings.VoiceVolume.Subscribe([this](float v) { SetVoiceVolume(v); }));
    subscriptions_.Add(settings.IsMusicOn.Subscribe([this](bool on) { OnMusicSwitched(on); }));
}

// Acts on switching off only; switching on does not restart the music that was stopped.
void AudioManager::OnMusicSwitched(bool isOn) {
    // Delivered at once with the stored value too: nothing plays then.
    if (isOn || musicPlayingId == engine::audio::kInvalidPlayingId) return;
    // StopPlayingId also clears musicPlayingId, so a repeated switch-off returns at the check
    // above.
    StopPlayingId(musicPlayingId, kMusicSwitchFadeMs, FadeCurve::Linear);
}

engine::Task<> AudioManager::InitializeAsync(std::vector<std::string> firstBanks) {
    // The flag is set before the first wait, so an overlapping call ends here. Its completion does
    // not mean that sound is ready; isInitialized tells that.
    if (isInitialized || isInitializing) co_return;
    isInitializing = true;
    // This copy lives in the coroutine frame. After a wait alive_ itself may be gone with the
    // manager, so only the copy may be read.
    const std::shared_ptr<bool> alive = alive_;

    // The sound engine starts when its root is activated with its settings set.
    engine::Transform* parent = nullptr;
    // Without a GameInit the parent stays null, and the root and both emitters are created with
    // that null parent.
    if (GameInit* init = engine::FindObjectOfType<GameInit>(true)) parent = &init->transform();
    engine::GameObject& root = engine::GameObject::Create(kSoundEngineRootName, parent);
    // Deactivated before the component is added, so the engine cannot start while the settings are
    // still unset.
    root.SetActive(false);
    auto& initializer = root.AddComponent<engine::audio::SoundEngineInitializer>();
    engine::audio::SoundEngineSettings::RegisterResourceLoader();
    initializer.settings =
        engine::Resources::Load<engine::audio::SoundEngineSettings>(engine::audio::SoundEngineSettings::kResourceName);
    root.SetActive(true);
    if (!initializer.settings) {
        D::Err(std::string("[Audio Manager] the sound engine's settings asset \"") +
               engine::audio::SoundEngineSettings::kResourceName + "\" was not found in the resources");
    }
    // Their first play still loads them, as any bank's does; only the decode is moved ahead. A
    // name without a bank file prepares nothing.
    if (SoundEngine* sound = SoundEngine::CurrentOrNull(); sound && sound->IsInitialized())
        for (const std::string& bank : firstBanks) sound->PrepareBank(bank);
    co_await engine::DelayFrame(5);
    if (!*alive) co_return;

    // From here on PostEvent accepts calls, but the map stays empty until the file is read. A play
    // in between fails in EnsureBankLoaded as an unknown event.
    musicEmitter = &CreateEmitter(kMusicEmitterName, musicListenerId, parent);
    soundEmitter = &CreateEmitter(kSoundEmitterName, soundListenerId, parent);

    SoundEventBankMap map;
    try {
        map = co_await AudioSystemUtility::GetSoundEventBankMap();
    } catch (const SoundBankInfoError& e) {
        // The exception can arrive after a wait as well, so the manager's life is checked before
        // any member is touched.
        if (!*alive) co_return;
        // A damaged file is damaged data, as a broken table is: the start-up stops, naming it.
        if (e.damaged()) {
            // Cleared so that a later call is not turned away by the check at the top.
            isInitializing = false;
            throw Loader::LoaderException(std::string("[Audio Manager] ") + e.what());
        }
        // Without the map no event can find its bank: the game goes on without sound.
        D::Err(std::string("[Audio Manager] ") + e.what() + "; the game goes on without sound");
    }
    if (!*alive) co_return;
    // After an unreadable file this stores the empty map, and the start-up still finishes with
    // isInitialized set.
    eventBankMap = std::move(map);
    AudioKitSettings& settings = AudioKit::Settings();
    // The values are read now, not at the beginning, so a change made during the waits above is
    // included.
    SetBusVolume(EAudioPlayerType::Music, settings.MusicVolume.Value());
    SetBusVolume(EAudioPlayerType::Sound, settings.SoundVolume.Value());

    co_await engine::DelayFrame(1);
    if (!*alive) co_return;
    isInitialized = true;
}

engine::GameObject& AudioManager::CreateEmitter(const char* name, int listenerId, engine::Transform* parent) {
    engine::GameObject& emitter = engine::GameObject::Create(name, parent);
    auto& listener = emitter.AddComponent<engine::audio::AudioListener>();
    listener.isDefaultListener = false;
    listener.listenerId = listenerId;
    return emitter;
}

// Null until the start-up has created the emitters, which is why callers test the result before
// they use it.
engine::GameObject* AudioManager::EmitterOf(EAudioPlayerType type) const {
    return type == EAudioPlayerType::Music ? musicEmitter.get() : soundEmitter.get();
}

PlayingId AudioManager::PlaySound(int soundTableId, EAudioPlayerType type) {
    std::shared_ptr<const cfg::SoundEventHub> row = AudioSystemUtility::GetSoundEventHub(soundTableId);
    if (!row) {
        D::Log(" tbAmbientSound is null. id: {0}", LogType::Warning, kNoColour, soundTableId);
        return engine::audio::kInvalidPlayingId;
    }
    // Checked before the cast, which would keep only the low 32 bits: 4294967297 would post event
    // 1. 4294967295 is the largest id let through.
    if (row->SoundEventId < 0 || row->SoundEventId > 0xFFFFFFFFll) {
        D::Log("[Audio Manager] the event id {1} of sound-table id {0} is outside the unsigned 32-bit range",
               LogType::Error, kNoColour, soundTableId, row->SoundEventId);
        return engine::audio::kInvalidPlayingId;
    }
    return PostEvent(static_cast<std::uint32_t>(row->SoundEventId), type);
}

PlayingId AudioManager::PostEvent(std::uint32_t eventId, EAudioPlayerType type) {
    if (!musicEmitter || !soundEmitter) {
        D::Warning("listener not initialized yet");
        return engine::audio::kInvalidPlayingId;
    }
    // The bank has to be in the engine before the post, so the first play of a bank pays for its
    // load inside this call.
    if (!EnsureBankLoaded(eventId)) return engine::audio::kInvalidPlayingId;
    const PlayingId id = SoundEngine::Current().PostEvent(eventId, EmitterOf(type));
    // A failed post leaves the remembered ids alone. If music starts as id 7 and then as id 9,
    // only 9 is remembered and the music switch stops 9. Ids of type Sound are only returned, so
    // the caller must keep one to stop it.
    if (id != engine::audio::kInvalidPlayingId) {
        if (type == EAudioPlayerType::Music) musicPlayingId = id;
        else if (type == EAudioPlayerType::Voice) voicePlayingId = id;
    }
    return id;
}

Result AudioManager::StopPlayingId(PlayingId playingId, int fadeMs, FadeCurve curve) {
    // Forgotten before the engine is asked, so the id is cleared even when no engine exists or the
    // stop fails.
    if (playingId == musicPlayingId) musicPlayingId = engine::audio::kInvalidPlayingId;
    if (playingId == voicePlayingId) voicePlayingId = engine::audio::kInvalidPlayingId;
    if (playingId == engine::audio::kInvalidPlayingId) return Result::InvalidParameter;
    SoundEngine* sound = SoundEngine::CurrentOrNull();
    if (!sound) return Result::Fail;
    // The clamp turns a fade of -20 into 0 and one of 25000 into 10000.
    return sound->StopPlayingId(playingId, std::clamp(fadeMs, 0, kMaxStopFadeMs), curve);
}

bool AudioManager::EnsureBankLoaded(std::uint32_t eventId) {
    if (eventId == 0) {
        D::Err(" soundID == 0, can't load sound");
        return false;
    }
    auto it = eventBankMap.find(eventId);
    if (it == eventBankMap.end()) {
        D::Log("Failed Load{0},can't find the {1} in SoundEvent", LogType::Error, kNoColour, eventId, eventId);
        return false;
    }
    const std::string& bank = it->second;
    // Banks are recorded by name, so all events of one bank share a single load.
    if (loadedBanks.contains(bank)) return true;
    const Result result = SoundEngine::Current().LoadBank(bank);
    // BankAlreadyLoaded counts as success: the engine has the bank although this set did not list
    // it, and recording it below spares later calls.
    if (result != Result::Success && result != Result::BankAlreadyLoaded) {
        // Not recorded as loaded: the next play of one of its events tries again.
        D::Log("[Audio Manager] the bank \"{0}\" of event {1} could not be loaded: {2}", LogType::Error, kNoColour, bank,
               eventId, engine::audio::ResultName(result));
        return false;
    }
    loadedBanks.insert(bank);
    return true;
}

// Addresses the event on one emitter rather than a playing id, and leaves the remembered music and
// voice ids unchanged.
Result AudioManager::StopEvent(std::uint32_t eventId, EAudioPlayerType type, int fadeMs, FadeCurve curve) {
    engine::GameObject* emitter = EmitterOf(type);
    if (!emitter) return Result::InvalidParameter;
    return SoundEngine::Current().StopEvent(eventId, emitter, std::clamp(fadeMs, 0, kMaxStopFadeMs), curve);
}

Result AudioManager::PauseEvent(std::uint32_t eventId, EAudioPlayerType type, int fadeMs) {
    engine::GameObject* emitter = EmitterOf(type);
    if (!emitter) return Result::InvalidParameter;
    return SoundEngine::Current().PauseEvent(eventId, emitter, fadeMs, FadeCurve::Sine);
}

Result AudioManager::ResumeEvent(std::uint32_t eventId, EAudioPlayerType type, int fadeMs) {
    engine::GameObject* emitter = EmitterOf(type);
    if (!emitter) return Result::InvalidParameter;
    return SoundEngine::Current().ResumeEvent(eventId, emitter, fadeMs, FadeCurve::Sine);
}

Result AudioManager::SetRtpcValue(std::uint32_t rtpcId, float value, EAudioPlayerType type) {
    // Tested before the emitter, so id 0 gives Fail even before the start-up, when other ids give
    // InvalidParameter.
    if (rtpcId == 0) {
        D::Ex(std::invalid_argument(" rtpcId == 0, can't set RTPC value"));
        return Result::Fail;
    }
    engine::GameObject* emitter = EmitterOf(type);
    if (!emitter) return Result::InvalidParameter;
    return SoundEngine::Current().SetRtpcValue(rtpcId, value, emitter);
}

Result AudioManager::SetGlobalRtpcValue(std::uint32_t rtpcId, float value) {
    if (rtpcId == 0) {
        D::Ex(std::invalid_argument(" rtpcId == 0, can't set RTPC value"));
        return Result::Fail;
    }
    // The null emitter takes the place of the music or sound emitter, so this call does not need
    // the start-up to have created them.
    return SoundEngine::Current().SetRtpcValue(rtpcId, value, nullptr);
}

void AudioManager::SetBusVolume(EAudioPlayerType type, float volume) {
    engine::GameObject* emitter = EmitterOf(type);
    if (!emitter) return;  // before the start-up made it; the start-up applies the stored volume
    // The same object is passed twice, as emitter and as listener, because CreateEmitter puts the
    // listener component on the emitter itself.
    SoundEngine::Current().SetOutputBusVolume(emitter, emitter, volume);
}

void AudioManager::SetVoiceVolume(float volume) {
    // Voices play on the sound emitter.
    engine::GameObject* emitter = EmitterOf(EAudioPlayerType::Voice);
    if (!emitter) return;
    // A separate engine setting from the output-bus volume, so voice and sound volume do not
    // overwrite each other although both address this emitter.
    SoundEngine::Current().SetEmitterVolume(emitter, volume);
}

// Leaves loadedBanks as it is, so later plays need no new load; Dispose is the call that also
// drops the banks.
void AudioManager::StopAll() { SoundEngine::Current().StopAll(); }

void AudioManager::Suspend() { SoundEngine::Current().Suspend(); }

void AudioManager::LoadSoundBank(const std::string& bankName, bool, bool) {
    // The first play of one of the bank's events loads it; until then its clips decode ahead.
    PrepareBankOf(bankName);
}

void AudioManager::PrepareBankOf(const std::string& sceneName) {
    if (loadedBanks.contains(sceneName)) return;
    SoundEngine* sound = SoundEngine::CurrentOrNull();
    if (!sound || !sound->IsInitialized()) return;
    // The map is keyed by event id, so its values are searched for the name. Before the map is
    // read nothing matches, which is why InitializeAsync passes its first banks to the engine
    // directly.
    const bool known = std::any_of(eventBankMap.begin(), eventBankMap.end(),
                                   [&](const auto& entry) { return entry.second == sceneName; });
    if (known) sound->PrepareBank(sceneName);
}

void AudioManager::UnloadSoundBank(const std::string& bankName) {
    if (!loadedBanks.contains(bankName)) return;
    // The name is erased below even when no engine exists, so the next play of one of its events
    // asks for a load again.
    if (SoundEngine* sound = SoundEngine::CurrentOrNull()) sound->UnloadBank(bankName);
    loadedBanks.erase(bankName);
}

void AudioManager::Dispose() {
    // Cut first, so nothing done to the settings below can call back into the manager.
    subscriptions_.Dispose();
    // The saved values that stop notifying and storing from now on.
    AudioKitSettings& settings = AudioKit::Settings();
    settings.MusicVolume.Dispose();
    settings.SoundVolume.Dispose();
    settings.VoiceVolume.Dispose();
    settings.IsMusicOn.Dispose();
    if (SoundEngine* sound = SoundEngine::CurrentOrNull()) {
        // Sounds are stopped before the banks they play from are cleared.
        sound->StopAll();
        sound->ClearBanks();
    }
    // Must go together with ClearBanks: a name left here would make EnsureBankLoaded skip a load
    // that is needed.
    loadedBanks.clear();
    D::Info("[Audio Manager] - Disposed the sound engine's sounds and banks");
}

}  // namespace Codes::Modules::AudioSystem
