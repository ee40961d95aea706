#pragma once
// The interactive sound engine of the running engine (one per engine::Engine).
//
//   auto& sound = audio::SoundEngine::Current();
//   sound.Initialize(settings);                         // output, rate, bank folder; loads Init.bnk
//   sound.LoadBank("UI_SBK");                           // <bank folder>/UI_SBK.bnk and its clips
//   PlayingId id = sound.PostEvent(ShortId::Compute("Play_UI_Notebook_Open"), &emitter, CallbackFlags::EndOfEvent,
//                                  EventCallback::Bind(this, [this](const CallbackInfo&) {...}));
//   sound.StopPlayingId(id, 300, FadeCurve::Linear);
//
// Playback runs on the main thread's unscaled game time: an instance's position, fades, parameter
// interpolations, markers and its end advance in the sound update (the AfterLateUpdate phase,
// order 500), so a three-second event ends after three seconds of game time, headless or not,
// whether it plays a clip or is silent. The mixer renders the clips of the playing instances on
// the output's thread; what it plays follows the state the update publishes.
//
// Callbacks (end of event, markers) are called on the main thread in the frame they happen: in the
// sound update, or, for instances that end after it (an emitter destroyed at the end of the frame),
// in the AfterFrame phase (order 500). A callback is a LiveHandler: one bound to a component or an
// object is called only while that target lives (a component destroyed alone counts), and the
// instance drops it once the target is gone. An instance ends when its duration has run out (never, for a looping event),
// when it is stopped (after its fade), when its emitter is destroyed or when its bank is unloaded.
//
// Emitters are scene objects; any object can be posted on. What an emitter's instances sound like:
//   gain = event volume x case volume x volume-parameter curve x fade x bus volumes (the event's
//          bus and its parents) x emitter volume
//          x sum over its listeners of (output-bus volume towards that listener x attenuation)
// Its listeners are the enabled AudioListener components on its own object, else the default
// listeners (AudioListener with isDefaultListener). No listener: the instance plays inaudibly.
// Attenuation follows the distance between the world positions of emitter and listener.
//
// Game parameters (RTPCs): a value set on an emitter takes precedence over the global value; the
// default comes from the project. A value outside the project's range is clamped.
//
// Bad input never stops the game: a missing or malformed bank file is an error line naming the file
// (the bank stays unloaded), a clip that cannot be decoded is an error line naming the file (its
// case plays silence), and an event that cannot play gives playing id 0 with a warning naming it.
#include <cstdint>
#include <functional>
#include <future>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/async/Task.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/BankFormat.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundEngineSettings.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Engine;
class GameObject;
class Object;
}  // namespace engine

namespace engine::audio {

class AudioListener;

// The pending result of LoadBankAsync; completed in the AfterFrame phase.
class BankLoadRequest {
public:
    BankLoadRequest() : state_(std::make_shared<State>()) {}
    bool isDone() const { return state_->isDone(); }
    Result result() const { return state_->result; }
    void OnCompleted(std::function<void()> callback) const { state_->OnCompleted(std::move(callback)); }
    std::shared_ptr<AsyncOperation> operation() const { return state_; }
    void Complete(Result result) const {
        state_->result = result;
        state_->Complete(result == Result::Success || result == Result::BankAlreadyLoaded ? "" : ResultName(result));
    }

private:
    struct State : AsyncOperation {
        Result result = Result::Fail;
    };
    std::shared_ptr<State> state_;
};

struct PlayingInfo {
    PlayingId playingId = 0;
    EventId eventId = 0;
    std::string eventName;
    std::string bankName;
    Ref<GameObject> emitter;
    double position = 0;  // seconds played (pauses excluded)
    double duration = 0;  // seconds; infinity for a looping event
    float gain = 0;       // the gain of its voices now (see the header comment)
    float fade = 1;       // the fade's share of it
    bool paused = false;
    bool stopping = false;  // fading out to end
    int voices = 0;         // mixer voices (clips) playing for it
};

class SoundEngine {
public:
    // The sound engine of the running engine (made on first use).
    static SoundEngine& Current();
    static SoundEngine* CurrentOrNull();

