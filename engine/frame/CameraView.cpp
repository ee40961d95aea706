#include "engine/frame/CameraView.h"

#include <bitset>
#include <deque>
#include <utility>
#include <vector>

#include "engine/frame/RenderOrder.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraDepthNormals.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Material.h"
#include "engine/render/MeshArea.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRender.h"
#include "engine/math/Rect.h"

namespace engine::frame {

namespace {

// True when a mesh renderer's mesh covers no pixel (a panel mask closed to nothing).
bool CoversNothing(const Renderer& renderer) {
    const auto* mesh = dynamic_cast<const MeshRenderer*>(&renderer);
    if (!mesh) return false;
    const auto* filter = mesh->GetComponent<MeshFilter>();
    return !filter || !filter->sharedMesh() || CoversNoArea(*filter->sharedMesh());
}

// The stencil values a camera's view may hold, followed through its entries in order: zero at
// the start, and what each writing renderer may store over them. A renderer whose test passes
// none of them draws nothing at all (colour or stencil), so it is left out.
class StencilValues {
public:
    StencilValues() { values_.set(0); }
    // False when `test` fails everywhere; else takes in what the renderer may write.
    bool Admit(const StencilTest& test, const RenderEntry& entry) {
        if (!test.enabled) return true;
        std::bitset<256> passing;
        for (int v = 0; v < 256; ++v)
            if (values_.test(static_cast<size_t>(v)) && test.Passes(static_cast<uint8_t>(v))) passing.set(static_cast<size_t>(v));
        if (passing.none()) return false;
        if (test.writes() && !(entry.renderer && CoversNothing(*entry.renderer)))
            for (int v = 0; v < 256; ++v)
                if (passing.test(static_cast<size_t>(v))) values_.set(test.Apply(static_cast<uint8_t>(v)));
        return true;
    }
    // What a canvas may write is not followed: from there on any value may be stored.
    void Unknown() { values_.set(); }

private:
    std::bitset<256> values_;
};

}  // namespace

void DrawCameraView(const Camera& camera, DrawContext& context) {
    // The lists are kept between frames; a camera drawn while another one draws (a renderer
    // that renders a camera) takes the next ones.
    struct Lists {
        std::vector<RenderEntry> entries;
        // Masked sprites draw in runs that share one mask set and interaction.
        std::vector<const SpriteMask*> masks, runMasks;
    };
    static std::deque<Lists> lists;  // main thread only
    static size_t depth = 0;
    if (lists.size() <= depth) lists.resize(depth + 1);
    Lists& own = lists[depth];
    struct Nest {
        size_t& depth;
        ~Nest() { --depth; }
    } nest{++depth};
    SpriteMaskInteraction runInteraction = SpriteMaskInteraction::None;
    own.runMasks.clear();
    RenderOrder::VisibleEntries(camera, own.entries);
    // A screen canvas that paints one opaque picture over part of the view (the pause menu's
    // notebook over the level) hides what is drawn before it there: the drawing may leave it out
    // (DrawContext::SetHidden). Every renderer is still drawn, in its place, so the items batch
    // as with nothing hidden and what shows around the picture is the same.
    size_t hiddenBefore = 0;
    Rect hidden;
    for (size_t i = 0; i < own.entries.size(); ++i) {
        const Canvas* canvas = own.entries[i].canvas;
        if (canvas && canvas->rootCanvas()->renderMode() == RenderMode::ScreenSpaceCamera &&
            ui_render::OpaqueArea(context, *canvas, hidden)) {
            hiddenBefore = i;
            break;
        }
    }
    if (hiddenBefore > 0) context.SetHidden(&hidden);
    StencilValues stencil;
    for (size_t index = 0; index < own.entries.size(); ++index) {
        const RenderEntry& entry = own.entries[index];
        if (index == hiddenBefore && hiddenBefore > 0) context.SetHidden(nullptr);
        // Each renderer draws with the stencil state of its material.
        const StencilTest test = entry.renderer ? StencilTest::Of(entry.renderer->sharedMaterial().get()) : StencilTest{};
        if (!entry.renderer) stencil.Unknown();
        else if (!stencil.Admit(test, entry)) continue;
        context.SetStencil(test);
        SpriteMaskInteraction interaction = SpriteMaskInteraction::None;
        const auto* sprite = dynamic_cast<const SpriteRenderer*>(entry.renderer);
        if (sprite) interaction = sprite->maskInteraction();
        if (interaction == SpriteMaskInteraction::None) {
            if (context.masked()) context.EndMasked();
        } else {
            SpriteMask::MasksFor(*sprite, camera, own.masks);
            if (!context.masked() || interaction != runInteraction || own.masks != own.runMasks) {
                runInteraction = interaction;
                own.runMasks.assign(own.masks.begin(), own.masks.end());
                context.BeginMasked(interaction == SpriteMaskInteraction::VisibleInsideMask, own.masks);
            }
        }
        if (entry.renderer && entry.part >= 0) entry.renderer->DrawPart(context, entry.part);
        else if (entry.renderer) entry.renderer->Draw(context);
        else if (entry.canvas) ui_render::DrawCanvas(context, *entry.canvas);
    }
    context.SetStencil(StencilTest{});
    if (context.masked()) context.EndMasked();
}

void DrawCameraDepthNormals(const Camera& camera, CameraDepthNormals& target) {
    static std::vector<RenderEntry> list;  // kept between frames; main thread only
    RenderOrder::VisibleEntries(camera, list);
    for (const RenderEntry& entry : list) {
        const auto* renderer = dynamic_cast<const MeshRenderer*>(entry.renderer);
        if (!renderer) continue;
        const auto* filter = renderer->GetComponent<MeshFilter>();
        if (!filter || !filter->sharedMesh()) continue;
        const auto material = renderer->sharedMaterial();
        if (!material || !material->shader() || material->shader()->blendMode() != BlendMode::Opaque) continue;
        target.DrawMesh(*filter->sharedMesh(), renderer->transform().localToWorldMatrix());
    }
}

}  // namespace engine::frame
