// The saved level map at 200 000 rows (about 21 MB of text in the stored form): read from the
// settings store (in memory), and one mark, which writes the whole map back.
#include <benchmark/benchmark.h>

#include <string>

#include "Codes/Modules/LinkingSystem/LevelStatus.h"
#include "engine/storage/SettingsStore.h"

namespace {

using Codes::Modules::LinkingSystem::LevelStatus;

std::string LevelMapText(int rows) {
    std::string text = "{";
    for (int i = 0; i < rows; ++i) {
        const std::string id = std::to_string(20000 + i);
        text += (i ? ",\"" : "\"") + id + "\":{\"levelIndex\":" + id +
                ",\"isCleared\":false,\"isStarted\":true,\"lastPlayed\":\"2026-12-30T14:05:09+08:00\"}";
    }
    return text + "}";
}

// Loading alone (the first query of a run), and loading with one mark, which writes it back.
void BM_LevelMap200k(benchmark::State& state) {
    const std::string text = LevelMapText(200000);
    const bool mark = state.range(0) != 0;
    engine::SettingsStore::CloseCurrent();  // a store in memory only
    for (auto _ : state) {
        state.PauseTiming();
        engine::SettingsStore::Current().SetString("LevelStatusMap", text);
        LevelStatus::ResetForTests();
        state.ResumeTiming();
        benchmark::DoNotOptimize(LevelStatus::IsLevelStarted(20001));
        if (mark) LevelStatus::MarkLevelCleared(20001);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()) * (mark ? 2 : 1));
    LevelStatus::ResetForTests();
    engine::SettingsStore::Current().DeleteAll();
}
BENCHMARK(BM_LevelMap200k)->Arg(0)->Arg(1)->ArgNames({"mark"})->Unit(benchmark::kMillisecond);

}  // namespace
