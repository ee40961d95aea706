#pragma once
// The outline post-process step: after a camera drew, its colour image goes through the
// outline material into a temporary texture of the same size (no depth buffer) and back.
// BrinvelOutLinePostProcessData holds the material; BrinvelOutLineRendererFeature (in the
// render pipeline's renderer) sets the pass up and queues it for every camera, every frame.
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

class BrinvelOutLinePostProcessPass : public engine::ScriptableRenderPass {
public:
    std::shared_ptr<engine::Material> outlineMaterial;
    // The target to process, given at set-up for the camera being drawn (cleared after the run).
    engine::RenderTexture* sourceTarget = nullptr;
    // Held only while the pass runs.
    std::shared_ptr<engine::RenderTexture> tempTarget;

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
};
