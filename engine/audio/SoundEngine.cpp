#include "engine/audio/SoundEngine.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/scene/Engine.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/BankBuilder.h"
#include "engine/audio/ShortId.h"
#include "engine/core/Log.h"
#include "engine/platform/FileRead.h"
#include "engine/resources/RelativePath.h"
#include "engine/resources/StreamingAssets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine::audio {

namespace fs = std::filesystem;

namespace {

struct SoundModule {
    std::shared_ptr<SoundEngine> engine;
};

constexpr double kTolerance = Time::kTolerance;
// Callback rounds delivered in one pass; callbacks that keep ending instances wait for the next.
constexpr int kMaxCallbackRounds = 64;

std::string Number(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// A bank or project file is outside input: only a regular file under the cap is read.
constexpr std::size_t kMaxBankFileBytes = 512u << 20;

bool ReadFile(const fs::path& file, std::vector<std::uint8_t>& bytes, std::string& why) {
    return FileRead::Whole(file, kMaxBankFileBytes, bytes, why);
}

float CurveAt(const std::vector<CurvePoint>& points, float x) {
    if (points.empty()) return 1.0f;
    if (x <= points.front().x) return points.front().y;
    if (x >= points.back().x) return points.back().y;
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (x <= points[i].x) {
            const CurvePoint& a = points[i - 1];
            const CurvePoint& b = points[i];
            const float t = (x - a.x) / (b.x - a.x);
            return a.y + (b.y - a.y) * t;
        }
    }
    return points.back().y;
}

}  // namespace

struct SoundEngine::LoadedBank {
    BankData data;
    std::unordered_map<EventId, std::size_t> index;
    // For each event, action and case: its clip (null: silence).
    std::vector<std::vector<std::vector<std::shared_ptr<const Clip>>>> clips;
};

struct SoundEngine::Emitter {
    Ref<GameObject> object;
    int key = 0;
    Object::ListenerId destroyListener = 0;
    std::unordered_map<ParameterId, ParameterValue> parameters;
    std::unordered_map<SwitchGroupId, SwitchId> switches;
    std::unordered_map<int, float> outputVolumes;  // by listener object's instance id
    float volume = 1;
};

struct SoundEngine::Instance {
    PlayingId id = 0;
    EventId eventId = 0;
    const EventInfo* event = nullptr;
    LoadedBank* bank = nullptr;
    std::size_t eventIndex = 0;
    Ref<GameObject> emitter;
    int emitterKey = 0;
    double position = 0;
    double clock = 0;  // game time up to which the position has advanced
    std::size_t nextMarker = 0;
    long long markerCycle = 0;
    bool paused = false;
    bool ended = false;
    // Fade towards `fadeTo`, then `after`.
    bool fading = false;
    float fade = 1, fadeFrom = 1, fadeTo = 1;
    double fadeElapsed = 0, fadeDuration = 0, fadeClock = 0;
    FadeCurve fadeCurve = FadeCurve::Linear;
    AfterFade after = AfterFade::None;
    CallbackFlags flags = CallbackFlags::None;
    std::shared_ptr<EventCallback> callback;
    Ref<Object> owner;
    bool hasOwner = false;
    struct Voice {
        int slot = -1;
        float volume = 1;
    };
    std::vector<Voice> voices;
    float gain = 0;
};

// ---- lifetime

SoundEngine& SoundEngine::Current() {
    Engine& engine = Engine::Current();
    auto& module = engine.ModuleState<SoundModule>();
    if (!module.engine) module.engine = std::make_shared<SoundEngine>(engine);
    return *module.engine;
}

SoundEngine* SoundEngine::CurrentOrNull() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->ModuleState<SoundModule>().engine.get() : nullptr;
}

SoundEngine::SoundEngine(Engine& engine) : engine_(engine) {
    hooks_.push_back(engine_.AddHook(FramePhase::AfterLateUpdate, [this] { Update(); }, 500));
    hooks_.push_back(engine_.AddHook(
        FramePhase::AfterFrame,
        [this] {
            CompleteAsyncLoads();
            DeliverCallbacks();
        },
        500));
}

SoundEngine::~SoundEngine() {
    Terminate();
    for (int id : hooks_) engine_.RemoveHook(id);
}

Result SoundEngine::Initialize(const SoundEngineSettings& settings) { return Initialize(settings, nullptr); }

