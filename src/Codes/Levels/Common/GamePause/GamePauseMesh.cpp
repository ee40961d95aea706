/*
 * Keeps the pause value and the picture in fields and copies them into the renderer's material
 * whenever one is there. Showing and hiding both run through Blend, which owns the one tween, and
 * SetIsPaused does every write of the value after construction, so field and shader move together.
 */
#include "Codes/Levels/Common/GamePause/GamePauseMesh.h"

#include "MorvLib/Core/Logger/D.h"
#include "engine/render/Material.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::Common::GamePause {

using MorvLib::Core::Logger::D;

void GamePauseMesh::Start() {
    // The renderer's own copy from now on.
    if (auto* renderer = meshRenderer.get()) {
        if (auto material = renderer->material()) {
            // Replays what was stored earlier: a picture or value set while there was no renderer
            // or material reaches the shader here.
            material->SetFloat(kIsPausedProperty, isPaused_);
            if (renderTexture_) material->SetTexture(renderTexId, renderTexture_);
        }
    }
}

void GamePauseMesh::SetRenderTexture(std::shared_ptr<engine::RenderTexture> texture) {
    renderTexture_ = std::move(texture);
    if (auto* renderer = meshRenderer.get())
        if (auto material = renderer->material()) material->SetTexture(renderTexId, renderTexture_);
}

void GamePauseMesh::SetIsPaused(float value) {
    isPaused_ = value;
    if (auto* renderer = meshRenderer.get())
        if (auto material = renderer->material()) material->SetFloat(kIsPausedProperty, value);
}

void GamePauseMesh::Blend(float from, float to, bool hideAtEnd, std::function<void()> onComplete) {
    blend_.Kill();  // a hide during the show (or the other way round) takes over from where it is
    SetIsPaused(from);
    // The tween's callbacks hold this Ref instead of a bare this, so a tick or completion after
    // the mesh is destroyed finds it empty and does nothing.
    engine::Ref<GamePauseMesh> self(this);
    blend_ = engine::tween::To([self] { return self ? self->isPaused_ : 0.0f; },
                               [self](float v) {
                                   if (self) self->SetIsPaused(v);
                               },
                               to, transitionTime)
                 .SetUnscaled()
                 .SetTarget(*this)
                 .OnComplete([self, hideAtEnd, onComplete = std::move(onComplete)] {
                     if (!self) return;
                     // Deactivation comes before the callback, so a callback that shows the mesh
                     // again is not undone by it.
                     if (hideAtEnd) self->gameObject().SetActive(false);
                     if (onComplete) onComplete();
                 });
}

void GamePauseMesh::ShowPauseEffect(std::function<void()> onComplete) {
    D::Log("show pause effect");
    // Set before activation, so the object does not become visible with a value left from an
    // earlier blend.
    SetIsPaused(0.0f);
    gameObject().SetActive(true);
    Blend(0.0f, 1.0f, false, std::move(onComplete));
}

void GamePauseMesh::HidePauseEffect(std::function<void()> onComplete) {
    D::Log("hide pause effect");
    Blend(1.0f, 0.0f, true, std::move(onComplete));
}

}  // namespace Codes::Levels::Common::GamePause
