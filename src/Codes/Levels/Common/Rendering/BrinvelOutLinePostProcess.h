#pragma once
// The outline post-process step: after a camera drew, its colour image goes through the
// outline material into a temporary texture of the same size (no depth buffer) and back. The
// pass asks for the camera's normals (with the depth), so the renderer fills the camera's
// depth and normals before it runs and the material reads them (engine/render/CameraDepthNormals.h).
// With no solid geometry in them there is no edge to draw: the pass leaves the image as the
// camera drew it and makes no copies (a flat 2D scene pays only the depth-and-normals fill).
// BrinvelOutLinePostProcessData holds the material; BrinvelOutLineRendererFeature (in the
// render pipeline's renderer) sets the pass up and queues it for every camera, every frame.
//
// The project's outline material (BrinvelOutLineMaterial, shader "Brinvel/OutLine") draws ink
// where the solid geometry's depth or normals jump between neighbouring pixels (a silhouette
// against what lies behind, a crease between two faces) and leaves every other pixel as the
// camera drew it, so a flat face, the sprites and the canvases keep their colours:
//   "_OutlineColor"    the ink (its alpha mixes it over the image),
//   "_DepthThreshold"  the bend of the eye depth across a pixel (its second difference
//                      along a row or a column, world units) that counts as an edge; a flat
//                      face, however steep, has none,
//   "_NormalThreshold" the cosine below which two neighbours' normals make an edge.
// A pixel is inked when geometry lies on one side of it only along a row or a column, or when
// the depth bends or the normal turns there, so an edge is about two pixels wide. The game's pipeline carries the feature with this material
// (BrinvelOutLineRendererFeature::ConfigurePipeline, run by the start-up).
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/resources/Resources.h"

class BrinvelOutLinePostProcessData : public engine::Asset {
public:
    // The outline material; it reads the camera image as its main texture.
    std::shared_ptr<engine::Material> mat;
};

// A new material of the project's outline shader, with the shader's defaults.
std::shared_ptr<engine::Material> BrinvelOutLineMaterial();

class BrinvelOutLinePostProcessPass : public engine::ScriptableRenderPass {
public:
    std::shared_ptr<engine::Material> outlineMaterial;
    // The target to process, given at set-up for the camera being drawn (cleared after the run).
    engine::RenderTexture* sourceTarget = nullptr;
    // Held only while the pass runs.
    std::shared_ptr<engine::RenderTexture> tempTarget;

    // Also asks for the camera's normals (and depth) as the pass's input.
    void SetupPass(engine::RenderPassEvent event, engine::RenderTexture* source,
                   const BrinvelOutLinePostProcessData& data);
    void Execute(const engine::RenderingData& data) override;
};

class BrinvelOutLineRendererFeature : public engine::RendererFeature {
public:
    static constexpr const char* kName = "BrinvelOutLineRendererFeature";
    BrinvelOutLineRendererFeature() : engine::RendererFeature(kName, true) {}

    engine::RenderPassEvent RenderEvent = engine::RenderPassEvent::AfterRenderingTransparents;
    std::shared_ptr<BrinvelOutLinePostProcessData> PostData;
    std::shared_ptr<BrinvelOutLinePostProcessPass> _postPass;

    void Create() override;
    // Without PostData no pass is queued.
    void AddRenderPasses(engine::ScriptableRenderer& renderer, const engine::RenderingData& data) override;

    // The game's render pipeline: puts the feature, with the project's outline material as its
    // data, into the running engine's default renderer (replacing one there), and returns it.
    static std::shared_ptr<BrinvelOutLineRendererFeature> ConfigurePipeline();
};