    explicit SoundEngine(Engine& engine);
    ~SoundEngine();
    SoundEngine(const SoundEngine&) = delete;
    SoundEngine& operator=(const SoundEngine&) = delete;

    // ---- lifetime
    // Starts the output and loads the project ("Init.bnk") from the bank folder. The engine runs
    // after this call whatever the result; a result other than Success says what is missing (the
    // init bank: every bus is then the master bus at full volume), and was logged. A second call
    // while running changes nothing and gives Success.
    Result Initialize(const SoundEngineSettings& settings);
    // The same with an output made by the caller (tests hand in a RecordingAudioOutput).
    Result Initialize(const SoundEngineSettings& settings, std::unique_ptr<AudioOutput> output);
    // Stops every instance without callbacks, unloads every bank and closes the output.
    void Terminate();
    bool IsInitialized() const { return initialized_; }
    AudioOutput* output() const { return output_.get(); }
    // The output as a recorder, null when it is another kind.
    RecordingAudioOutput* recorder() const;
    int sampleRate() const { return mixer_ ? mixer_->sampleRate() : 0; }
    const std::string& bankFolder() const { return bankFolder_; }

    // ---- banks
    // Loads <bank folder>/<name>.bnk and decodes its clips.
    Result LoadBank(std::string_view name);
    // The same, done in the AfterFrame phase of the frame it was asked in.
    BankLoadRequest LoadBankAsync(std::string_view name);
    // Decodes the clips of the bank's events ahead of its load, on a thread of its own, so that
    // its LoadBank (often a first play's, in a level's first frame) takes them from there instead
    // of decoding them in its frame; it waits for what is not decoded yet, so a load's result and
    // what it plays are the same with or without. Loads nothing: the bank stays unloaded and
    // nothing is recorded; a clip that does not decode is decoded again by the load, which tells
    // it. True when a decode was started (false: not initialized, the bank loaded or prepared
    // already, not found or unreadable, or every clip of it decoded already).
    bool PrepareBank(std::string_view name);
    // A preparation of the bank waits for its load; `decoded` (when given) tells whether its
    // thread has finished.
    bool IsBankPrepared(std::string_view name, bool* decoded = nullptr) const;
    Task<Result> LoadBankTask(std::string_view name);
    // Stops the bank's instances (their end callbacks follow) and forgets its events.
    Result UnloadBank(std::string_view name);
    void ClearBanks();
    bool IsBankLoaded(std::string_view name) const;
    std::vector<std::string> LoadedBanks() const;  // in load order
    int bankLoadCount() const { return bankLoads_; }  // bank files read so far

    // ---- events
    PlayingId PostEvent(EventId eventId, GameObject* emitter, CallbackFlags flags = CallbackFlags::None,
                        EventCallback callback = {});
    PlayingId PostEvent(std::string_view eventName, GameObject* emitter, CallbackFlags flags = CallbackFlags::None,
                        EventCallback callback = {});
    // The event's instances on the emitter (every emitter when null). IdNotFound when none plays.
    // Fades shorter than 0 are 0.
    Result StopEvent(EventId eventId, GameObject* emitter, int fadeMs = 0, FadeCurve curve = FadeCurve::Linear);
    Result PauseEvent(EventId eventId, GameObject* emitter, int fadeMs = 0, FadeCurve curve = FadeCurve::Linear);
    Result ResumeEvent(EventId eventId, GameObject* emitter, int fadeMs = 0, FadeCurve curve = FadeCurve::Linear);
    Result StopPlayingId(PlayingId id, int fadeMs = 0, FadeCurve curve = FadeCurve::Linear);
    Result PausePlayingId(PlayingId id, int fadeMs = 0, FadeCurve curve = FadeCurve::Linear);
    Result ResumePlayingId(PlayingId id, int fadeMs = 0, FadeCurve curve = FadeCurve::Linear);
    // Stops every instance (of the emitter, when given) at once; their end callbacks follow.
    void StopAll(GameObject* emitter = nullptr);
    // Drops the callback of an instance (it keeps playing).
    void CancelCallback(PlayingId id);

