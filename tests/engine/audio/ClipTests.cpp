/*
 * Writes a short sine with libsndfile, decodes it with ClipDecoder and checks rate, channels,
 * length and level, once per file format. A second test covers the error text for a file that does
 * not exist.
 */
#include <gtest/gtest.h>
#include <sndfile.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/Clip.h"

using engine::audio::ClipDecoder;
namespace fs = std::filesystem;

namespace {

struct FormatCase {
    const char* name;
    const char* file;
    int format;
    double tolerance;  // lossy formats come back close, not equal
};

class ClipFormats : public ::testing::TestWithParam<FormatCase> {};

// A 0.5 s mono 441 Hz sine at 44.1 kHz, written with the same library, decodes to stereo at 48 kHz.
TEST_P(ClipFormats, DecodeToStereoAtTheMixerRate) {
    std::string pattern = (fs::temp_directory_path() / "clip-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern holds the real folder name
    // afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path file = fs::path(pattern) / GetParam().file;
    std::vector<float> samples(22050);
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = 0.5f * std::sin(2.0f * 3.14159265f * 441.0f * i / 44100.0f);
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 1;
    info.format = GetParam().format;
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    ASSERT_NE(out, nullptr) << sf_strerror(nullptr);
    sf_writef_float(out, samples.data(), static_cast<sf_count_t>(samples.size()));
    // Closing finishes the file; decoding before this could meet an incomplete one.
    sf_close(out);

    std::string error;
    auto clip = ClipDecoder::Decode(file, 48000, error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->sourceRate, 44100);
    EXPECT_EQ(clip->sourceChannels, 1);
    // 22050 frames at 44.1 kHz last 0.5 s, which is 24000 frames at 48 kHz.
    EXPECT_EQ(clip->frames(), 24000u);
    float peak = 0;
    // Leaves out 1000 frames at either end, where the cut edges of the sine disturb the resampled
    // signal.
    for (std::size_t f = 1000; f < 23000; ++f) {
        // Samples are interleaved, left then right, and a mono source must fill both sides
        // equally.
        EXPECT_EQ(clip->samples[2 * f], clip->samples[2 * f + 1]);
        peak = std::max(peak, std::fabs(clip->samples[2 * f]));
    }
    EXPECT_NEAR(peak, 0.5, GetParam().tolerance);
    fs::remove_all(pattern);
}

INSTANTIATE_TEST_SUITE_P(Formats, ClipFormats,
                         ::testing::Values(FormatCase{"Wav", "a.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 0.01},
                                           FormatCase{"Flac", "a.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 0.01},
                                           FormatCase{"OggVorbis", "a.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 0.05}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ClipDecoder, NamesTheFileItCannotRead) {
    std::string error;
    // Decode reports failure by a null result and puts the reason in error.
    EXPECT_EQ(ClipDecoder::Decode("/nonexistent/x.wav", 48000, error), nullptr);
    EXPECT_EQ(error, "sound clip /nonexistent/x.wav: file not found");
}

}  // namespace
