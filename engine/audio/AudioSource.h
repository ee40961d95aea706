#pragma once
// AudioSource: a component that plays one clip at a volume, apart from the sound engine's events
// (a pickable item's pick-up and put-back clips). It keeps what it plays: `clip`, `volume`,
// `loop`, `isPlaying()` (true from Play until Stop, or until the clip's length of scaled time has
// passed; a looping source plays until stopped), `time()`.
//
// Its clip is mixed into the sound engine's output on the bus named `outputBus` (the master bus
// when the project has no such bus) at `volume` times the bus chain: a clip with decoded samples
// plays them; a clip without (only a name and a length, as no recording exists yet) plays the
// generated stand-in cue of its name (StandInCue.h), at most as long as the clip. While the game
// is paused (time scale 0) the voice pauses and resumes with the game; volume changes apply in
// the next update; Stop, disabling and destruction end the voice. Without a running sound engine
// the source keeps its state and timing silently.
#include <memory>
#include <string>

#include "engine/audio/Clip.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Component.h"

namespace engine {

// A sound clip by name and length (seconds), with its decoded samples when it has any.
class AudioClip : public Asset {
public:
    AudioClip() = default;
    AudioClip(std::string clipName, float length) : length(length) { name = std::move(clipName); }
    float length = 0.0f;
    // Decoded samples (stereo at the mixer's rate); null: the stand-in cue of the name plays.
    std::shared_ptr<const audio::Clip> samples;
};

class AudioSource : public Component {
public:
    ENGINE_TYPE_NAME(AudioSource)

    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;
    bool loop = false;
    std::string outputBus = "SFX";

    // Starts `clip` from its beginning (again, when it plays). Without a clip nothing plays.
    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    // Seconds played of the current clip.
    float time() const { return time_; }
    // How many times Play started a clip (tests and diagnostics).
    int playCount() const { return playCount_; }
    // The sound engine's handle of the voice (0 when nothing is mixed).
    int voiceHandle() const { return voice_; }

    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StopVoice();

    bool playing_ = false;
    float time_ = 0.0f;
    int playCount_ = 0;
    int voice_ = 0;
    // The stand-in made for the current clip without samples, and the rate it was made at.
    std::shared_ptr<const audio::Clip> standIn_;
    std::shared_ptr<AudioClip> standInFor_;
};

}  // namespace engine
