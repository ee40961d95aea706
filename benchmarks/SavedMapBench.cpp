// The saved level map at 200 000 rows (about 4 MB of text): read from the settings store (in
// memory), then one mark, which writes the whole map back.
#include <benchmark/benchmark.h>

#include <string>

#include "Codes/Modules/LinkingSystem/LevelStatus.h"
#include "engine/storage/SettingsStore.h"

namespace {

using Codes::Modules::LinkingSystem::LevelStatus;

void BM_LevelMap200kLoadAndMark(benchmark::State& state) {
    std::string text = "{";
    for (int i = 0; i < 200000; ++i) {
        const std::string id = std::to_string(20000 + i);
        text += (i ? ",\"" : "\"") + id + "\":{\"levelIndex\":" + id +
                ",\"isCleared\":false,\"isStarted\":true,\"lastPlayed\":\"2026-12-30T14:05:09+08:00\"}";
    }
    text += "}";
    engine::SettingsStore::CloseCurrent();  // a store in memory only
    for (auto _ : state) {
        engine::SettingsStore::Current().SetString("LevelStatusMap", text);
        LevelStatus::ResetForTests();
        benchmark::DoNotOptimize(LevelStatus::IsLevelStarted(20001));
        LevelStatus::MarkLevelCleared(20001);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()) * 2);
    LevelStatus::ResetForTests();
    engine::SettingsStore::Current().DeleteAll();
}
BENCHMARK(BM_LevelMap200kLoadAndMark)->Unit(benchmark::kMillisecond);

}  // namespace