Result SoundEngine::Initialize(const SoundEngineSettings& given, std::unique_ptr<AudioOutput> output) {
    if (initialized_) return Result::Success;
    SoundEngineSettings settings = given;
    const std::string why = settings.Check();
    if (!why.empty()) {
        Log::Error("Sound engine settings: " + why + "; the defaults are used");
        settings = SoundEngineSettings{};
    }
    bankFolder_ = (StreamingAssets::Path() / settings.bankFolder).string();
    const bool chosenHere = !output;
    if (!output) {
        const std::string& o = settings.output;
        if (o == "auto") {
            const bool system = !engine_.config().headless && SdlAudioOutput::SystemDeviceLikely();
            if (!engine_.config().headless && !system)
                Log::Info("No sound device found: the sound is mixed to SDL's silent dummy output");
            output = std::make_unique<SdlAudioOutput>(system ? "" : "dummy");
        }
        else if (o == "sdl") output = std::make_unique<SdlAudioOutput>("");
        else if (o == "dummy") output = std::make_unique<SdlAudioOutput>("dummy");
        else if (o == "record") output = std::make_unique<RecordingAudioOutput>();
    }
    mixer_ = std::make_unique<Mixer>(settings.sampleRate, settings.maxVoices);
    if (output) {
        const std::string name(output->Name());
        std::string error;
        OutputFormat wanted{settings.sampleRate, settings.blockFrames};
        if (output->Start(*mixer_, wanted, error)) {
            output_ = std::move(output);
            // The device may give another rate: clips are decoded at the rate it plays.
            if (output_->format().sampleRate != mixer_->sampleRate()) {
                output_->Stop();
                mixer_ = std::make_unique<Mixer>(output_->format().sampleRate, settings.maxVoices);
                OutputFormat got{output_->format().sampleRate, settings.blockFrames};
                if (!output_->Start(*mixer_, got, error)) output_.reset();
            }
        }
        if (!output_ && chosenHere && settings.output == "auto" && name != "dummy") {
            // The system's device would not start: mix to the dummy one, so the game runs as it
            // does without a sound card.
            Log::Info("The sound device cannot start (" + error + "): the sound is mixed to SDL's silent dummy output");
            auto dummy = std::make_unique<SdlAudioOutput>("dummy");
            OutputFormat wanted{mixer_->sampleRate(), settings.blockFrames};
            if (dummy->Start(*mixer_, wanted, error)) {
                output_ = std::move(dummy);
                if (output_->format().sampleRate != mixer_->sampleRate()) {
                    output_->Stop();
                    mixer_ = std::make_unique<Mixer>(output_->format().sampleRate, settings.maxVoices);
                    OutputFormat got{output_->format().sampleRate, settings.blockFrames};
                    if (!output_->Start(*mixer_, got, error)) output_.reset();
                }
            }
        }
        if (!output_) {
            Log::Warning("Sound output \"" + name + "\" is unavailable (" + error +
                         "); the game plays without sound");
        }
    }
    initialized_ = true;
    suspended_ = false;
    lastUpdateTime_ = engine_.time().unscaledTime;
    const bool project = LoadProject();
    const Result result = project ? Result::Success : Result::BankNotFound;
    Record("Initialize", {settings.output, std::to_string(sampleRate()), bankFolder_}, ResultName(result));
    return result;
}

bool SoundEngine::LoadProject() {
    project_ = {};
    busVolumes_.clear();
    busParents_.clear();
    parameters_.clear();
    groupDefaults_.clear();
    const fs::path file = fs::path(bankFolder_) / (std::string(BankBuilder::kProjectBankName) + BankBuilder::kBankExtension);
    std::vector<std::uint8_t> bytes;
    std::error_code ec;
    if (!fs::exists(file, ec)) {
        Log::Error("Sound project file " + file.string() + " not found; every bus plays at full volume");
        return false;
    }
    if (std::string why; !ReadFile(file, bytes, why)) {
        Log::Error("Sound project file " + file.string() + " cannot be read (" + why +
                   "); every bus plays at full volume");
        return false;
    }
    try {
        project_ = BankFormat::ReadProject(bytes, file.string());
    } catch (const BankFileError& e) {
        Log::Error(std::string("Sound project file ") + e.what() + "; every bus plays at full volume");
        project_ = {};
        return false;
    }
    for (const auto& b : project_.buses) {
        busVolumes_[b.id] = b.volume;
        busParents_[b.id] = b.parent;
    }
    for (const auto& p : project_.parameters) parameters_[p.id] = &p;
    for (const auto& g : project_.switchGroups) groupDefaults_[g.id] = g.defaultValue;
    for (const auto& g : project_.stateGroups) groupDefaults_[g.id] = g.defaultValue;
    return true;
}

void SoundEngine::Terminate() {
    if (!initialized_) return;
    Record("Terminate", {}, "");
    instances_.clear();
    if (mixer_)
        for (auto& [handle, c] : clipVoices_) mixer_->StopVoice(c.slot);
    clipVoices_.clear();
    callbacks_.clear();
    auto loads = std::move(asyncLoads_);
    asyncLoads_.clear();
    for (auto& load : loads) load.request.Complete(Result::NotInitialized);
    banks_.clear();
    clipCache_.clear();
    for (auto& [key, emitter] : emitters_)
        if (GameObject* object = emitter->object.get()) object->RemoveDestroyListener(emitter->destroyListener);
    emitters_.clear();
    globalParameters_.clear();
    states_.clear();
    project_ = {};
    busVolumes_.clear();
    busParents_.clear();
    parameters_.clear();
    groupDefaults_.clear();
    if (output_) output_->Stop();
    output_.reset();
    mixer_.reset();
    initialized_ = false;
    suspended_ = false;
}

RecordingAudioOutput* SoundEngine::recorder() const { return dynamic_cast<RecordingAudioOutput*>(output_.get()); }

// ---- record

std::string SoundEngine::ObjectText(const GameObject* object) {
    return object ? "[" + object->name() + "]" : "global";
}

void SoundEngine::Record(std::string name, std::vector<std::string> args, std::string result, AudioCall::Kind kind) const {
    if (!recording()) return;
    AudioCall call;
    call.kind = kind;
    call.frame = engine_.time().frameCount;
    call.time = engine_.time().unscaledTime;
    call.name = std::move(name);
    call.args = std::move(args);
    call.result = std::move(result);
    output_->Record(std::move(call));
}

void SoundEngine::Warn(const std::string& eventText, const std::string& reason) const {
    Log::Warning("Sound event " + eventText + " cannot play: " + reason);
}

// ---- banks

Result SoundEngine::LoadBank(std::string_view name) {
    if (!initialized_) {
        Record("LoadBank", {std::string(name)}, ResultName(Result::NotInitialized));
        return Result::NotInitialized;
    }
    return LoadBankNow(std::string(name), "LoadBank");
}

