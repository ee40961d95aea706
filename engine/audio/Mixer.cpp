/*
 * Keeps separate copies of the voice state so that the two threads hold the lock only while
 * copying: main-thread calls edit `controls_`, Commit copies it to `published_`, and Render copies
 * that to `inbox_`, from which Apply updates the running voices. No edit is heard until Commit is
 * called. State flows one way: a clip that plays out does not free its slot, so the caller has to
 * call StopVoice for that.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {

namespace {

// out += in * gain over n floats (out and in never overlap: the block and a clip).
void MixConstant(float* __restrict out, const float* __restrict in, int n, float gain) {
    for (int k = 0; k < n; ++k) out[k] += in[k] * gain;
}

// The same with the gain moving by `step` per frame; `index` holds each float's frame index
// (0, 0, 1, 1, 2, 2...), so the loop carries no running sum.
void MixRamp(float* __restrict out, const float* __restrict in, const float* __restrict index, int n, float gain,
             float step) {
    for (int k = 0; k < n; ++k) out[k] += in[k] * (gain + step * index[k]);
}

}  // namespace

Mixer::Mixer(int sampleRate, int maxVoices)
    : sampleRate_(sampleRate > 0 ? sampleRate : 48000),
      controls_(static_cast<std::size_t>(std::max(1, maxVoices))),
      published_(controls_.size()),
      inbox_(controls_.size()),
      voices_(controls_.size()),
      frameIndex_(static_cast<std::size_t>(kMaxBlockFrames) * 2) {
    for (std::size_t i = 0; i < frameIndex_.size(); ++i) frameIndex_[i] = static_cast<float>(i / 2);
}

int Mixer::StartVoice(std::shared_ptr<const Clip> clip, float gain, bool loop) {
    if (!clip) return -1;
    const int n = maxVoices();
    for (int k = 0; k < n; ++k) {
        // The search begins after the slot given out last, so a slot just stopped tends to be
        // reused late, which leaves its voice time to fade. With 4 slots and nextSlot_ at 3 the
        // order is 3, 0, 1, 2.
        const int slot = (nextSlot_ + k) % n;
        Control& c = controls_[static_cast<std::size_t>(slot)];
        if (c.active) continue;
        // The new number marks a restart: Apply compares it, so a stop and a start between two
        // commits still begin the new clip at frame 0.
        ++c.generation;
        c.clip = std::move(clip);
        c.gain = gain;
        c.loop = loop;
        c.paused = false;
        c.active = true;
        nextSlot_ = (slot + 1) % n;
        used_ = std::max(used_, slot + 1);
        changed_ = true;
        return slot;
    }
    return -1;
}

void Mixer::SetVoice(int slot, float gain, bool paused) {
    if (slot < 0 || slot >= maxVoices()) return;
    Control& c = controls_[static_cast<std::size_t>(slot)];
    if (!c.active || (c.gain == gain && c.paused == paused)) return;
    c.gain = gain;
    c.paused = paused;
    changed_ = true;
}

void Mixer::StopVoice(int slot) {
    if (slot < 0 || slot >= maxVoices()) return;
    Control& c = controls_[static_cast<std::size_t>(slot)];
    if (!c.active) return;
    c.active = false;
    c.clip.reset();
    changed_ = true;
}

void Mixer::SetMuted(bool muted) {
    if (muted_ == muted) return;
    muted_ = muted;
    changed_ = true;
}

int Mixer::activeVoices() const {
    int n = 0;
    for (int i = 0; i < used_; ++i) n += controls_[static_cast<std::size_t>(i)].active ? 1 : 0;
    return n;
}

void Mixer::Commit() {
    if (!changed_) return;
    std::lock_guard lock(mutex_);
    // The whole used range is copied, not just the edits, so a published state that Render has not
    // picked up can be overwritten: the newest one is complete by itself.
    for (int i = 0; i < used_; ++i) published_[static_cast<std::size_t>(i)] = controls_[static_cast<std::size_t>(i)];
    publishedUsed_ = used_;
    publishedMuted_ = muted_;
    fresh_ = true;
    changed_ = false;
}

void Mixer::Apply() {
    for (int i = 0; i < voicesUsed_; ++i) {
        const Control& c = inbox_[static_cast<std::size_t>(i)];
        Voice& v = voices_[static_cast<std::size_t>(i)];
        if (c.generation != v.generation) {
            v.generation = c.generation;
            v.clip = c.clip;
            v.frame = 0;
            v.gain = v.target = c.gain;
            v.loop = c.loop;
            v.paused = c.paused;
            // A clip without frames must not count as playing: with `loop` set, Render's inner
            // loop would make no progress and not end. A voice started and stopped within one
            // commit arrives inactive and stays silent.
            v.playing = c.active && v.clip && v.clip->frames() > 0;
            v.stopping = false;
        } else if (!c.active) {
            if (v.playing && !v.stopping) {
                v.stopping = true;
                v.target = 0;
            }
        } else {
            v.target = c.gain;
            v.paused = c.paused;
        }
    }
}

void Mixer::Render(float* out, int frames) {
    if (frames <= 0) return;
    if (frames > kMaxBlockFrames) {  // in blocks the ramps are made for
        for (int done = 0; done < frames; done += kMaxBlockFrames)
            Render(out + static_cast<std::ptrdiff_t>(done) * 2, std::min(kMaxBlockFrames, frames - done));
        return;
    }
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * 2, 0.0f);
    // try_lock keeps the output thread from waiting. If it fails, `fresh_` stays set and a later
    // block picks the state up.
    if (mutex_.try_lock()) {
        const bool fresh = fresh_;
        if (fresh) {
            for (int i = 0; i < publishedUsed_; ++i)
                inbox_[static_cast<std::size_t>(i)] = published_[static_cast<std::size_t>(i)];
            voicesUsed_ = publishedUsed_;
            renderMuted_ = publishedMuted_;
            fresh_ = false;
        }
        mutex_.unlock();
        if (fresh) Apply();
    }
    // Returns before any voice moves, so clips resume where they were; changes published meanwhile
    // have still been applied above.
    if (renderMuted_) return;

    const float invFrames = 1.0f / static_cast<float>(frames);
    for (int i = 0; i < voicesUsed_; ++i) {
        Voice& v = voices_[static_cast<std::size_t>(i)];
        if (!v.playing || v.paused) continue;
        const float* s = v.clip->samples.data();
        const std::size_t length = v.clip->frames();
        float gain = v.gain;
        // The ramp arrives at the target only at the start of the next block: from 1 to 0 over 4
        // frames the gains are 1, 0.75, 0.5 and 0.25.
        const float step = (v.target - v.gain) * invFrames;
        std::size_t frame = v.frame;
        float* o = out;
        const float* index = frameIndex_.data();
        int left = frames;
        while (left > 0) {
            if (frame >= length) {
                if (!v.loop) {
                    v.playing = false;
                    break;
                }
                frame = 0;
            }
            // A run ends with the block or the clip, whichever comes first. With 100 frames to
            // fill and 30 left in a looping clip, it mixes 30, wraps to frame 0 and goes on with
            // the other 70.
            const int run = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(left), length - frame));
            const float* src = s + frame * 2;
            const int n = run * 2;
            if (step == 0.0f) {
                MixConstant(o, src, n, gain);
            } else {
                MixRamp(o, src, index, n, gain, step);
                // `index` starts from 0 again in the next run, so the gain is carried forward to
                // keep the ramp unbroken across a loop point.
                gain += step * static_cast<float>(run);
            }
            o += n;
            frame += static_cast<std::size_t>(run);
            left -= run;
        }
        v.frame = frame;
        v.gain = v.target;
        if (v.stopping) {
            v.playing = false;
            v.stopping = false;
        }
        if (!v.playing) v.clip.reset();
    }
    Limit(out, frames);
}

void Mixer::Limit(float* out, int frames) {
    const int n = frames * 2;
    float peak = 0.0f;
    for (int k = 0; k < n; ++k) peak = std::max(peak, std::fabs(out[k]));
    // A peak of 1.96 gives 0.98 / 1.96 = 0.5.
    const float wanted = peak > kCeiling ? kCeiling / peak : 1.0f;
    float from = limiterGain_;
    float to = wanted;
    if (wanted < from) {
        from = wanted;  // a louder block is held down from its first sample
    } else {
        // Back up towards `wanted` at the release rate (a full return from silence takes kRelease):
        // every gain of the ramp lies at or below `wanted`, so no sample passes the ceiling.
        to = std::min(wanted, from + static_cast<float>(frames) / (kRelease * static_cast<float>(sampleRate_)));
    }
    // The next block continues from this gain. At 48000 Hz a 480-frame block can regain 480 /
    // 12000 = 0.04, so after a cut to 0.5 a quiet block ramps from 0.5 to 0.54.
    limiterGain_ = to;
    if (from == 1.0f && to == 1.0f) return;
    const float step = (to - from) / static_cast<float>(frames);
    for (int f = 0; f < frames; ++f) {
        const float g = from + step * static_cast<float>(f);
        out[2 * f] *= g;
        out[2 * f + 1] *= g;
    }
}

}  // namespace engine::audio
