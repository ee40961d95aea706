/*
 * Keeps a list of panel callbacks and, once a frame, turns what they give into quads and text on
 * the screen buffer. Add stores a panel under a new id that Remove takes later. Draw gets its
 * items through Collect, which drops dead panels and then calls the rest in the order they were
 * added, so later panels paint over earlier ones.
 */
#include "engine/frame/DebugSurface.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/scene/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/DrawContext.h"
#include "engine/render/RenderState.h"
#include "engine/render/RenderTexture.h"
#include "engine/text/Font.h"
#include "engine/text/GlyphDrawing.h"
#include "engine/text/TextLayout.h"

namespace engine {

namespace {

// Ids only count up, so a removed panel's id is not handed out again from the same state.
struct SurfaceState {
    std::vector<std::pair<int, DebugSurface::Panel>> panels;
    int nextId = 1;
};

// With no current engine the panels go to a process-wide fallback. Each state counts its ids from
// 1, so an id means something only in the state that gave it.
SurfaceState& Surface() {
    if (Engine* engine = Engine::CurrentOrNull()) return engine->ModuleState<SurfaceState>();
    static SurfaceState fallback;
    return fallback;
}

const FontAsset* SurfaceFont() {
    static const std::shared_ptr<FontAsset> font = []() -> std::shared_ptr<FontAsset> {
        try {
            return FontAsset::Default();
        } catch (const std::exception& e) {
            Log::Warning(std::string("Debug surface: no font, texts are not shown: ") + e.what());
            return nullptr;
        }
    }();
    return font.get();
}

}  // namespace

int DebugSurface::Add(Panel panel) {
    auto& s = Surface();
    int id = s.nextId++;
    s.panels.emplace_back(id, std::move(panel));
    return id;
}

// An id that is not in the list removes nothing.
void DebugSurface::Remove(int id) {
    auto& panels = Surface().panels;
    panels.erase(std::remove_if(panels.begin(), panels.end(), [id](const auto& p) { return p.first == id; }), panels.end());
}

size_t DebugSurface::panelCount() { return Surface().panels.size(); }

std::vector<DebugSurfaceItem> DebugSurface::Collect() {
    auto& panels = Surface().panels;
    panels.erase(std::remove_if(panels.begin(), panels.end(), [](const auto& p) { return p.second.dead(); }), panels.end());
    std::vector<DebugSurfaceItem> items;
    // Calling through the live vector would break the loop if a panel's Add made it reallocate. A
    // panel added during the loop is first called by the next Collect.
    auto snapshot = panels;  // a panel may add or remove panels
    for (auto& [id, panel] : snapshot) panel(items);
    return items;
}

void DebugSurface::Draw(RenderTexture& screen) {
    if (Surface().panels.empty()) return;
    std::vector<DebugSurfaceItem> items = Collect();
    // Panels may exist and still give no items, so this is checked again after collecting.
    if (items.empty()) return;
    const float w = static_cast<float>(screen.width()), h = static_cast<float>(screen.height());
    Matrix4x4 pixelsToClip = Matrix4x4::Translate({-1.0f, -1.0f, 0.0f}) * Matrix4x4::Scale({2.0f / w, 2.0f / h, 1.0f});
    DrawContext context(&screen, pixelsToClip, Rect(0, 0, w, h));
    const FontAsset* font = SurfaceFont();
    std::vector<GlyphQuad> quads;
    // The flip gives the bottom edge: with h = 600, an item at y 10 and 20 high starts at 600 - 10
    // - 20 = 570.
    for (const auto& item : items) {
        // Items are laid out from the top; the screen buffer's rows run from the bottom.
        const float x = item.rect.x, y = h - item.rect.y - item.rect.height;
        if (item.text.empty()) {
            context.DrawQuad({Vector3(x, y, 0), Vector3(x, y + item.rect.height, 0),
                              Vector3(x + item.rect.width, y + item.rect.height, 0), Vector3(x + item.rect.width, y, 0)},
                             {0, 0}, {1, 1}, item.color, Matrix4x4::identity(), DrawState{});
            continue;
        }
        // Without a font the texts are skipped, while rectangles are still drawn.
        if (!font) continue;
        ShapedText shaped;
        shaped.Shape(item.text, false, *font, nullptr);
        TextLayoutSettings settings;
        settings.fontSize = item.fontSize;
        settings.wordWrap = false;
        Vector2 size = MeasureText(shaped, settings, 0.0f);
        // A text 60 wide centred in a rectangle of 100 starts 20 in; one wider than its rectangle
        // sticks out equally on both sides.
        float tx = item.centered ? x + (item.rect.width - size.x) * 0.5f : x + 4.0f;
        float ty = y + (item.rect.height - size.y) * 0.5f;
        settings.rect = Rect(tx, ty, size.x + 1.0f, size.y);
        TextInfo info;
        LayoutText(shaped, settings, info);
        // The vector is shared by the texts of one frame; clearing it keeps its memory for the
        // next one.
        quads.clear();
        BuildGlyphQuads(info, 1.0f, item.color, quads);
        DrawGlyphQuads(context, quads, Color::white(), Matrix4x4::identity());
    }
}

}  // namespace engine
