// Cost of rich-text layout: 1000 characters of tagged text in a UI text, wrapped in its
// rectangle.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/scene/Screen.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/text/RichTextMarkup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIText.h"

namespace {

// About 1000 characters (tags not counted) of styled text: colour, bold, italic, size and link
// tags every few words, a line break now and then.
std::string TaggedText(char variant) {
    const char* words[] = {"Adam", "wakes", "up", "late", "again", "and", "the", "coffee", "is", "cold"};
    std::string out;
    int visible = 0;
    for (int i = 0; visible < 1000; ++i) {
        std::string w = words[i % 10];
        switch (i % 7) {
            case 0: w = "<color=#FF8800>" + w + "</color>"; break;
            case 2: w = "<b>" + w + "</b>"; break;
            case 3: w = "<i>" + w + "</i>"; break;
            case 4: w = "<size=120%>" + w + "</size>"; break;
            case 5: w = "<link=w" + std::to_string(i) + ">" + w + "</link>"; break;
            default: break;
        }
        out += w;
        visible += static_cast<int>(engine::StripRichText(w).size()) + 1;
        out += (i % 23 == 22) ? "\n" : " ";
    }
    out += variant;
    return out;
}

struct TextBench {
    engine::HeadlessEngine e;
    engine::UIText* text = nullptr;
    TextBench() {
        engine::Screen::SetResolution(800, 600, false);
        auto& canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas").AddComponent<engine::Canvas>();
        auto& go = engine::GameObject::CreateWith<engine::RectTransform>("Text", &canvas.transform());
        static_cast<engine::RectTransform&>(go.transform()).SetSizeDelta({600, 2000});
        text = &go.AddComponent<engine::UIText>();
        text->SetFontSize(24);
    }
};

// A new text each iteration: markup parsed, shaped with HarfBuzz, laid out.
void BM_RichTextLayout1000Chars(benchmark::State& state) {
    TextBench b;
    const std::string texts[2] = {TaggedText('a'), TaggedText('b')};
    b.text->SetText(texts[1]);
    benchmark::DoNotOptimize(b.text->textInfo().characterCount);
    int i = 0;
    for (auto _ : state) {
        b.text->SetText(texts[i++ & 1]);
        benchmark::DoNotOptimize(b.text->textInfo().lineCount);
    }
    state.SetItemsProcessed(state.iterations() * b.text->textInfo().characterCount);
}
BENCHMARK(BM_RichTextLayout1000Chars)->Unit(benchmark::kMicrosecond);

// The same text laid out again in a rectangle of another width (shaping is kept).
void BM_RichTextRelayout1000Chars(benchmark::State& state) {
    TextBench b;
    b.text->SetText(TaggedText('a'));
    auto& rt = static_cast<engine::RectTransform&>(b.text->transform());
    int i = 0;
    for (auto _ : state) {
        rt.SetSizeDelta({(i++ & 1) ? 600.0f : 590.0f, 2000.0f});
        benchmark::DoNotOptimize(b.text->textInfo().lineCount);
    }
    state.SetItemsProcessed(state.iterations() * b.text->textInfo().characterCount);
}
BENCHMARK(BM_RichTextRelayout1000Chars)->Unit(benchmark::kMicrosecond);

// Glyph quads of the laid-out text (images cached after the first call).
void BM_RichTextQuads1000Chars(benchmark::State& state) {
    TextBench b;
    b.text->SetText(TaggedText('a'));
    float ppu[2] = {1.0f, 1.0001f};
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(b.text->GetGlyphQuads(ppu[i++ & 1]).size());
    state.SetItemsProcessed(state.iterations() * b.text->textInfo().characterCount);
}
BENCHMARK(BM_RichTextQuads1000Chars)->Unit(benchmark::kMicrosecond);

}  // namespace
