/*
 * Finds the names of what lies under a screen point and draws them in a box beside it. The switch
 * and the pointer live in the shared render state, which the frame's renderer reads after the
 * other drawing to decide whether to call Draw. Draw asks NamesAt for the list, measures the text,
 * places the box inside the screen and lays the glyphs over it.
 */
#include "engine/frame/DebugOverlay.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/frame/RenderOrder.h"
#include "engine/render/RenderState.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Font.h"
#include "engine/text/GlyphDrawing.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

constexpr float kFontSize = 14.0f;  // points; one point is one screen pixel here

// The overlay's font: the engine's default (an error is logged once when it is not installed).
const FontAsset* OverlayFont() {
    // Initialised on the first call only: a failed load stays null and is not tried again, and
    // Draw then shows the box without text.
    static const std::shared_ptr<FontAsset> font = []() -> std::shared_ptr<FontAsset> {
        try {
            return FontAsset::Default();
        } catch (const std::exception& e) {
            Log::Warning(std::string("Debug overlay: no font, names are not shown: ") + e.what());
            return nullptr;
        }
    }();
    return font.get();
}

// Keeps the first place a name was found, which preserves the topmost-first order. Names are
// compared, not objects, so two objects with one name share a line.
void AddUnique(std::vector<std::string>& names, const std::string& name) {
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

}  // namespace

bool DebugOverlay::enabled() { return render_detail::State().debugOverlay; }
void DebugOverlay::SetEnabled(bool on) { render_detail::State().debugOverlay = on; }
void DebugOverlay::SetPointer(const Vector2& p) { render_detail::State().debugPointer = p; }

std::vector<std::string> DebugOverlay::NamesAt(const Vector2& point) {
    std::vector<std::string> names;
    // Overlay canvases lie on top: their graphics first, the last drawn first.
    std::vector<Graphic*> graphics = FindObjectsOfType<Graphic>(false);
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        Graphic* g = *it;
        Canvas* canvas = g->canvas();
        if (!canvas || !g->enabled()) continue;
        if (g->ContainsScreenPoint(point, canvas->eventCamera())) AddUnique(names, g->gameObject().name());
    }
    auto cameras = Camera::allCameras();
    // Cameras of greater depth draw later and so lie on top; they are asked first.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth() > b->depth(); });
    for (Camera* camera : cameras) {
        // A camera with a target texture does not draw to the screen the pointer is on.
        if (camera->targetTexture()) continue;
        Ray ray = camera->ScreenPointToRay(Vector3(point.x, point.y, 0.0f));
        auto entries = RenderOrder::VisibleEntries(*camera);
        // Entries come back to front, so walking them in reverse meets the topmost first.
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            // Canvas entries have no renderer to take bounds from; graphics are handled by the
            // loop above.
            if (!it->renderer) continue;
            Bounds b = it->renderer->bounds();
            // The box's plane facing the camera, crossed by the pointer's ray.
            Vector3 dir = ray.direction;
            // Distance to the plane z = b.center.z: from z -10 with direction z 1 to a centre at 0
            // it is 10. A ray almost parallel to that plane would divide by nearly zero, so its
            // origin is tested instead.
            float along = std::fabs(dir.z) > 1e-6f ? (b.center.z - ray.origin.z) / dir.z : 0.0f;
            Vector3 at = ray.GetPoint(along);
            if (at.x >= b.min().x && at.x <= b.max().x && at.y >= b.min().y && at.y <= b.max().y)
                AddUnique(names, it->renderer->gameObject().name());
        }
    }
    return names;
}

void DebugOverlay::Draw(RenderTexture& screen, const Vector2& point) {
    if (point.x < 0.0f || point.y < 0.0f) return;
    std::vector<std::string> names = NamesAt(point);
    if (names.empty()) names.push_back("(nothing)");
    const FontAsset* font = OverlayFont();
    float w = static_cast<float>(screen.width()), h = static_cast<float>(screen.height());
    // Scales first, then shifts, taking 0..w to -1..1: in a screen 800 wide, x = 400 becomes 1 - 1
    // = 0.
    Matrix4x4 pixelsToClip = Matrix4x4::Translate({-1.0f, -1.0f, 0.0f}) * Matrix4x4::Scale({2.0f / w, 2.0f / h, 1.0f});
    DrawContext context(&screen, pixelsToClip, Rect(0, 0, w, h));
    // One line a name, laid out by the text module in pixels.
    std::string text;
    for (const auto& n : names) text += (text.empty() ? "" : "\n") + n;
    ShapedText shaped;
    TextLayoutSettings settings;
    settings.fontSize = kFontSize;
    settings.wordWrap = false;
    // Stands in for the measured size when there is no font: three names give a height of 3 * 16.8
    // = 50.4.
    Vector2 size(120.0f, kFontSize * 1.2f * static_cast<float>(names.size()));
    if (font) {
        shaped.Shape(text, false, *font, nullptr);
        size = MeasureText(shaped, settings, 0.0f);
    }
    float boxW = size.x + 12.0f, boxH = size.y + 8.0f;
    float x = point.x + 16.0f, y = point.y - 16.0f - boxH;
    // A box that would cross the right edge goes to the pointer's left: with w = 800, point.x =
    // 700 and boxW = 132, 716 + 132 is too far, so x = 700 - 16 - 132 = 552. Likewise, a box that
    // would drop below the bottom moves above the pointer.
    if (x + boxW > w) x = std::max(0.0f, point.x - 16.0f - boxW);
    if (y < 0.0f) y = std::min(h - boxH, point.y + 16.0f);
    context.DrawQuad({Vector3(x, y, 0), Vector3(x, y + boxH, 0), Vector3(x + boxW, y + boxH, 0), Vector3(x + boxW, y, 0)},
                     {0, 0}, {1, 1}, Color(0.05f, 0.05f, 0.08f, 0.8f), Matrix4x4::identity(), DrawState{});
    if (!font) return;
    // The offsets are half of the 12 and 8 pixels added to the box, which centres the text in it.
    settings.rect = Rect(x + 6.0f, y + 4.0f, size.x + 1.0f, size.y);
    TextInfo info;
    LayoutText(shaped, settings, info);
    std::vector<GlyphQuad> quads;
    BuildGlyphQuads(info, 1.0f, Color::white(), quads);
    DrawGlyphQuads(context, quads, Color::white(), Matrix4x4::identity());
}

}  // namespace engine
