#include "engine/frame/CameraView.h"

#include <deque>
#include <utility>
#include <vector>

#include "engine/frame/RenderOrder.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraDepthNormals.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasRender.h"

namespace engine::frame {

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
    for (const RenderEntry& entry : own.entries) {
        // Each renderer draws with the stencil state of its material.
        context.SetStencil(entry.renderer ? StencilTest::Of(entry.renderer->sharedMaterial().get()) : StencilTest{});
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
