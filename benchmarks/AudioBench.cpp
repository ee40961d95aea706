// The sound mixer's block: 64 voices summed into one block of 512 stereo frames at 48 kHz (about
// 10.7 ms of sound), the work of the output thread. Arg 1 also changes every voice's gain before
// each block (a ramp per voice), as parameter and fade updates do. BM_Post8EventsAFrame: the main
// thread's side, posts and their ends in frames.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/BankBuilder.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/ShortId.h"
#include "engine/audio/SoundEngine.h"
#include "engine/audio/SoundEngineSettings.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"

namespace {

void BM_Mix64VoicesBlock512(benchmark::State& state) {
    constexpr int kVoices = 64;
    constexpr int kFrames = 512;
    const bool ramps = state.range(0) != 0;
    engine::audio::Mixer mixer(48000, 256);
    // One second clips of different lengths, so the voices read from different places.
    std::vector<std::shared_ptr<engine::audio::Clip>> clips;
    for (int c = 0; c < 4; ++c) {
        auto clip = std::make_shared<engine::audio::Clip>();
        clip->sampleRate = 48000;
        const int frames = 48000 + c * 1000;
        clip->samples.resize(static_cast<std::size_t>(frames) * 2);
        for (int i = 0; i < frames * 2; ++i) clip->samples[static_cast<std::size_t>(i)] = std::sin(0.01f * static_cast<float>(i * (c + 1)));
        clips.push_back(clip);
    }
    std::vector<int> slots;
    for (int v = 0; v < kVoices; ++v) slots.push_back(mixer.StartVoice(clips[static_cast<std::size_t>(v % 4)], 0.5f, true));
    mixer.Commit();
    std::vector<float> out(kFrames * 2);
    int block = 0;
    for (auto _ : state) {
        if (ramps) {
            const float gain = (block % 2 == 0) ? 0.25f : 0.5f;
            for (int slot : slots) mixer.SetVoice(slot, gain, false);
            mixer.Commit();
        }
        mixer.Render(out.data(), kFrames);
        benchmark::DoNotOptimize(out.data());
        ++block;
    }
    state.SetItemsProcessed(state.iterations() * kVoices * kFrames);
    state.counters["us_per_block"] = benchmark::Counter(static_cast<double>(state.iterations()) * 1e-6,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Mix64VoicesBlock512)->Arg(0)->Arg(1);

}  // namespace

namespace {

// A frame of a level's sounds: eight short silent events posted on one emitter, then the frame
// (the sound update ends the ones posted 0.05 s before; their instances are used again).
void BM_Post8EventsAFrame(benchmark::State& state) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "sound-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const fs::path dir = pattern;
    auto write = [](const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    };
    write(dir / "src" / "project.json", R"({"buses": [{"name": "Master Audio Bus"}, {"name": "SFX", "parent": "Master Audio Bus"}]})");
    write(dir / "src" / "banks" / "Bench.json", R"({"events": [{"name": "Play_Blip", "bus": "SFX", "duration": 0.05}]})");
    engine::audio::BankBuilder::Build(dir / "src", dir / "assets" / engine::audio::SoundEngineSettings::kDefaultBankFolder);
    {
        engine::LogCapture quiet;
        engine::EngineConfig config;
        config.assetsDir = (dir / "assets").string();
        engine::HeadlessEngine e(config);
        auto& sound = engine::audio::SoundEngine::Current();
        engine::audio::SoundEngineSettings settings;
        settings.output = "none";
        sound.Initialize(settings, nullptr);
        sound.LoadBank("Bench");
        auto& emitter = engine::GameObject::Create("Emitter");
        const auto blip = engine::audio::ShortId::Compute("Play_Blip");
        for (auto _ : state) {
            for (int i = 0; i < 8; ++i) benchmark::DoNotOptimize(sound.PostEvent(blip, &emitter));
            e.step(1);
        }
        state.SetItemsProcessed(state.iterations() * 8);
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_Post8EventsAFrame);

}  // namespace
