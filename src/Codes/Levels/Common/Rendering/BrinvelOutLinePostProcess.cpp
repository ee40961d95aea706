#include "Codes/Levels/Common/Rendering/BrinvelOutLinePostProcess.h"

#include "engine/render/Graphics.h"

void BrinvelOutLinePostProcessPass::SetupPass(engine::RenderPassEvent event, engine::RenderTexture* source,
                                              const BrinvelOutLinePostProcessData& data) {
    SetRenderPassEvent(event);
    sourceTarget = source;
    outlineMaterial = data.mat;
}

void BrinvelOutLinePostProcessPass::Execute(const engine::RenderingData&) {
    engine::RenderTexture* source = sourceTarget;
    sourceTarget = nullptr;
    if (!source) return;
    tempTarget = engine::RenderTexture::GetTemporary(source->width(), source->height(), 0, source->format());
    engine::Graphics::Blit(*source, *tempTarget, outlineMaterial.get());
    engine::Graphics::Blit(*tempTarget, *source);
    engine::RenderTexture::ReleaseTemporary(tempTarget);
    tempTarget.reset();
}

void BrinvelOutLineRendererFeature::Create() { _postPass = std::make_shared<BrinvelOutLinePostProcessPass>(); }

void BrinvelOutLineRendererFeature::AddRenderPasses(engine::ScriptableRenderer& renderer,
                                                    const engine::RenderingData&) {
    engine::RenderTexture* target = renderer.cameraColorTarget();
    if (!PostData || !_postPass) return;
    _postPass->SetupPass(RenderEvent, target, *PostData);
    renderer.EnqueuePass(_postPass);
}
