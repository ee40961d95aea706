#pragma once
// The mixer: sums the playing voices into interleaved stereo float blocks.
//
// The sound engine (main thread) starts, changes and stops voices, then publishes the changes
// with Commit(). An output calls Render() from its own thread; each block picks up the last
// published state under a short lock (a block that finds the lock taken keeps the state it had).
// A voice's gain changes ramp over one block, a stopped voice fades out over one block, so no
// change clicks. Clips are stereo at the mixer's rate (ClipDecoder), so mixing is a sum of
// gain-scaled samples. The master bus ends in a limiter: a block whose sum would pass kCeiling is
// scaled down at once so its peak is kCeiling, and the gain comes back up at a rate of 1 per kRelease seconds
// (in ramps that never take a sample past the ceiling); a mix that stays below it is untouched.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/Clip.h"

namespace engine::audio {

class Mixer {
public:
    // Render splits longer requests into blocks of this many frames.
    static constexpr int kMaxBlockFrames = 8192;
    // The master limiter: the highest sample value the output is given, and how long its gain
    // takes to come back from 0 to 1 (from a smaller cut, that share of it).
    static constexpr float kCeiling = 0.98f;
    static constexpr float kRelease = 0.25f;

    explicit Mixer(int sampleRate = 48000, int maxVoices = 256);
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    int sampleRate() const { return sampleRate_; }
    int maxVoices() const { return static_cast<int>(controls_.size()); }

    // ---- main thread
    // Starts a voice on the clip at `gain`; its slot, or -1 when every slot is in use.
    int StartVoice(std::shared_ptr<const Clip> clip, float gain, bool loop);
    void SetVoice(int slot, float gain, bool paused);
    void StopVoice(int slot);
    // Silence and frozen voices while muted (the sound engine's suspend).
    void SetMuted(bool muted);
    int activeVoices() const;
    // Publishes the changes made since the last commit to the output thread.
    void Commit();

    // ---- output thread
    // Writes `frames` stereo frames (2 * frames floats) to `out`.
    void Render(float* out, int frames);

private:
    struct Control {
        std::uint32_t generation = 0;  // a new start in the slot
        std::shared_ptr<const Clip> clip;
        float gain = 0;
        bool loop = false;
        bool paused = false;
        bool active = false;
    };
    struct Voice {
        std::uint32_t generation = 0;
        std::shared_ptr<const Clip> clip;
        std::size_t frame = 0;
        float gain = 0;
        float target = 0;
        bool loop = false;
        bool paused = false;
        bool playing = false;   // has samples left to play
        bool stopping = false;  // fading out over this block, then silent
    };

    void Apply();
    void Limit(float* out, int frames);

    int sampleRate_;
    float limiterGain_ = 1.0f;  // output thread
    // Main thread's state.
    std::vector<Control> controls_;
    int nextSlot_ = 0;
    int used_ = 0;  // slots [0, used_) have been started at least once
    bool muted_ = false;
    bool changed_ = false;
    // Published state, under the lock.
    std::mutex mutex_;
    std::vector<Control> published_;
    int publishedUsed_ = 0;
    bool publishedMuted_ = false;
    bool fresh_ = false;
    // Output thread's state.
    std::vector<Control> inbox_;
    std::vector<Voice> voices_;
    int voicesUsed_ = 0;
    bool renderMuted_ = false;
    std::vector<float> frameIndex_;  // 0, 0, 1, 1, 2, 2...: each sample's frame in a block
};

}  // namespace engine::audio