Result SoundEngine::LoadBankNow(const std::string& name, const char* call) {
    auto done = [&](Result r) {
        Record(call, {name}, ResultName(r));
        return r;
    };
    std::string why;
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        detail::ContainedRelativePath(name, why).empty()) {
        Log::Error("Sound bank name \"" + name + "\" is not a plain bank name");
        return done(Result::InvalidParameter);
    }
    if (IsBankLoaded(name)) return done(Result::BankAlreadyLoaded);
    const fs::path file = fs::path(bankFolder_) / (name + BankBuilder::kBankExtension);
    std::error_code ec;
    if (!fs::exists(file, ec)) {
        Log::Error("Sound bank \"" + name + "\": file " + file.string() + " not found");
        return done(Result::BankNotFound);
    }
    std::vector<std::uint8_t> bytes;
    if (std::string why; !ReadFile(file, bytes, why)) {
        Log::Error("Sound bank \"" + name + "\": file " + file.string() + " cannot be read: " + why);
        return done(Result::BankNotFound);
    }
    ++bankLoads_;
    auto bank = std::make_unique<LoadedBank>();
    try {
        bank->data = BankFormat::ReadBank(bytes, file.string());
    } catch (const BankFileError& e) {
        Log::Error(std::string("Sound bank \"") + name + "\": " + e.what());
        return done(Result::InvalidFile);
    }
    if (bank->data.name != name) {
        Log::Error("Sound bank \"" + name + "\": file " + file.string() + " holds the bank \"" + bank->data.name + "\"");
        return done(Result::InvalidFile);
    }
    const auto& events = bank->data.events;
    bank->clips.resize(events.size());
    for (std::size_t e = 0; e < events.size(); ++e) {
        bank->index.emplace(events[e].id, e);
        const auto& actions = events[e].actions;
        bank->clips[e].resize(actions.size());
        for (std::size_t a = 0; a < actions.size(); ++a) {
            for (const PlayCase& c : actions[a].cases) {
                std::shared_ptr<const Clip> clip;
                if (!c.clip.empty()) {
                    const std::string path = (fs::path(bankFolder_) / c.clip).string();
                    auto cached = clipCache_.find(path);
                    if (cached != clipCache_.end()) {
                        clip = cached->second;
                    } else {
                        std::string error;
                        clip = ClipDecoder::Decode(path, mixer_->sampleRate(), error);
                        if (clip) {
                            clipCache_.emplace(path, clip);
                        } else {
                            Log::Error("Sound bank \"" + name + "\", event \"" + events[e].name + "\": " + error +
                                       "; it plays silence there");
                        }
                    }
                }
                bank->clips[e][a].push_back(std::move(clip));
            }
        }
    }
    banks_.push_back(std::move(bank));
    return done(Result::Success);
}

BankLoadRequest SoundEngine::LoadBankAsync(std::string_view name) {
    BankLoadRequest request;
    asyncLoads_.push_back({std::string(name), request});
    return request;
}

Task<Result> SoundEngine::LoadBankTask(std::string_view name) {
    TaskCompletionSource<Result> source;
    BankLoadRequest request = LoadBankAsync(name);
    request.OnCompleted([source, request] { source.TrySetResult(request.result()); });
    return source.task();
}

void SoundEngine::CompleteAsyncLoads() {
    while (!asyncLoads_.empty()) {
        auto loads = std::move(asyncLoads_);
        asyncLoads_.clear();
        for (auto& load : loads) {
            Result r = Result::NotInitialized;
            if (initialized_) {
                r = LoadBankNow(load.name, "LoadBankAsync");
            } else {
                Record("LoadBankAsync", {load.name}, ResultName(r));
            }
            load.request.Complete(r);
        }
    }
}

Result SoundEngine::UnloadBank(std::string_view name) {
    if (!initialized_) {
        Record("UnloadBank", {std::string(name)}, ResultName(Result::NotInitialized));
        return Result::NotInitialized;
    }
    Result r = UnloadBankNow(std::string(name));
    Record("UnloadBank", {std::string(name)}, ResultName(r));
    return r;
}

Result SoundEngine::UnloadBankNow(const std::string& name) {
    auto it = std::find_if(banks_.begin(), banks_.end(), [&](const auto& b) { return b->data.name == name; });
    if (it == banks_.end()) return Result::BankNotLoaded;
    LoadedBank* bank = it->get();
    for (auto& [id, instance] : instances_)
        if (instance->bank == bank) EndInstance(*instance);
    EraseEnded();
    banks_.erase(it);
    for (auto c = clipCache_.begin(); c != clipCache_.end();) {
        if (c->second.use_count() == 1) {
            c = clipCache_.erase(c);
        } else {
            ++c;
        }
    }
    RefreshGains();
    return Result::Success;
}

void SoundEngine::ClearBanks() {
    Record("ClearBanks", {}, "");
    while (!banks_.empty()) UnloadBankNow(banks_.back()->data.name);
}

bool SoundEngine::IsBankLoaded(std::string_view name) const {
    return std::any_of(banks_.begin(), banks_.end(), [&](const auto& b) { return b->data.name == name; });
}

std::vector<std::string> SoundEngine::LoadedBanks() const {
    std::vector<std::string> out;
    for (const auto& b : banks_) out.push_back(b->data.name);
    return out;
}

const EventInfo* SoundEngine::FindEvent(EventId id, LoadedBank** bank) const {
    for (const auto& b : banks_) {
        auto it = b->index.find(id);
        if (it != b->index.end()) {
            if (bank) *bank = b.get();
            return &b->data.events[it->second];
        }
    }
    return nullptr;
}

std::string SoundEngine::EventName(EventId id) const {
    const EventInfo* e = FindEvent(id, nullptr);
    return e ? e->name : std::to_string(id);
}

// ---- emitters

SoundEngine::Emitter& SoundEngine::EmitterOf(GameObject& object) {
    const int key = object.GetInstanceID();
    auto it = emitters_.find(key);
    if (it != emitters_.end()) return *it->second;
    auto emitter = std::make_unique<Emitter>();
    emitter->object = Ref<GameObject>(&object);
    emitter->key = key;
    emitter->destroyListener = object.AddDestroyListener([this, key] { OnEmitterDestroyed(key); });
    Emitter& ref = *emitter;
    emitters_.emplace(key, std::move(emitter));
    return ref;
}

SoundEngine::Emitter* SoundEngine::FindEmitter(const GameObject* object) {
    if (!object) return nullptr;
    auto it = emitters_.find(object->GetInstanceID());
    return it == emitters_.end() ? nullptr : it->second.get();
}

