/*
 * Turns small JSON and sample descriptions into a running sound engine whose output a test can
 * inspect. A test writes banks and clips below src_, BuildBanks compiles them into the bank folder
 * below assets_, and StartEngine points a headless engine at assets_. StartSound does both and
 * then initializes the sound engine with a recorder, reachable through rec_. Sources must
 * therefore be written before the build. Each test gets its own temporary folder, which TearDown
 * removes after the engine.
 */
#pragma once
// Shared by the sound tests: a temporary folder of sound sources built into banks, generated WAV
// clips, and a headless engine whose sound engine renders into a RecordingAudioOutput.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioComponents.h"
#include "engine/audio/BankBuilder.h"
#include "engine/audio/ShortId.h"
#include "engine/audio/SoundEngine.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"

namespace audio_test {

namespace fs = std::filesystem;

// The largest absolute sample in [from, to) of interleaved samples.
inline float Peak(const std::vector<float>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    float peak = 0;
    // Clamping the end to the size lets the default mean "to the last sample". An empty range
    // gives 0.
    for (std::size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::fabs(s[i]));
    return peak;
}

inline void WriteText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    // Truncating means a second write replaces the file, and binary mode keeps the bytes exactly
    // as given.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// A 32-bit float WAV file of interleaved samples.
inline void WriteWav(const fs::path& file, int rate, int channels, const std::vector<float>& samples) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    // Copies the value's bytes as they lie in memory, which on a little-endian machine is the
    // order WAV fields use.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * sizeof(float));
    out.write("RIFF", 4);
    // The RIFF size counts everything after its own 8 bytes: 4 for "WAVE", 8 + 16 for the format
    // chunk and 8 for the data header make 36, plus the samples.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(3);  // IEEE float
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    // Bytes per second, at 4 bytes a sample: 48000 Hz in stereo gives 48000 * 2 * 4 = 384000.
    u32(static_cast<std::uint32_t>(rate * channels * 4));
    // Bytes per frame across all channels, 8 for stereo.
    u16(static_cast<std::uint16_t>(channels * 4));
    u16(32);
    out.write("data", 4);
    u32(dataBytes);
    out.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
}

inline std::vector<float> Constant(int frames, int channels, float value) {
    return std::vector<float>(static_cast<std::size_t>(frames * channels), value);
}

// One channel, starting at phase zero. At 48000 Hz a 1000 Hz tone takes 48 samples a cycle, so
// sample 12 is its first peak.
inline std::vector<float> Sine(int frames, int rate, float frequency, float amplitude) {
    std::vector<float> s(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i)
        s[static_cast<std::size_t>(i)] = amplitude * std::sin(2.0f * 3.14159265f * frequency * static_cast<float>(i) / rate);
    return s;
}

// The project most tests use: buses, two parameters, a switch group and a state group.
inline const char* kProject = R"({
  "buses": [
    {"name": "Master Audio Bus"},
    {"name": "Music", "parent": "Master Audio Bus"},
    {"name": "SFX", "parent": "Master Audio Bus", "volume": 1.0},
    {"name": "Steps", "parent": "SFX"}
  ],
  "parameters": [
    {"name": "Loudness", "min": 0, "max": 100, "default": 100},
    {"name": "Distance", "min": 0, "max": 20, "default": 0}
  ],
  "switchGroups": [{"name": "Surface", "switches": ["Wood", "Stone"], "default": "Wood"}],
  "stateGroups": [{"name": "Scene", "states": ["Day", "Night"]}]
})";

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "sound-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so pattern holds the real folder name
        // afterwards. The unique name keeps tests running in parallel apart.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        src_ = dir_ / "src";
        assets_ = dir_ / "assets";
        // Banks go where the default settings look for them, so tests need not set a bank folder.
        out_ = assets_ / engine::audio::SoundEngineSettings::kDefaultBankFolder;
        WriteText(src_ / "project.json", kProject);
    }
    void TearDown() override {
        // The engine goes first, so that nothing still uses the files when the folder is deleted.
        headless_.reset();
        // With an error code, remove_all reports a failed cleanup here instead of throwing out of
        // TearDown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Replaces the project SetUp wrote, so it has to come before BuildBanks or StartSound.
    void Project(const std::string& text) { WriteText(src_ / "project.json", text); }
    void Bank(const std::string& name, const std::string& text) { WriteText(src_ / "banks" / (name + ".json"), text); }
    void Clip(const std::string& path, int rate, int channels, const std::vector<float>& samples) {
        WriteWav(src_ / "clips" / path, rate, channels, samples);
    }
    engine::audio::BuiltSoundData BuildBanks() { return engine::audio::BankBuilder::Build(src_, out_); }

    engine::HeadlessEngine& StartEngine() {
        engine::EngineConfig config;
        config.assetsDir = assets_.string();
        headless_ = std::make_unique<engine::HeadlessEngine>(config);
        return *headless_;
    }
    // Builds the banks, starts an engine and its sound engine on a recorder.
    engine::audio::SoundEngine& StartSound(int sampleRate = 48000) {
        BuildBanks();
        StartEngine();
        auto& sound = engine::audio::SoundEngine::Current();
        engine::audio::SoundEngineSettings settings;
        settings.sampleRate = sampleRate;
        // The recorder's ownership moves to the sound engine, so the pointer fetched back on the
        // next line is only borrowed.
        sound.Initialize(settings, std::make_unique<engine::audio::RecordingAudioOutput>());
        rec_ = sound.recorder();
        return sound;
    }
    // An object with a listener of its own, so what it plays is heard at full volume.
    engine::GameObject& Emitter(const std::string& name = "Emitter") {
        auto& go = engine::GameObject::Create(name);
        go.AddComponent<engine::audio::AudioListener>().isDefaultListener = false;
        return go;
    }
    // Needs StartEngine or StartSound first, as headless_ is empty until then.
    void Step(int frames = 1) { headless_->step(frames); }

    static engine::audio::EventId Id(const std::string& name) { return engine::audio::ShortId::Compute(name); }

    fs::path dir_, src_, assets_, out_;
    std::unique_ptr<engine::HeadlessEngine> headless_;
    // Null until StartSound has run; StartEngine alone does not set it. It must not be used once
    // the sound engine has let go of its output.
    engine::audio::RecordingAudioOutput* rec_ = nullptr;
};

}  // namespace audio_test
