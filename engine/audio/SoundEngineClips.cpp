// The sound engine's clips played apart from events (AudioSource): their mixer voices and buses.
#include "engine/audio/SoundEngine.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SoundEnginePrivate.h"
#include "engine/scene/Engine.h"

namespace engine::audio {

// ---- clips apart from events

BusId SoundEngine::FindBus(std::string_view name) const {
    for (const BusInfo& b : project_.buses)
        if (b.name == name) return b.id;
    return 0;
}

int SoundEngine::PlayClip(std::shared_ptr<const Clip> clip, BusId bus, float volume, bool loop) {
    int handle = 0;
    if (initialized_ && mixer_ && clip && clip->frames() > 0) {
        // A NaN or infinite volume becomes 0, and a negative one is raised to 0.
        const float v = std::isfinite(volume) ? std::max(0.0f, volume) : 0.0f;
        const int slot = mixer_->StartVoice(clip, v * BusGain(bus), loop);
        if (slot >= 0) {
            handle = nextClipHandle_++;
            // The stored volume is v without the bus gain, so RefreshGains can multiply it by a
            // new bus gain later: 0.5 on a bus at 0.8 starts at 0.4, yet 0.5 is kept.
            clipVoices_[handle] = ClipVoice{slot, clip, bus, v, loop, false, 0.0, engine_.time().unscaledTime};
            mixer_->Commit();
        }
    }
    if (recording()) Record("PlayClip", {clip ? clip->path : std::string("null"), std::to_string(bus), Number(volume), loop ? "loop" : "once"},
           std::to_string(handle));
    // Stays 0 when no voice was started.
    return handle;
}

void SoundEngine::SetClipState(int handle, float volume, bool paused) {
    auto it = clipVoices_.find(handle);
    if (it == clipVoices_.end() || !mixer_) return;
    ClipVoice& c = it->second;
    const float v = std::isfinite(volume) ? std::max(0.0f, volume) : 0.0f;
    // An unchanged volume and pause state sends nothing to the mixer, so repeated calls with the
    // same values are cheap.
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
    // The entry goes together with its voice; left in place, RefreshGains would go on setting a
    // slot this clip no longer owns.
    clipVoices_.erase(it);
    if (recording()) Record("StopClip", {std::to_string(handle)}, "");
}

}  // namespace engine::audio