const SoundEngine::Emitter* SoundEngine::FindEmitter(const GameObject* object) const {
    if (!object) return nullptr;
    auto it = emitters_.find(object->GetInstanceID());
    return it == emitters_.end() ? nullptr : it->second.get();
}

void SoundEngine::OnEmitterDestroyed(int key) {
    auto it = emitters_.find(key);
    if (it == emitters_.end()) return;
    for (auto& [id, instance] : instances_)
        if (instance->emitterKey == key) EndInstance(*instance);
    EraseEnded();
    emitters_.erase(it);
    RefreshGains();
}

// ---- events

PlayingId SoundEngine::PostEvent(EventId eventId, GameObject* emitter, CallbackFlags flags, EventCallback callback,
                                 Ref<Object> owner) {
    return Post(eventId, {}, emitter, flags, std::move(callback), std::move(owner));
}

PlayingId SoundEngine::PostEvent(std::string_view eventName, GameObject* emitter, CallbackFlags flags,
                                 EventCallback callback, Ref<Object> owner) {
    return Post(ShortId::Compute(eventName), std::string(eventName), emitter, flags, std::move(callback),
                std::move(owner));
}

PlayingId SoundEngine::Post(EventId id, const std::string& givenName, GameObject* emitter, CallbackFlags flags,
                            EventCallback callback, Ref<Object> owner) {
    LoadedBank* bank = nullptr;
    const EventInfo* event = initialized_ ? FindEvent(id, &bank) : nullptr;
    const std::string name = !givenName.empty() ? givenName : event ? event->name : std::string();
    const std::string text = name.empty() ? std::to_string(id) : "\"" + name + "\" (" + std::to_string(id) + ")";
    auto refuse = [&](const std::string& reason) {
        Warn(text, reason);
        Record("PostEvent", {std::to_string(id), ObjectText(emitter)}, "0");
        return kInvalidPlayingId;
    };
    if (!initialized_) return refuse("the sound engine is not running");
    if (id == 0) return refuse("its id is 0");
    if (!emitter) return refuse("no emitter was given");
    if (emitter->IsDestroyRequested()) return refuse("its emitter \"" + emitter->name() + "\" is being destroyed");
    if (!event) return refuse("no loaded bank holds it");

    Emitter& em = EmitterOf(*emitter);
    auto instance = std::make_unique<Instance>();
    PlayingId playingId = nextPlayingId_++;
    if (nextPlayingId_ == kInvalidPlayingId) nextPlayingId_ = 1;
    instance->id = playingId;
    instance->eventId = id;
    instance->event = event;
    instance->bank = bank;
    instance->eventIndex = bank->index.at(id);
    instance->emitter = Ref<GameObject>(emitter);
    instance->emitterKey = em.key;
    instance->clock = engine_.time().unscaledTime;
    instance->flags = flags;
    if (callback) instance->callback = std::make_shared<EventCallback>(std::move(callback));
    instance->hasOwner = owner.get() != nullptr;
    instance->owner = std::move(owner);
    Instance& ref = *instance;
    instances_.emplace(playingId, std::move(instance));
    Record("PostEvent", {std::to_string(id), ObjectText(emitter)}, std::to_string(playingId));
    RunActions(ref, em);
    EraseEnded();
    RefreshGains();
    return playingId;
}

void SoundEngine::RunActions(Instance& instance, Emitter& emitter) {
    const EventInfo& event = *instance.event;
    for (std::size_t a = 0; a < event.actions.size(); ++a) {
        const ActionInfo& action = event.actions[a];
        switch (action.type) {
            case ActionType::Play: {
                std::size_t chosen = action.cases.size();
                if (action.selectBy == SelectBy::None) {
                    chosen = action.cases.empty() ? chosen : 0;
                } else {
                    std::uint32_t want = action.defaultCase;
                    auto def = groupDefaults_.find(action.group);
                    if (def != groupDefaults_.end()) want = def->second;
                    if (action.selectBy == SelectBy::Switch) {
                        auto s = emitter.switches.find(action.group);
                        if (s != emitter.switches.end()) want = s->second;
                    } else {
                        auto s = states_.find(action.group);
                        if (s != states_.end()) want = s->second;
                    }
                    for (std::size_t c = 0; c < action.cases.size() && chosen == action.cases.size(); ++c)
                        if (action.cases[c].id == want) chosen = c;
                    for (std::size_t c = 0; c < action.cases.size() && chosen == action.cases.size(); ++c)
                        if (action.cases[c].id == action.defaultCase) chosen = c;
                }
                if (chosen >= action.cases.size() || !mixer_) break;
                const auto& clip = instance.bank->clips[instance.eventIndex][a][chosen];
                if (!clip) break;
                const int slot = mixer_->StartVoice(clip, 0.0f, event.loop);
                if (slot < 0) {
                    if (!voiceLimitWarned_) {
                        Log::Warning("Sound mixer: all " + std::to_string(mixer_->maxVoices()) +
                                     " voices are in use; more clips play inaudibly");
                        voiceLimitWarned_ = true;
                    }
                    break;
                }
                instance.voices.push_back({slot, action.cases[chosen].volume});
                break;
            }
            case ActionType::Stop: {
                GameObject* scope = action.global ? nullptr : emitter.object.get();
                for (auto& [id, other] : instances_) {
                    if (other.get() == &instance || other->ended || other->eventId != action.target) continue;
                    if (scope && other->emitterKey != emitter.key) continue;
                    StopInstance(*other, action.timeMs, action.curve);
                }
                break;
            }
            case ActionType::SetParameter: {
                const float value = ClampParameter(action.parameter, action.value);
                if (action.global) {
                    auto [it, fresh] = globalParameters_.try_emplace(action.parameter);
                    if (fresh) it->second.current = ParameterDefault(action.parameter);
                    SetParameter(it->second, value, action.timeMs, action.curve);
                } else {
                    auto [it, fresh] = emitter.parameters.try_emplace(action.parameter);
                    if (fresh) it->second.current = GetRtpcValue(action.parameter, nullptr);
                    SetParameter(it->second, value, action.timeMs, action.curve);
                }
                break;
            }
        }
    }
}

