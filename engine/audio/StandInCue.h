#pragma once
// Stand-in sounds for events that have no recorded clip yet, so a player hears when an event
// fires and the mix can be checked end to end. Everything is derived from the event's name
// (its short id seeds the choices), so two events sound different and a build always makes the
// same bytes:
//   - a cue: one or two notes of a pentatonic scale (pitch from the name; the Voice bus sits
//     higher and glides, the UI bus is short and bright), a timbre from the name (sine,
//     triangle, soft square, plucked), a quick attack and a decay; as long as the event up to
//     kMaxCueSeconds (at least kMinCueSeconds);
//   - a musical event (a music-type row of the sound table, the Music bus, or a looping event):
//     a quiet loop of kLoopSeconds, a slow arpeggio of soft notes whose ends meet, so it repeats
//     without a click.
// The result is a mono 16-bit WAV file at kSampleRate.
#include <cstdint>
#include <string>
#include <vector>

namespace engine::audio {

struct StandInCue {
    static constexpr int kSampleRate = 22050;
    static constexpr double kMinCueSeconds = 0.08;
    static constexpr double kMaxCueSeconds = 0.6;
    static constexpr double kLoopSeconds = 4.0;
    static constexpr float kCuePeak = 0.5f;
    static constexpr float kLoopPeak = 0.12f;

    enum class Kind { Cue, VoiceCue, UiCue, MusicLoop };

    // The samples (-1..1) of the stand-in for `name`.
    static std::vector<float> Samples(const std::string& name, Kind kind, double eventSeconds);
    // The same as a WAV file.
    static std::vector<std::uint8_t> Wav(const std::string& name, Kind kind, double eventSeconds);
    static std::vector<std::uint8_t> EncodeWav(const std::vector<float>& samples, int sampleRate);
};

}  // namespace engine::audio
