/*
 * Plays one clip through the sound engine while keeping its own clock, so `isPlaying` and `time`
 * work even when no engine runs. Play restarts the clock and asks the engine for a voice; Update
 * pushes volume and pause state to that voice and ends or wraps the clock; Stop, disabling and
 * destruction give the voice back.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/SoundEngine.h"
#include "engine/audio/StandInCue.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

audio::SoundEngine* RunningSoundEngine() {
    audio::SoundEngine* sound = audio::SoundEngine::CurrentOrNull();
    return sound && sound->IsInitialized() && sound->sampleRate() > 0 ? sound : nullptr;
}

}  // namespace

void AudioSource::Play() {
    if (!clip) {
        StopVoice();
        playing_ = false;
        return;
    }
    StopVoice();
    playing_ = true;
    time_ = 0.0f;
    ++playCount_;
    audio::SoundEngine* sound = RunningSoundEngine();
    if (!sound) return;
    std::shared_ptr<const audio::Clip> samples = clip->samples;
    if (!samples) {
        if (standInFor_ != clip || !standIn_ || standIn_->sampleRate != sound->sampleRate()) {
            const auto mono = audio::StandInCue::Samples(clip->name, audio::StandInCue::Kind::Cue,
                                                         clip->length > 0.0f ? clip->length : audio::StandInCue::kMaxCueSeconds);
            standIn_ = audio::ClipDecoder::FromMono(mono, audio::StandInCue::kSampleRate, sound->sampleRate(),
                                                    "stand-in:" + clip->name);
            standInFor_ = clip;
        }
        samples = standIn_;
    }
    voice_ = sound->PlayClip(samples, sound->FindBus(outputBus), volume, loop);
    // Sent at once, so a source started at time scale 0 does not sound until the next Update.
    if (voice_) sound->SetClipState(voice_, volume, Time::timeScale() == 0.0f);
}

void AudioSource::StopVoice() {
    if (!voice_) return;
    if (audio::SoundEngine* sound = audio::SoundEngine::CurrentOrNull()) sound->StopClip(voice_);
    voice_ = 0;
}

void AudioSource::Stop() {
    StopVoice();
    playing_ = false;
    time_ = 0.0f;
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { StopVoice(); }

void AudioSource::Update() {
    if (voice_) {
        audio::SoundEngine* sound = audio::SoundEngine::CurrentOrNull();
        // The voice may have ended on its own; only the handle is dropped then, and the clock
        // below still decides `isPlaying`.
        if (sound && sound->IsClipPlaying(voice_)) sound->SetClipState(voice_, volume, Time::timeScale() == 0.0f);
        else voice_ = 0;
    }
    if (!playing_ || !clip) return;
    time_ += Time::deltaTime();
    if (time_ + Time::kTolerance >= clip->length) {
        // A loop keeps its overshoot: at length 0.5, a time of 1.2 becomes 0.2. A length of 0
        // would make the subtraction endless, so such a clip ends instead.
        if (loop && clip->length > 0.0f) {
            while (time_ >= clip->length) time_ -= clip->length;
        } else {
            playing_ = false;
            time_ = 0.0f;
            StopVoice();
        }
    }
}

}  // namespace engine