template <class Fn>
Result SoundEngine::ForEventInstances(EventId id, GameObject* emitter, Fn&& fn) {
    const int key = emitter ? emitter->GetInstanceID() : 0;
    bool any = false;
    for (auto& [pid, instance] : instances_) {
        if (instance->ended || instance->eventId != id) continue;
        if (emitter && instance->emitterKey != key) continue;
        fn(*instance);
        any = true;
    }
    EraseEnded();
    RefreshGains();
    return any ? Result::Success : Result::IdNotFound;
}

Result SoundEngine::StopEvent(EventId eventId, GameObject* emitter, int fadeMs, FadeCurve curve) {
    Result r = initialized_ ? ForEventInstances(eventId, emitter, [&](Instance& i) { StopInstance(i, fadeMs, curve); })
                            : Result::NotInitialized;
    Record("StopEvent", {std::to_string(eventId), ObjectText(emitter), std::to_string(fadeMs), FadeCurveName(curve)},
           ResultName(r));
    return r;
}

Result SoundEngine::PauseEvent(EventId eventId, GameObject* emitter, int fadeMs, FadeCurve curve) {
    Result r = initialized_ ? ForEventInstances(eventId, emitter, [&](Instance& i) { PauseInstance(i, fadeMs, curve); })
                            : Result::NotInitialized;
    Record("PauseEvent", {std::to_string(eventId), ObjectText(emitter), std::to_string(fadeMs), FadeCurveName(curve)},
           ResultName(r));
    return r;
}

Result SoundEngine::ResumeEvent(EventId eventId, GameObject* emitter, int fadeMs, FadeCurve curve) {
    Result r = initialized_
                   ? ForEventInstances(eventId, emitter, [&](Instance& i) { ResumeInstance(i, fadeMs, curve); })
                   : Result::NotInitialized;
    Record("ResumeEvent", {std::to_string(eventId), ObjectText(emitter), std::to_string(fadeMs), FadeCurveName(curve)},
           ResultName(r));
    return r;
}

Result SoundEngine::StopPlayingId(PlayingId id, int fadeMs, FadeCurve curve) {
    Result r = Result::NotInitialized;
    if (initialized_) {
        auto it = instances_.find(id);
        r = (it == instances_.end() || it->second->ended) ? Result::IdNotFound : Result::Success;
        if (r == Result::Success) {
            StopInstance(*it->second, fadeMs, curve);
            EraseEnded();
            RefreshGains();
        }
    }
    Record("StopPlayingId", {std::to_string(id), std::to_string(fadeMs), FadeCurveName(curve)}, ResultName(r));
    return r;
}

Result SoundEngine::PausePlayingId(PlayingId id, int fadeMs, FadeCurve curve) {
    Result r = Result::NotInitialized;
    if (initialized_) {
        auto it = instances_.find(id);
        r = (it == instances_.end() || it->second->ended) ? Result::IdNotFound : Result::Success;
        if (r == Result::Success) {
            PauseInstance(*it->second, fadeMs, curve);
            RefreshGains();
        }
    }
    Record("PausePlayingId", {std::to_string(id), std::to_string(fadeMs), FadeCurveName(curve)}, ResultName(r));
    return r;
}

Result SoundEngine::ResumePlayingId(PlayingId id, int fadeMs, FadeCurve curve) {
    Result r = Result::NotInitialized;
    if (initialized_) {
        auto it = instances_.find(id);
        r = (it == instances_.end() || it->second->ended) ? Result::IdNotFound : Result::Success;
        if (r == Result::Success) {
            ResumeInstance(*it->second, fadeMs, curve);
            RefreshGains();
        }
    }
    Record("ResumePlayingId", {std::to_string(id), std::to_string(fadeMs), FadeCurveName(curve)}, ResultName(r));
    return r;
}

void SoundEngine::StopAll(GameObject* emitter) {
    Record("StopAll", {ObjectText(emitter)}, "");
    if (!initialized_) return;
    const int key = emitter ? emitter->GetInstanceID() : 0;
    for (auto& [id, instance] : instances_)
        if (!emitter || instance->emitterKey == key) EndInstance(*instance);
    EraseEnded();
    RefreshGains();
}

void SoundEngine::CancelCallback(PlayingId id) {
    auto it = instances_.find(id);
    if (it != instances_.end()) it->second->callback.reset();
}

void SoundEngine::StartFade(Instance& instance, float to, int fadeMs, FadeCurve curve, AfterFade after) {
    fadeMs = std::max(0, fadeMs);
    instance.fadeFrom = instance.fade;
    instance.fadeTo = to;
    instance.fadeElapsed = 0;
    instance.fadeDuration = fadeMs / 1000.0;
    instance.fadeClock = engine_.time().unscaledTime;
    instance.fadeCurve = curve;
    instance.after = after;
    instance.fading = true;
    if (fadeMs == 0) {
        instance.fade = to;
        instance.fading = false;
        instance.after = AfterFade::None;
        if (after == AfterFade::Stop) EndInstance(instance);
        if (after == AfterFade::Pause) instance.paused = true;
    }
}

void SoundEngine::StopInstance(Instance& instance, int fadeMs, FadeCurve curve) {
    if (instance.ended) return;
    if (instance.paused) fadeMs = 0;  // silent already
    StartFade(instance, 0.0f, fadeMs, curve, AfterFade::Stop);
}

void SoundEngine::PauseInstance(Instance& instance, int fadeMs, FadeCurve curve) {
    if (instance.ended || instance.paused || instance.after == AfterFade::Stop || instance.after == AfterFade::Pause)
        return;
    StartFade(instance, 0.0f, fadeMs, curve, AfterFade::Pause);
}

