// The sound engine's lifetime and its output device: start-up, shutdown, the record of calls, suspension.
#include "engine/audio/SoundEngine.h"

#include <memory>

#include "engine/audio/SoundEnginePrivate.h"
#include "engine/core/Log.h"
#include "engine/resources/StreamingAssets.h"
#include "engine/scene/Engine.h"

namespace engine::audio {

namespace fs = std::filesystem;

namespace {

// Held in the engine's module state, so each Engine has its own sound engine; the pointer stays
// null until Current() is first called.
struct SoundModule {
    std::shared_ptr<SoundEngine> engine;
};

}  // namespace

// ---- lifetime

SoundEngine& SoundEngine::Current() {
    Engine& engine = Engine::Current();
    auto& module = engine.ModuleState<SoundModule>();
    if (!module.engine) module.engine = std::make_shared<SoundEngine>(engine);
    return *module.engine;
}

// Does not make a sound engine: null when no engine runs, and also when Current() has not been
// called yet.
SoundEngine* SoundEngine::CurrentOrNull() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->ModuleState<SoundModule>().engine.get() : nullptr;
}

SoundEngine::SoundEngine(Engine& engine) : engine_(engine) {
    // Both hooks capture this, so their ids are kept for the destructor to remove.
    hooks_.push_back(engine_.AddHook(FramePhase::AfterLateUpdate, [this] { Update(); }, 500));
    hooks_.push_back(engine_.AddHook(
        FramePhase::AfterFrame,
        [this] {
            // Loads complete before callbacks go out, so an end callback queued by code that runs
            // on a load's completion is still delivered this frame.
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
    // A second call returns before it looks at its arguments; an output handed in with it is
    // destroyed unused.
    if (initialized_) return Result::Success;
    SoundEngineSettings settings = given;
    const std::string why = settings.Check();
    if (!why.empty()) {
        Log::Error("Sound engine settings: " + why + "; the defaults are used");
        // One bad value discards all the given settings, the bank folder and output kind included,
        // not just the faulty one.
        settings = SoundEngineSettings{};
    }
    bankFolder_ = (StreamingAssets::Path() / settings.bankFolder).string();
    // Taken before the output is filled in below. An output made by the caller that will not start
    // is not replaced by the dummy one.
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
    // A setting that names none of the kinds above leaves output null: the mixer exists and clips
    // decode at its rate, but nothing renders it and no warning is logged.
    if (output) {
        // Copied, because the output may be moved or destroyed before the warning below names it.
        const std::string name(output->Name());
        std::string error;
        OutputFormat wanted{settings.sampleRate, settings.blockFrames};
        if (output->Start(*mixer_, wanted, error)) {
            output_ = std::move(output);
            // The device may give another rate: clips are decoded at the rate it plays.
            if (output_->format().sampleRate != mixer_->sampleRate()) {
                // The output renders from the mixer it was started with, so it must stop before
                // that mixer is replaced. Asked for 48000 and given 44100, the mixer is made again
                // at 44100 and the output started anew with that rate.
                output_->Stop();
                mixer_ = std::make_unique<Mixer>(output_->format().sampleRate, settings.maxVoices);
                OutputFormat got{output_->format().sampleRate, settings.blockFrames};
                if (!output_->Start(*mixer_, got, error)) output_.reset();
            }
        }
        // The name test keeps a dummy output that already failed from being tried a second time.
        if (!output_ && chosenHere && settings.output == "auto" && name != "dummy") {
            // The system's device would not start: mix to the dummy one, so the game runs as it
            // does without a sound card.
            Log::Info("No sound device to play on (" + error + "): the sound is mixed to SDL's silent dummy output");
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
    // Set even without an output: events then run on game time, unheard.
    initialized_ = true;
    suspended_ = false;
    spareInstances_.reserve(kMaxInstances);
    // Replaces the 0 of a new engine, or the time left from a run before Terminate, which does not
    // reset it.
    lastUpdateTime_ = engine_.time().unscaledTime;
    const bool project = LoadProject();
    // BankNotFound stands for each way the project can fail to load: missing, unreadable or
    // malformed.
    const Result result = project ? Result::Success : Result::BankNotFound;
    // Recorded last, since it needs output_, and with the mixer's real rate rather than the one
    // asked for.
    Record("Initialize", {settings.output, std::to_string(sampleRate()), bankFolder_}, ResultName(result));
    return result;
}

void SoundEngine::Terminate() {
    if (!initialized_) return;
    // Must come first: the record goes to the output, which is closed below.
    Record("Terminate", {}, "");
    // Cleared without EndInstance, so no end callbacks are queued. Instances refer to their bank,
    // so they go before banks_.
    instances_.clear();
    if (mixer_)
        for (auto& [handle, c] : clipVoices_) mixer_->StopVoice(c.slot);
    clipVoices_.clear();
    callbacks_.clear();
    // Moved to a local first: a completion handler may ask for another load, which would otherwise
    // change the vector being walked. Such a load stays queued and gets NotInitialized at the next
    // AfterFrame.
    auto loads = std::move(asyncLoads_);
    asyncLoads_.clear();
    for (auto& load : loads) load.request.Complete(Result::NotInitialized);
    banks_.clear();
    prepared_.clear();  // waits for their threads
    clipCache_.clear();
    // Objects outlive the sound engine's run, so each living one must drop the listener that leads
    // back here.
    for (auto& [key, emitter] : emitters_)
        if (GameObject* object = emitter->object.get()) object->RemoveDestroyListener(emitter->destroyListener);
    emitters_.clear();
    globalParameters_.clear();
    states_.clear();
    // parameters_ holds pointers into project_, so neither may be kept without the other.
    project_ = {};
    busVolumes_.clear();
    busParents_.clear();
    parameters_.clear();
    groupDefaults_.clear();
    // The output's thread renders the mixer, so it is stopped before the mixer is destroyed.
    if (output_) output_->Stop();
    output_.reset();
    mixer_.reset();
    // Initialize may be called again from here. The playing id and clip handle counters keep
    // counting, so old ids do not match new sounds, and listeners_ stays registered.
    initialized_ = false;
    suspended_ = false;
}

RecordingAudioOutput* SoundEngine::recorder() const { return dynamic_cast<RecordingAudioOutput*>(output_.get()); }

// ---- record

std::string SoundEngine::ObjectText(const GameObject* object) {
    return object ? "[" + object->name() + "]" : "global";
}

void SoundEngine::Record(std::string name, std::vector<std::string> args, std::string result, AudioCall::Kind kind) const {
    // The arguments are already built when this test runs; callers that want to spare that cost
    // ask recording() themselves first.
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

// ---- processing

void SoundEngine::Suspend() {
    Record("Suspend", {}, "");
    if (!initialized_) return;
    suspended_ = true;
    // Applied at once, so the silence does not wait for the next update.
    RefreshGains();
}

void SoundEngine::WakeupFromSuspend() {
    Record("WakeupFromSuspend", {}, "");
    if (!initialized_) return;
    suspended_ = false;
    RefreshGains();
}

}  // namespace engine::audio
