#include "engine/audio/AudioSource.h"

#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
bool warned = false;
}

void AudioSource::Play() {
    if (!clip) {
        playing_ = false;
        return;
    }
    if (!warned) {
        warned = true;
        Log::Warning("AudioSource: clips are not mixed into the sound output yet (\"" + clip->name + "\" plays silently)");
    }
    playing_ = true;
    time_ = 0.0f;
    ++playCount_;
}

void AudioSource::Stop() {
    playing_ = false;
    time_ = 0.0f;
}

void AudioSource::Update() {
    if (!playing_ || !clip) return;
    time_ += Time::deltaTime();
    if (time_ + Time::kTolerance >= clip->length) {
        if (loop && clip->length > 0.0f) {
            while (time_ >= clip->length) time_ -= clip->length;
        } else {
            playing_ = false;
            time_ = 0.0f;
        }
    }
}

}  // namespace engine
