#pragma once
// Where the sound engine's mix goes.
//
//   SdlAudioOutput       a mixer thread renders blocks and queues them on an SDL2 audio device:
//                        the system's driver in a window run, SDL's "dummy" driver headless
//                        (the dummy device consumes the sound in real time and plays nothing).
//   RecordingAudioOutput for tests: keeps every call made to the sound engine, with its
//                        arguments, result and the game time, and renders the real mixer into a
//                        buffer on demand (no thread, no device).
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/audio/Mixer.h"

namespace engine::audio {

struct OutputFormat {
    int sampleRate = 48000;
    int blockFrames = 512;  // frames mixed per block
};

// One call made to the sound engine, or one callback it delivered.
struct AudioCall {
    enum class Kind { Call, Callback };
    Kind kind = Kind::Call;
    int frame = 0;         // Time::frameCount() at the call
    double time = 0;       // unscaled game time (seconds) at the call
    std::string name;      // "PostEvent", "LoadBank"... or "EndOfEvent", "Marker"
    std::vector<std::string> args;
    std::string result;    // what the call returned ("Success", a playing id...), empty for callbacks

    // "PostEvent(2731948227, [SFX Listener]) -> 1"
    std::string ToString() const;
};

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual std::string_view Name() const = 0;
    // Starts rendering `mixer`; false, with the reason in `error`, when the output cannot start.
    // The format is the one asked for, unless the device gave another rate (format() tells).
    virtual bool Start(Mixer& mixer, const OutputFormat& wanted, std::string& error) = 0;
    // Stops rendering; the mixer is not touched afterwards.
    virtual void Stop() = 0;
    // The rate the mixer must render at; valid once started.
    virtual OutputFormat format() const = 0;
    // Whether Record should be called: building a call's text costs, so only recorders ask.
    virtual bool WantsCalls() const { return false; }
    virtual void Record(AudioCall call) {}
};

class SdlAudioOutput final : public AudioOutput {
public:
    // `driver`: an SDL audio driver name ("dummy"...), empty for the system's default.
    explicit SdlAudioOutput(std::string driver = {});
    ~SdlAudioOutput() override;

    std::string_view Name() const override { return driver_.empty() ? std::string_view("sdl") : std::string_view(driver_); }
    // Whether the system's driver can be expected to find a device: a driver named by
    // SDL_AUDIODRIVER, a sound server's socket (PULSE_SERVER, PulseAudio's or PipeWire's in
    // XDG_RUNTIME_DIR) or a sound card's playback device under /dev/snd. When none is there the
    // system driver would only fail (and print its own noise), so the engine takes the dummy one.
    static bool SystemDeviceLikely();
    bool Start(Mixer& mixer, const OutputFormat& wanted, std::string& error) override;
    void Stop() override;
    OutputFormat format() const override { return format_; }
    // Blocks rendered so far (by the mixer thread).
    std::uint64_t blocksRendered() const { return blocks_.load(); }

private:
    void Run();

    std::string driver_;
    OutputFormat format_;
    Mixer* mixer_ = nullptr;
    std::uint32_t device_ = 0;
    bool subsystem_ = false;
    std::atomic<bool> running_{false};
    std::atomic<std::uint64_t> blocks_{0};
    std::thread thread_;
};

class RecordingAudioOutput final : public AudioOutput {
public:
    std::string_view Name() const override { return "record"; }
    bool Start(Mixer& mixer, const OutputFormat& wanted, std::string& error) override;
    void Stop() override { mixer_ = nullptr; }
    OutputFormat format() const override { return format_; }
    bool WantsCalls() const override { return true; }
    void Record(AudioCall call) override { calls_.push_back(std::move(call)); }

    const std::vector<AudioCall>& calls() const { return calls_; }
    // The calls (and callbacks) of that name, in order.
    std::vector<AudioCall> Calls(std::string_view name) const;
    // Every record as text, in order.
    std::vector<std::string> Texts() const;
    void ClearCalls() { calls_.clear(); }

    // Renders `frames` stereo frames from the mixer, in blocks of the format's size; empty when
    // not started.
    std::vector<float> Render(int frames);

private:
    Mixer* mixer_ = nullptr;
    OutputFormat format_;
    std::vector<AudioCall> calls_;
};

}  // namespace engine::audio