void SoundEngine::ResumeInstance(Instance& instance, int fadeMs, FadeCurve curve) {
    if (instance.ended || instance.after == AfterFade::Stop) return;
    if (!instance.paused && instance.after != AfterFade::Pause) return;
    instance.paused = false;
    instance.clock = engine_.time().unscaledTime;  // the pause takes no play time
    StartFade(instance, 1.0f, fadeMs, curve, AfterFade::None);
}

void SoundEngine::EndInstance(Instance& instance) {
    if (instance.ended) return;
    instance.ended = true;
    if (mixer_)
        for (const auto& v : instance.voices) mixer_->StopVoice(v.slot);
    instance.voices.clear();
    QueueCallback(instance, CallbackType::EndOfEvent, {}, instance.position);
}

void SoundEngine::EraseEnded() {
    for (auto it = instances_.begin(); it != instances_.end();) {
        if (it->second->ended) {
            it = instances_.erase(it);
        } else {
            ++it;
        }
    }
}

void SoundEngine::QueueCallback(const Instance& instance, CallbackType type, const std::string& label, double position) {
    if (recording()) {
        std::vector<std::string> args{std::to_string(instance.id), instance.event->name};
        if (type == CallbackType::Marker) args.push_back(label);
        args.push_back(Number(position));
        Record(type == CallbackType::Marker ? "Marker" : "EndOfEvent", std::move(args), "", AudioCall::Kind::Callback);
    }
    if (!instance.callback || !HasFlag(instance.flags, type)) return;
    PendingCallback pending;
    pending.callback = instance.callback;
    pending.owner = instance.owner;
    pending.hasOwner = instance.hasOwner;
    pending.info.type = type;
    pending.info.playingId = instance.id;
    pending.info.eventId = instance.eventId;
    pending.info.emitter = instance.emitter;
    pending.info.markerLabel = label;
    pending.info.position = position;
    callbacks_.push_back(std::move(pending));
}

void SoundEngine::DeliverCallbacks() {
    for (int round = 0; round < kMaxCallbackRounds && !callbacks_.empty(); ++round) {
        auto batch = std::move(callbacks_);
        callbacks_.clear();
        for (auto& pending : batch) {
            if (pending.hasOwner && !pending.owner) continue;  // its owner is gone
            InvokeSafely("sound event callback", [&] { (*pending.callback)(pending.info); });
        }
    }
}

// ---- update

void SoundEngine::Update() {
    if (!initialized_) return;
    const double now = engine_.time().unscaledTime;
    auto take = [&](double& clock) {
        const double step = suspended_ ? 0.0 : std::max(0.0, now - clock);
        clock = now;
        return step;
    };
    auto advance = [&](ParameterValue& p) {
        if (!p.moving()) return;
        p.elapsed += take(p.clock);
        const float t = p.elapsed + kTolerance >= p.duration ? 1.0f : static_cast<float>(p.elapsed / p.duration);
        p.current = p.from + (p.target - p.from) * FadeCurveValue(p.curve, t);
        if (t >= 1.0f) {
            p.current = p.target;
            p.elapsed = p.duration;
        }
    };
    for (auto& [id, p] : globalParameters_) advance(p);
    for (auto& [key, emitter] : emitters_)
        for (auto& [id, p] : emitter->parameters) advance(p);
    lastUpdateTime_ = now;

    for (auto it = clipVoices_.begin(); it != clipVoices_.end();) {
        ClipVoice& c = it->second;
        const double step = take(c.clock);
        if (!c.paused) c.played += step;
        if (!c.loop && c.played + kTolerance >= c.clip->seconds()) {
            if (mixer_) mixer_->StopVoice(c.slot);
            it = clipVoices_.erase(it);
            continue;
        }
        ++it;
    }

    for (auto& [id, entry] : instances_) {
        Instance& instance = *entry;
        const double step = take(instance.clock);
        if (instance.ended) continue;
        if (instance.fading) {
            instance.fadeElapsed += take(instance.fadeClock);
            const bool done = instance.fadeElapsed + kTolerance >= instance.fadeDuration;
            const float t = done ? 1.0f : static_cast<float>(instance.fadeElapsed / instance.fadeDuration);
            instance.fade = instance.fadeFrom + (instance.fadeTo - instance.fadeFrom) * FadeCurveValue(instance.fadeCurve, t);
            if (done) {
                instance.fade = instance.fadeTo;
                instance.fading = false;
                const AfterFade after = instance.after;
                instance.after = AfterFade::None;
                if (after == AfterFade::Stop) {
                    EndInstance(instance);
                    continue;
                }
                if (after == AfterFade::Pause) instance.paused = true;
            }
        }
        if (instance.paused) continue;
        const EventInfo& event = *instance.event;
        instance.position += step;
        const auto& markers = event.markers;
        while (!markers.empty()) {
            if (instance.nextMarker >= markers.size()) {
                if (!event.loop || event.duration <= 0) break;
                instance.nextMarker = 0;
                ++instance.markerCycle;
            }
            const double at = static_cast<double>(instance.markerCycle) * event.duration + markers[instance.nextMarker].time;
            if (at > instance.position + kTolerance) break;
            QueueCallback(instance, CallbackType::Marker, markers[instance.nextMarker].label, at);
            ++instance.nextMarker;
        }
        if (!event.loop && instance.position + kTolerance >= event.duration) {
            instance.position = event.duration;
            EndInstance(instance);
        }
    }
    EraseEnded();
    RefreshGains();
    DeliverCallbacks();
}

// ---- parameters, switches, states

float SoundEngine::ParameterDefault(ParameterId id) const {
    auto it = parameters_.find(id);
    return it == parameters_.end() ? 0.0f : it->second->defaultValue;
}

float SoundEngine::ClampParameter(ParameterId id, float value) const {
    auto it = parameters_.find(id);
    if (it == parameters_.end()) return value;
    return std::clamp(value, it->second->min, it->second->max);
}

