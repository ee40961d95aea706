/*
 * Synthesises a short sound from a name. Samples hashes the name and uses different parts of the
 * hash for pitch, timbre and decay, then fills a float buffer with either an eight-note loop or a
 * one- or two-note cue. Both draw on NoteHz for pitch and Wave for tone. EncodeWav packs such a
 * buffer into WAV bytes, and Wav chains the two. Nothing depends on a clock or random source, so
 * equal arguments give equal samples.
 */
#include "engine/audio/StandInCue.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/ShortId.h"

namespace engine::audio {

namespace {

constexpr double kPi = 3.14159265358979323846;
// A major pentatonic scale, in semitones over the root.
constexpr int kScale[] = {0, 2, 4, 7, 9};

// Five steps make an octave. Step 7 over 220 Hz is octave 1 plus 4 semitones, about 554 Hz. The
// step must not be negative, or the table index would be too; callers here pass 0 to 12.
double NoteHz(int step, double rootHz) {
    const int octave = step / 5;
    const int degree = kScale[step % 5];
    return rootHz * std::pow(2.0, octave + degree / 12.0);
}

// One period-normalised wave at phase p (0..1).
double Wave(int timbre, double p) {
    // Callers pass phases that run far beyond 1, so each shape has to repeat with period 1.
    switch (timbre) {
        case 0: return std::sin(2 * kPi * p);
        case 1: return 1.0 - 4.0 * std::fabs(p - std::floor(p + 0.5));  // triangle
        case 2: return std::tanh(3.0 * std::sin(2 * kPi * p)) * 0.8;    // soft square
        default: return std::sin(2 * kPi * p) * 0.7 + std::sin(4 * kPi * p) * 0.3;  // plucked: two partials
    }
}

}  // namespace

std::vector<float> StandInCue::Samples(const std::string& name, Kind kind, double eventSeconds) {
    const std::uint32_t h = ShortId::Compute(name);
    std::vector<float> out;
    if (kind == Kind::MusicLoop) {
        const int frames = static_cast<int>(kLoopSeconds * kSampleRate);
        out.assign(frames, 0.0f);
        // The root lies 0 to 6 semitones above 110 Hz.
        const double root = 110.0 * std::pow(2.0, (h % 7) / 12.0);
        const int notes = 8;
        // 88200 frames divide evenly into eight notes of 11025, half a second each, so no tail is
        // left unfilled.
        const int noteFrames = frames / notes;
        const int timbre = static_cast<int>((h >> 3) % 2);  // sine or triangle: soft
        for (int n = 0; n < notes; ++n) {
            // Reads three bits at shifts 4, 6, 8, 10, 12 and 14, so the last two notes repeat the
            // first two.
            const int step = static_cast<int>((h >> (4 + 2 * (n % 6))) % 8);
            const double hz = NoteHz(step + 5, root);
            for (int i = 0; i < noteFrames; ++i) {
                const double t = static_cast<double>(i) / kSampleRate;
                const double u = static_cast<double>(i) / noteFrames;
                // Each note rises and falls to silence, so the loop's joins are quiet.
                const double envelope = std::sin(kPi * u);
                // The phase restarts at every note, which goes unheard because the envelope is 0
                // there.
                const double phase = hz * t;
                out[n * noteFrames + i] = static_cast<float>(kLoopPeak * envelope * Wave(timbre, phase));
            }
        }
        return out;
    }
    // An event of 2.5 s gives 0.6 s of sound, and one of 0 s gives 0.08 s.
    const double seconds = std::clamp(eventSeconds, kMinCueSeconds, kMaxCueSeconds);
    const int frames = static_cast<int>(seconds * kSampleRate);
    out.assign(frames, 0.0f);
    double root = 220.0;
    if (kind == Kind::VoiceCue) root = 330.0;
    if (kind == Kind::UiCue) root = 660.0;
    const int step = static_cast<int>(h % 10);
    const double hz1 = NoteHz(step, root);
    // The second note is one to three scale steps above the first.
    const double hz2 = NoteHz(step + 1 + static_cast<int>((h >> 8) % 3), root);
    const bool twoNotes = ((h >> 12) & 1u) != 0 && kind != Kind::UiCue;
    const int timbre = kind == Kind::UiCue ? 0 : static_cast<int>((h >> 16) % 4);
    const double decay = 3.0 + static_cast<double>((h >> 20) % 5);  // per second
    double phase = 0.0;
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double u = static_cast<double>(i) / frames;
        double hz = twoNotes && u >= 0.5 ? hz2 : hz1;
        if (kind == Kind::VoiceCue) hz *= 1.0 + 0.06 * std::sin(2 * kPi * 5.0 * t) + 0.1 * u;  // vibrato and glide
        // The phase is summed sample by sample because hz can change during the cue; hz * t would
        // jump at each change.
        phase += hz / kSampleRate;
        // Ramps of 5 ms at the start and 10 ms at the end avoid clicks, and even the shortest cue
        // has room for both.
        const double attack = std::min(1.0, t / 0.005);
        const double release = std::min(1.0, (frames - i) / (0.01 * kSampleRate));
        const double envelope = attack * release * std::exp(-decay * t);
        out[i] = static_cast<float>(kCuePeak * envelope * Wave(timbre, phase));
    }
    return out;
}

std::vector<std::uint8_t> StandInCue::EncodeWav(const std::vector<float>& samples, int sampleRate) {
    // The file's size is known: a 44-byte header and two bytes a sample, written in place.
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> b(44 + static_cast<size_t>(dataBytes));
    size_t at = 0;
    // Writes the lowest byte first, as WAV requires, whatever the host's byte order.
    auto u32 = [&b, &at](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at++] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    auto u16 = [&b, &at](std::uint16_t v) {
        b[at++] = static_cast<std::uint8_t>(v);
        b[at++] = static_cast<std::uint8_t>(v >> 8);
    };
    auto tag = [&b, &at](const char* t) {
        for (int i = 0; i < 4; ++i) b[at++] = static_cast<std::uint8_t>(t[i]);
    };
    tag("RIFF");
    // The RIFF size leaves out its own 8-byte tag and size field, hence 36 rather than 44. For
    // 1764 samples dataBytes is 3528 and this is 3564.
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<std::uint32_t>(sampleRate));
    // Bytes per second: at 22050 Hz, mono with two bytes a sample, 44100.
    u32(static_cast<std::uint32_t>(sampleRate * 2));
    u16(2);
    u16(16);
    tag("data");
    u32(dataBytes);
    for (float s : samples) {
        // Clamped before scaling, since a larger value would wrap around in 16 bits. 0.5 becomes
        // 16384 and -1 becomes -32767.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }
    return b;
}

std::vector<std::uint8_t> StandInCue::Wav(const std::string& name, Kind kind, double eventSeconds) {
    return EncodeWav(Samples(name, kind, eventSeconds), kSampleRate);
}

}  // namespace engine::audio