    // ---- clips played apart from events (AudioSource)
    // Starts a decoded clip (at the mixer's rate) on a bus (0: the master bus) at `volume` times
    // the bus chain's volume; a handle above 0, or 0 when nothing plays (not initialised, no
    // clip, every voice in use). A clip that does not loop ends by itself after its length of
    // unplayed-paused time; its handle then reads as not playing.
    int PlayClip(std::shared_ptr<const Clip> clip, BusId bus, float volume, bool loop);
    void SetClipState(int handle, float volume, bool paused);
    void StopClip(int handle);
    bool IsClipPlaying(int handle) const { return clipVoices_.count(handle) != 0; }
    int playingClipCount() const { return static_cast<int>(clipVoices_.size()); }
    // The bus of that name in the loaded project, 0 (the master bus) when there is none.
    BusId FindBus(std::string_view name) const;

    // ---- game parameters, switches, states
    // On the emitter, or globally when it is null; reaches the value over interpolationMs.
    Result SetRtpcValue(ParameterId id, float value, GameObject* emitter = nullptr, int interpolationMs = 0,
                        FadeCurve curve = FadeCurve::Linear);
    // The current value on the emitter (its own, else the global one, else the default).
    float GetRtpcValue(ParameterId id, const GameObject* emitter = nullptr) const;
    Result SetSwitch(SwitchGroupId group, SwitchId value, GameObject* emitter);
    SwitchId GetSwitch(SwitchGroupId group, const GameObject* emitter) const;
    Result SetState(StateGroupId group, StateId value);
    StateId GetState(StateGroupId group) const;

    // ---- volumes (linear gain, 0 = silence, 1 = as authored); applied at once
    Result SetBusVolume(BusId bus, float volume);
    float GetBusVolume(BusId bus) const;
    // The emitter's volume towards one listener object (the object carrying the listener).
    Result SetOutputBusVolume(GameObject* emitter, GameObject* listener, float volume);
    Result SetEmitterVolume(GameObject* emitter, float volume);

    // ---- processing
    // Suspend freezes every instance and silences the output; WakeupFromSuspend goes on.
    void Suspend();
    void WakeupFromSuspend();
    bool IsSuspended() const { return suspended_; }

    // ---- inspection
    std::optional<PlayingInfo> GetPlayingInfo(PlayingId id) const;
    // At most this many instances play at once: a post beyond is refused (0, and a warning
    // naming the event).
    static constexpr std::size_t kMaxInstances = 1024;
    std::vector<PlayingId> PlayingIds(GameObject* emitter = nullptr) const;
    // The event's name when a loaded bank holds it, else its id as text.
    std::string EventName(EventId id) const;

    // Used by AudioListener.
    void AddListener(AudioListener& listener);
    void RemoveListener(AudioListener& listener);

private:
    struct LoadedBank;
    struct Emitter;
    struct Instance;
    struct ParameterValue {
        float current = 0, from = 0, target = 0;
        double elapsed = 0, duration = 0, clock = 0;
        FadeCurve curve = FadeCurve::Linear;
        bool moving() const { return elapsed < duration; }
    };
    struct PendingCallback {
        std::shared_ptr<const EventCallback> callback;
        CallbackInfo info;
    };
    enum class AfterFade { None, Pause, Stop };

