#pragma once
// A decoded sound clip: interleaved stereo 32-bit float samples at the mixer's rate.
//
// Clips are decoded with libsndfile (WAV, Ogg Vorbis, FLAC and the other formats it reads) and
// converted to stereo at the wanted rate with SDL's audio stream: a mono clip plays on both
// sides, a clip of more channels is mixed down.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine::audio {

struct Clip {
    std::string path;            // the file it was decoded from
    int sampleRate = 0;          // of `samples` (the mixer's rate)
    int sourceRate = 0;          // of the file
    int sourceChannels = 0;      // of the file
    std::vector<float> samples;  // left, right, left, right...

    std::size_t frames() const { return samples.size() / 2; }
    double seconds() const { return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0; }
};

struct ClipInfo {
    int sampleRate = 0;
    int channels = 0;
    long long frames = 0;
    double seconds() const { return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0.0; }
};

class ClipDecoder {
public:
    // Decodes the file and converts it to stereo at `sampleRate`. Null, with `error` telling what
    // is wrong and naming the file, when the file cannot be read or decoded. The file is read
    // whole through FileRead: a pipe, a device, a directory or a file over 512 MiB is refused.
    static std::shared_ptr<const Clip> Decode(const std::filesystem::path& file, int sampleRate, std::string& error);
    // The file's rate, channels and length without decoding it; false (with `error`) when it is
    // not a sound file libsndfile reads.
    static bool ReadInfo(const std::filesystem::path& file, ClipInfo& info, std::string& error);
    // A clip made from mono samples at `sourceRate` (generated sounds), resampled linearly to
    // stereo at `sampleRate`; `path` names it in records.
    static std::shared_ptr<const Clip> FromMono(const std::vector<float>& mono, int sourceRate, int sampleRate,
                                                std::string path);
};

}  // namespace engine::audio
