/*
 * Carries the mixer's stereo blocks to an SDL audio device or into a caller's buffer. For the
 * device, Start opens it and launches a thread that renders blocks and queues them, napping while
 * enough sound is waiting; Stop joins that thread before closing the device, so the device handle
 * and mixer pointer stay fixed while the thread uses them. The recorder has no thread: it keeps
 * the mixer between Start and Stop and renders on the calling thread.
 */
#include "engine/audio/AudioOutput.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine::audio {

std::string AudioCall::ToString() const {
    std::string text = name + "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i) text += ", ";
        text += args[i];
    }
    text += ")";
    if (!result.empty()) text += " -> " + result;
    return text;
}

// ---- SDL device

bool SdlAudioOutput::SystemDeviceLikely() {
    namespace fs = std::filesystem;
    // A variable set to an empty string counts as unset.
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    if (set("SDL_AUDIODRIVER") || set("PULSE_SERVER")) return true;
    // With `ec` the existence checks answer false for a path they cannot examine instead of
    // throwing.
    std::error_code ec;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        const fs::path dir(runtime);
        if (fs::exists(dir / "pulse" / "native", ec) || fs::exists(dir / "pipewire-0", ec)) return true;
    }
    if (fs::is_directory("/dev/snd", ec))
        for (const auto& entry : fs::directory_iterator("/dev/snd", ec)) {
            const std::string name = entry.path().filename().string();
            // ALSA ends playback nodes in 'p' and capture nodes in 'c': "pcmC0D0p" matches,
            // "pcmC0D0c" does not.
            if (name.rfind("pcmC", 0) == 0 && !name.empty() && name.back() == 'p') return true;
        }
    return false;
}

SdlAudioOutput::SdlAudioOutput(std::string driver) : driver_(std::move(driver)) {}

SdlAudioOutput::~SdlAudioOutput() { Stop(); }

bool SdlAudioOutput::Start(Mixer& mixer, const OutputFormat& wanted, std::string& error) {
    // Ends an earlier run first: assigning to `thread_` while it is still joinable would terminate
    // the program.
    Stop();
    // The driver is chosen when the audio subsystem starts: name it through the hint for that
    // moment only, so the user's own SDL_AUDIODRIVER stays in force for window runs.
    if (!driver_.empty()) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver_.c_str(), SDL_HINT_OVERRIDE);
    const int started = SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (!driver_.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (started != 0) {
        error = std::string("cannot start the audio system: ") + SDL_GetError();
        return false;
    }
    // From here on SDL is owed a matching quit, which Stop gives, so the failure paths below go
    // through it.
    subsystem_ = true;
    // When the audio subsystem was already up, the init call only adds a reference and the hint
    // has no effect, so the driver in use has to be compared with the one asked for.
    const char* current = SDL_GetCurrentAudioDriver();
    if (!driver_.empty() && (!current || driver_ != current)) {
        error = "the audio system already runs on the \"" + std::string(current ? current : "") +
                "\" driver, not \"" + driver_ + "\"";
        Stop();
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = wanted.sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = static_cast<Uint16>(std::clamp(wanted.blockFrames, 64, 8192));
    want.callback = nullptr;  // fed by SDL_QueueAudio from the mixer thread
    SDL_AudioSpec have{};
    // Only the rate may come back different; SDL converts sample format and channels itself, so
    // Run can keep queueing stereo floats.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        error = std::string("cannot open the audio device: ") + SDL_GetError();
        Stop();
        return false;
    }
    format_.sampleRate = have.freq;
    format_.blockFrames = wanted.blockFrames > 0 ? wanted.blockFrames : 512;
    mixer_ = &mixer;
    // Set before the thread exists, since Run tests it at once and would return if it were still
    // false.
    running_ = true;
    SDL_PauseAudioDevice(device_, 0);
    thread_ = std::thread([this] { Run(); });
    return true;
}

void SdlAudioOutput::Run() {
    // Two floats per frame: 512 frames make 1024 floats, 4096 bytes, and a queue target of 12288
    // bytes.
    std::vector<float> block(static_cast<std::size_t>(format_.blockFrames) * 2);
    const auto bytes = static_cast<Uint32>(block.size() * sizeof(float));
    const Uint32 queuedTarget = bytes * 3;  // about three blocks ahead of the device
    // A quarter of a block's playing time, at least 500 microseconds: 512 frames at 48000 Hz last
    // 10666, so the nap is 2666.
    const auto nap = std::chrono::microseconds(
        std::max<long long>(500, static_cast<long long>(format_.blockFrames) * 1000000 / format_.sampleRate / 4));
    while (running_.load(std::memory_order_acquire)) {
        if (SDL_GetQueuedAudioSize(device_) < queuedTarget) {
            mixer_->Render(block.data(), format_.blockFrames);
            SDL_QueueAudio(device_, block.data(), bytes);
            blocks_.fetch_add(1, std::memory_order_relaxed);
        } else {
            std::this_thread::sleep_for(nap);
        }
    }
}

// Each step checks its own state, so a second call, or one after a Start that failed halfway,
// undoes only what was done.
void SdlAudioOutput::Stop() {
    running_ = false;
    if (thread_.joinable()) thread_.join();
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    if (subsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
    }
    mixer_ = nullptr;
}

// ---- recorder

bool RecordingAudioOutput::Start(Mixer& mixer, const OutputFormat& wanted, std::string& error) {
    mixer_ = &mixer;
    format_ = wanted;
    // A block size of 0 would keep the loop in Render from advancing.
    if (format_.blockFrames <= 0) format_.blockFrames = 512;
    return true;
}

std::vector<AudioCall> RecordingAudioOutput::Calls(std::string_view name) const {
    std::vector<AudioCall> out;
    for (const auto& c : calls_)
        if (c.name == name) out.push_back(c);
    return out;
}

std::vector<std::string> RecordingAudioOutput::Texts() const {
    std::vector<std::string> out;
    out.reserve(calls_.size());
    for (const auto& c : calls_) out.push_back(c.ToString());
    return out;
}

std::vector<float> RecordingAudioOutput::Render(int frames) {
    std::vector<float> out;
    if (!mixer_ || frames <= 0) return out;
    out.resize(static_cast<std::size_t>(frames) * 2);
    int done = 0;
    while (done < frames) {
        // The last block may be shorter: 1200 frames in blocks of 512 render as 512, 512 and 176.
        const int n = std::min(format_.blockFrames, frames - done);
        mixer_->Render(out.data() + static_cast<std::ptrdiff_t>(done) * 2, n);
        done += n;
    }
    return out;
}

}  // namespace engine::audio