    void Update();
    void DeliverCallbacks();
    void CompleteAsyncLoads();
    Result LoadBankNow(const std::string& name, const char* call);
    Result UnloadBankNow(const std::string& name);
    bool LoadProject();
    const EventInfo* FindEvent(EventId id, LoadedBank** bank) const;
    Emitter& EmitterOf(GameObject& object);
    Emitter* FindEmitter(const GameObject* object);
    const Emitter* FindEmitter(const GameObject* object) const;
    void OnEmitterDestroyed(int key);
    PlayingId Post(EventId id, const std::string& givenName, GameObject* emitter, CallbackFlags flags,
                   EventCallback callback);
    void RunActions(Instance& instance, Emitter& emitter);
    void StartFade(Instance& instance, float to, int fadeMs, FadeCurve curve, AfterFade after);
    void StopInstance(Instance& instance, int fadeMs, FadeCurve curve);
    void PauseInstance(Instance& instance, int fadeMs, FadeCurve curve);
    void ResumeInstance(Instance& instance, int fadeMs, FadeCurve curve);
    // Ends it now: voices stop, its end callback is queued; the caller erases it.
    void EndInstance(Instance& instance);
    void EraseEnded();
    template <class Fn>
    Result ForEventInstances(EventId id, GameObject* emitter, Fn&& fn);
    void SetParameter(ParameterValue& p, float value, int interpolationMs, FadeCurve curve);
    float ClampParameter(ParameterId id, float value) const;
    float ParameterDefault(ParameterId id) const;
    float InstanceGain(const Instance& instance) const;
    float BusGain(BusId bus) const;
    void RefreshGains();
    // Queues the instance's callback when it wants this type; a callback whose target is gone is
    // dropped from the instance instead.
    void QueueCallback(Instance& instance, CallbackType type, const std::string& label, double position);
    void Warn(const std::string& eventText, const std::string& reason) const;

    // The record of calls, for outputs that keep one.
    bool recording() const { return output_ && output_->WantsCalls(); }
    void Record(std::string name, std::vector<std::string> args, std::string result,
                AudioCall::Kind kind = AudioCall::Kind::Call) const;
    static std::string ObjectText(const GameObject* object);

    Engine& engine_;
    bool initialized_ = false;
    bool suspended_ = false;
    std::string bankFolder_;
    std::unique_ptr<Mixer> mixer_;
    std::unique_ptr<AudioOutput> output_;
    ProjectData project_;
    std::unordered_map<BusId, float> busVolumes_;
    std::unordered_map<BusId, BusId> busParents_;
    std::unordered_map<ParameterId, const ParameterInfo*> parameters_;
    std::unordered_map<std::uint32_t, std::uint32_t> groupDefaults_;  // switch and state groups

    std::vector<std::unique_ptr<LoadedBank>> banks_;
    std::map<std::string, std::shared_ptr<const Clip>> clipCache_;  // kept while a bank uses it
    int bankLoads_ = 0;
    // Banks whose clips a thread decodes ahead of their load (PrepareBank): the clips' paths and
    // the decoded clips in that order (null for one that did not decode).
    struct PreparedBank {
        std::string name;
        BankData data;  // the bank's file as read when it was prepared: the load takes it
        std::vector<std::string> paths;
        std::future<std::vector<std::shared_ptr<const Clip>>> clips;
    };
    std::vector<PreparedBank> prepared_;
    // The prepared clips of the bank by path (waiting for the decode), its preparation dropped.
    std::map<std::string, std::shared_ptr<const Clip>> TakePrepared(const std::string& name);
    struct AsyncLoad {
        std::string name;
        BankLoadRequest request;
    };
    std::vector<AsyncLoad> asyncLoads_;

    std::unordered_map<int, std::unique_ptr<Emitter>> emitters_;  // by object instance id
    std::map<PlayingId, std::unique_ptr<Instance>> instances_;     // in post order
    // Ended instances with their map nodes and voice lists, kept for the next posts, so steady
    // posting allocates nothing.
    std::vector<std::map<PlayingId, std::unique_ptr<Instance>>::node_type> spareInstances_;
    PlayingId nextPlayingId_ = 1;
    std::unordered_map<ParameterId, ParameterValue> globalParameters_;
    std::unordered_map<StateGroupId, StateId> states_;
    std::vector<Ref<AudioListener>> listeners_;
    std::vector<PendingCallback> callbacks_;
    double lastUpdateTime_ = 0;
    bool voiceLimitWarned_ = false;
    struct ClipVoice {
        int slot = -1;
        std::shared_ptr<const Clip> clip;
        BusId bus = 0;
        float volume = 1;
        bool loop = false;
        bool paused = false;
        double played = 0;  // seconds played (unscaled, not while paused or suspended)
        double clock = 0;
    };
    std::map<int, ClipVoice> clipVoices_;
    int nextClipHandle_ = 1;
    std::vector<int> hooks_;
};

}  // namespace engine::audio