void SoundEngine::SetParameter(ParameterValue& p, float value, int interpolationMs, FadeCurve curve) {
    p.target = value;
    p.from = p.current;
    p.curve = curve;
    p.elapsed = 0;
    p.clock = engine_.time().unscaledTime;
    p.duration = std::max(0, interpolationMs) / 1000.0;
    if (interpolationMs <= 0) p.current = value;
}

Result SoundEngine::SetRtpcValue(ParameterId id, float value, GameObject* emitter, int interpolationMs, FadeCurve curve) {
    Result r = Result::Success;
    if (!initialized_) {
        r = Result::NotInitialized;
    } else if (id == 0 || !std::isfinite(value) || (emitter && emitter->IsDestroyRequested())) {
        r = Result::InvalidParameter;
    } else {
        const float clamped = ClampParameter(id, value);
        if (emitter) {
            Emitter& em = EmitterOf(*emitter);
            auto [it, fresh] = em.parameters.try_emplace(id);
            if (fresh) it->second.current = GetRtpcValue(id, nullptr);
            SetParameter(it->second, clamped, interpolationMs, curve);
        } else {
            auto [it, fresh] = globalParameters_.try_emplace(id);
            if (fresh) it->second.current = ParameterDefault(id);
            SetParameter(it->second, clamped, interpolationMs, curve);
        }
        RefreshGains();
    }
    Record("SetRtpcValue", {std::to_string(id), Number(value), ObjectText(emitter), std::to_string(interpolationMs)},
           ResultName(r));
    return r;
}

float SoundEngine::GetRtpcValue(ParameterId id, const GameObject* emitter) const {
    if (const Emitter* em = FindEmitter(emitter)) {
        auto it = em->parameters.find(id);
        if (it != em->parameters.end()) return it->second.current;
    }
    auto it = globalParameters_.find(id);
    if (it != globalParameters_.end()) return it->second.current;
    return ParameterDefault(id);
}

Result SoundEngine::SetSwitch(SwitchGroupId group, SwitchId value, GameObject* emitter) {
    Result r = Result::Success;
    if (!initialized_) r = Result::NotInitialized;
    else if (!emitter || emitter->IsDestroyRequested() || group == 0) r = Result::InvalidParameter;
    else EmitterOf(*emitter).switches[group] = value;
    Record("SetSwitch", {std::to_string(group), std::to_string(value), ObjectText(emitter)}, ResultName(r));
    return r;
}

SwitchId SoundEngine::GetSwitch(SwitchGroupId group, const GameObject* emitter) const {
    if (const Emitter* em = FindEmitter(emitter)) {
        auto it = em->switches.find(group);
        if (it != em->switches.end()) return it->second;
    }
    auto def = groupDefaults_.find(group);
    return def == groupDefaults_.end() ? 0 : def->second;
}

Result SoundEngine::SetState(StateGroupId group, StateId value) {
    Result r = Result::Success;
    if (!initialized_) r = Result::NotInitialized;
    else if (group == 0) r = Result::InvalidParameter;
    else states_[group] = value;
    Record("SetState", {std::to_string(group), std::to_string(value)}, ResultName(r));
    return r;
}

StateId SoundEngine::GetState(StateGroupId group) const {
    auto it = states_.find(group);
    if (it != states_.end()) return it->second;
    auto def = groupDefaults_.find(group);
    return def == groupDefaults_.end() ? 0 : def->second;
}

// ---- volumes

Result SoundEngine::SetBusVolume(BusId bus, float volume) {
    Result r = Result::Success;
    if (!initialized_) r = Result::NotInitialized;
    else if (!std::isfinite(volume) || volume < 0) r = Result::InvalidParameter;
    else if (!busVolumes_.count(bus)) r = Result::IdNotFound;
    else {
        busVolumes_[bus] = volume;
        RefreshGains();
    }
    Record("SetBusVolume", {std::to_string(bus), Number(volume)}, ResultName(r));
    return r;
}

float SoundEngine::GetBusVolume(BusId bus) const {
    auto it = busVolumes_.find(bus);
    return it == busVolumes_.end() ? 1.0f : it->second;
}

Result SoundEngine::SetOutputBusVolume(GameObject* emitter, GameObject* listener, float volume) {
    Result r = Result::Success;
    if (!initialized_) r = Result::NotInitialized;
    else if (!emitter || !listener || emitter->IsDestroyRequested() || !std::isfinite(volume) || volume < 0)
        r = Result::InvalidParameter;
    else {
        EmitterOf(*emitter).outputVolumes[listener->GetInstanceID()] = volume;
        RefreshGains();
    }
    Record("SetOutputBusVolume", {ObjectText(emitter), ObjectText(listener), Number(volume)}, ResultName(r));
    return r;
}

Result SoundEngine::SetEmitterVolume(GameObject* emitter, float volume) {
    Result r = Result::Success;
    if (!initialized_) r = Result::NotInitialized;
    else if (!emitter || emitter->IsDestroyRequested() || !std::isfinite(volume) || volume < 0)
        r = Result::InvalidParameter;
    else {
        EmitterOf(*emitter).volume = volume;
        RefreshGains();
    }
    Record("SetEmitterVolume", {ObjectText(emitter), Number(volume)}, ResultName(r));
    return r;
}

float SoundEngine::BusGain(BusId bus) const {
    float gain = 1.0f;
    for (int depth = 0; bus != 0 && depth < 64; ++depth) {
        auto v = busVolumes_.find(bus);
        if (v == busVolumes_.end()) break;
        gain *= v->second;
        auto p = busParents_.find(bus);
        bus = p == busParents_.end() ? 0 : p->second;
    }
    return gain;
}

