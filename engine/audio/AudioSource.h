#pragma once
// AudioSource: a component that plays one clip at a volume, apart from the sound engine's events
// (a pickable item's pick-up and put-back clips). It keeps what it plays: `clip`, `volume`,
// `isPlaying()` (true from Play until Stop, or until the clip's length of scaled time has passed;
// a looping source plays until stopped), `time()`.
//
// Its clips are not mixed into the sound output yet: the first Play of the run says so once at
// Warning level. Everything else (state, timing, the play count) behaves as it will.
#include <memory>
#include <string>

#include "engine/resources/Resources.h"
#include "engine/scene/Component.h"

namespace engine {

// A sound clip by name and length (seconds).
class AudioClip : public Asset {
public:
    AudioClip() = default;
    AudioClip(std::string clipName, float length) : length(length) { name = std::move(clipName); }
    float length = 0.0f;
};

class AudioSource : public Component {
public:
    ENGINE_TYPE_NAME(AudioSource)

    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;
    bool loop = false;

    // Starts `clip` from its beginning (again, when it plays). Without a clip nothing plays.
    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    // Seconds played of the current clip.
    float time() const { return time_; }
    // How many times Play started a clip (tests and diagnostics).
    int playCount() const { return playCount_; }

    void Update() override;

private:
    bool playing_ = false;
    float time_ = 0.0f;
    int playCount_ = 0;
};

}  // namespace engine
