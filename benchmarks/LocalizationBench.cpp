// Cost of localisation: a translation with a parameter (what a countdown label asks every frame),
// and a language change that re-applies 200 live texts on a canvas.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/scene/Application.h"
#include "engine/scene/Screen.h"
#include "engine/localization/Localization.h"
#include "engine/localization/Localize.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIText.h"

namespace {

// 300 terms (about the size of the game's sources) in two languages.
std::string Source() {
    std::string terms;
    for (int i = 0; i < 300; ++i) {
        std::string n = std::to_string(i);
        // The comma goes in front of every term but the first, so the array has none left over at
        // its end and stays valid JSON.
        if (i) terms += ",";
        terms += "{\"term\": \"Label/Term" + n + "\", \"texts\": {\"en\": \"Start in {[SECONDS]} (" + n +
                 ")\", \"zh-CN\": \"{[SECONDS]}\u79d2 (" + n + ")\"}}";
    }
    // The raw string needs the delimiter j because the text itself holds `)"`, in
    // "Chinese(Simplified)". A plain R"( literal would end right there.
    return R"j({"format": "moments-localization", "version": 1,
               "languages": [{"name": "English", "code": "en"}, {"name": "Chinese(Simplified)", "code": "zh-CN"}],
               "terms": [)j" + terms + "]}";
}

struct LocalizationBench {
    engine::HeadlessEngine e;
    LocalizationBench() {
        engine::Application::SimulateSystemLanguage(engine::SystemLanguage::English);
        engine::Localization::ClearSources();
        // The sources are cleared first, so the 300 terms parsed here are the ones in use. The
        // parameter is set once and fills {[SECONDS]} in whichever term is asked for.
        engine::Localization::AddSource(engine::LanguageSource::Parse(Source(), "bench.json"));
        engine::Localization::SetGlobalParameter("SECONDS", "9");
    }
    ~LocalizationBench() { engine::Application::ClearSimulatedSystemLanguage(); }
};

void BM_LocalizationTranslateWithParameter(benchmark::State& state) {
    LocalizationBench b;
    std::string out;
    int i = 0;
    for (auto _ : state) {
        // Term299 is asked for first and then the two alternate, so no lookup repeats the one
        // before it. `out` lives outside the loop, which lets its storage be reused.
        engine::Localization::TryGetTranslation((i++ & 1) ? "Label/Term150" : "Label/Term299", out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_LocalizationTranslateWithParameter);

void BM_LocalizationSwitchLanguage200Texts(benchmark::State& state) {
    LocalizationBench b;
    engine::Screen::SetResolution(800, 600, false);
    auto& canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas").AddComponent<engine::Canvas>();
    // The texts take terms 0 to 199 of the 300, so each has a different one and all of them exist
    // in the source.
    for (int i = 0; i < 200; ++i) {
        auto& go = engine::GameObject::CreateWith<engine::RectTransform>("Text", &canvas.transform());
        go.AddComponent<engine::UIText>();
        go.AddComponent<engine::Localize>().SetTerm("Label/Term" + std::to_string(i));
    }
    int i = 0;
    // The bench starts in English and pass 0 picks Chinese, so every pass is a real change.
    // Starting with "English" would make the first one set the language already in use. The names
    // must match the "name" entries in Source().
    for (auto _ : state) engine::Localization::SetCurrentLanguage((i++ & 1) ? "English" : "Chinese(Simplified)");
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_LocalizationSwitchLanguage200Texts)->Unit(benchmark::kMicrosecond);

}  // namespace