float SoundEngine::InstanceGain(const Instance& instance) const {
    const GameObject* object = instance.emitter.get();
    if (!object) return 0.0f;
    const EventInfo& event = *instance.event;
    float gain = event.volume * instance.fade * BusGain(event.bus);
    if (event.volumeParameter != 0)
        gain *= CurveAt(event.volumeCurve, GetRtpcValue(event.volumeParameter, object));
    auto em = emitters_.find(instance.emitterKey);
    if (em == emitters_.end()) return 0.0f;
    gain *= em->second->volume;
    if (gain == 0.0f) return 0.0f;

    // Its own listeners, else the default ones.
    bool own = false;
    for (const auto& ref : listeners_) {
        const AudioListener* l = ref.get();
        if (l && &l->gameObject() == object) own = true;
    }
    const Vector3 at = object->transform().position();
    float heard = 0.0f;
    for (const auto& ref : listeners_) {
        const AudioListener* l = ref.get();
        if (!l) continue;
        if (own ? &l->gameObject() != object : !l->isDefaultListener) continue;
        float g = 1.0f;
        auto ov = em->second->outputVolumes.find(l->gameObject().GetInstanceID());
        if (ov != em->second->outputVolumes.end()) g *= ov->second;
        if (event.maxDistance > 0) {
            const float d = Vector3::Distance(at, l->transform().position());
            g *= d >= event.maxDistance ? 0.0f : 1.0f - FadeCurveValue(event.attenuationCurve, d / event.maxDistance);
        }
        heard += g;
    }
    return gain * heard;
}

// ---- clips apart from events

BusId SoundEngine::FindBus(std::string_view name) const {
    for (const BusInfo& b : project_.buses)
        if (b.name == name) return b.id;
    return 0;
}

int SoundEngine::PlayClip(std::shared_ptr<const Clip> clip, BusId bus, float volume, bool loop) {
    int handle = 0;
    if (initialized_ && mixer_ && clip && clip->frames() > 0) {
        const float v = std::isfinite(volume) ? std::max(0.0f, volume) : 0.0f;
        const int slot = mixer_->StartVoice(clip, v * BusGain(bus), loop);
        if (slot >= 0) {
            handle = nextClipHandle_++;
            clipVoices_[handle] = ClipVoice{slot, clip, bus, v, loop, false, 0.0, engine_.time().unscaledTime};
            mixer_->Commit();
        }
    }
    Record("PlayClip", {clip ? clip->path : std::string("null"), std::to_string(bus), Number(volume), loop ? "loop" : "once"},
           std::to_string(handle));
    return handle;
}

void SoundEngine::SetClipState(int handle, float volume, bool paused) {
    auto it = clipVoices_.find(handle);
    if (it == clipVoices_.end() || !mixer_) return;
    ClipVoice& c = it->second;
    const float v = std::isfinite(volume) ? std::max(0.0f, volume) : 0.0f;
    if (c.volume == v && c.paused == paused) return;
    c.volume = v;
    c.paused = paused;
    mixer_->SetVoice(c.slot, c.volume * BusGain(c.bus), c.paused);
    mixer_->Commit();
}

void SoundEngine::StopClip(int handle) {
    auto it = clipVoices_.find(handle);
    if (it == clipVoices_.end()) return;
    if (mixer_) {
        mixer_->StopVoice(it->second.slot);
        mixer_->Commit();
    }
    clipVoices_.erase(it);
    Record("StopClip", {std::to_string(handle)}, "");
}

void SoundEngine::RefreshGains() {
    if (!mixer_) return;
    for (auto& [handle, c] : clipVoices_) mixer_->SetVoice(c.slot, c.volume * BusGain(c.bus), c.paused);
    for (auto& [id, instance] : instances_) {
        if (instance->ended) continue;
        instance->gain = InstanceGain(*instance);
        for (const auto& v : instance->voices) mixer_->SetVoice(v.slot, instance->gain * v.volume, instance->paused);
    }
    mixer_->SetMuted(suspended_);
    mixer_->Commit();
}

// ---- processing

void SoundEngine::Suspend() {
    Record("Suspend", {}, "");
    if (!initialized_) return;
    suspended_ = true;
    RefreshGains();
}

void SoundEngine::WakeupFromSuspend() {
    Record("WakeupFromSuspend", {}, "");
    if (!initialized_) return;
    suspended_ = false;
    RefreshGains();
}

// ---- listeners

void SoundEngine::AddListener(AudioListener& listener) {
    for (const auto& ref : listeners_)
        if (ref.get() == &listener) return;
    std::erase_if(listeners_, [](const Ref<AudioListener>& r) { return !r; });
    listeners_.emplace_back(&listener);
    RefreshGains();
}

void SoundEngine::RemoveListener(AudioListener& listener) {
    std::erase_if(listeners_, [&](const Ref<AudioListener>& r) { return !r || r.get() == &listener; });
    RefreshGains();
}

// ---- inspection

std::optional<PlayingInfo> SoundEngine::GetPlayingInfo(PlayingId id) const {
    auto it = instances_.find(id);
    if (it == instances_.end() || it->second->ended) return std::nullopt;
    const Instance& i = *it->second;
    PlayingInfo info;
    info.playingId = i.id;
    info.eventId = i.eventId;
    info.eventName = i.event->name;
    info.bankName = i.bank->data.name;
    info.emitter = i.emitter;
    info.position = i.position;
    info.duration = i.event->loop ? std::numeric_limits<double>::infinity() : i.event->duration;
    info.gain = i.gain;
    info.fade = i.fade;
    info.paused = i.paused;
    info.stopping = i.after == AfterFade::Stop;
    info.voices = static_cast<int>(i.voices.size());
    return info;
}

std::vector<PlayingId> SoundEngine::PlayingIds(GameObject* emitter) const {
    std::vector<PlayingId> out;
    const int key = emitter ? emitter->GetInstanceID() : 0;
    for (const auto& [id, i] : instances_)
        if (!i->ended && (!emitter || i->emitterKey == key)) out.push_back(id);
    return out;
}

}  // namespace engine::audio
