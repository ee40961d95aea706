/*
 * Turns the canvas's mask into a single number on the GPU and reads it back to the CPU. Update
 * decides whether a frame needs a measurement, CalculateProgress draws it into the one-pixel
 * target, and ReadProgress fetches the value and notifies listeners. The steps share the
 * completion flag, the last seen mode and the last measured mask version, and Update does nothing
 * until Start has built the target, quad and readback image.
 */
#include "Codes/Modules/ScratchPaint/ScratchEraseProgress.h"

#include <cmath>

#include "Codes/Modules/ScratchPaint/ScratchCanvas.h"
#include "MorvLib/Core/Base/Utils/MeshUtility.h"
#include "engine/core/Log.h"
#include "engine/render/Graphics.h"
#include "engine/scene/GameObject.h"

namespace Codes::Modules::ScratchPaint {

void ScratchEraseProgress::Start() {
    if (canvas) lastMode = canvas->Mode();
    progressTexture = std::make_shared<engine::RenderTexture>(1, 1, 0, engine::RenderTextureFormat::ARGB32);
    progressTexture->name = "EraseProgress";
    progressTexture->Create();
    quadMesh = MorvLib::Core::Base::Utils::MeshUtility::GenerateQuad({1, 1, 1}, {0, 0, 0});
    readback_ = std::make_shared<engine::Texture2D>(1, 1, engine::TextureFormat::ARGB32, false, true);
    started_ = true;
}

void ScratchEraseProgress::Update() {
    if (!started_) return;
    ScratchCanvas* c = canvas.get();
    if (!c) {
        if (!warned_) {
            warned_ = true;
            engine::Log::Error("ScratchEraseProgress on '" + gameObject().name() + "' has no canvas to measure");
        }
        return;
    }
    if (c->Mode() != lastMode) {
        lastMode = c->Mode();
        isCompleted = false;
    }
    if (isCompleted) {
        // Keeping the version in step while completed means a later mode switch does not by itself
        // count these old mask changes as new.
        measuredVersion_ = c->maskVersion();
        return;
    }
    if (c->IsScratched() || c->maskVersion() != measuredVersion_) {
        // Recorded before measuring, so a mask change made by an OnProgress listener still differs
        // on the next frame.
        measuredVersion_ = c->maskVersion();
        CalculateProgress();
    }
}

void ScratchEraseProgress::CalculateProgress() {
    ScratchCanvas* c = canvas.get();
    if (!c->progress || !c->renderTexture) {
        if (!warned_) {
            warned_ = true;
            engine::Log::Error("ScratchEraseProgress on '" + gameObject().name() +
                               "': the canvas has no progress material or no mask, nothing is measured");
        }
        return;
    }
    engine::Graphics::ClearRenderTarget(*progressTexture, engine::Color(0, 0, 0, 0));
    engine::Graphics::DrawMesh(engine::Graphics::FullTarget(*progressTexture, engine::Graphics::UnitSquareProjection()),
                               *quadMesh, engine::Matrix4x4::identity(), *c->progress);
    ReadProgress();
}

void ScratchEraseProgress::ReadProgress() {
    if (isCompleted) return;
    // The active target is global state, so it is put back after the read.
    const std::shared_ptr<engine::RenderTexture> previous = engine::RenderTexture::active();
    engine::RenderTexture::SetActive(progressTexture);
    readback_->ReadPixels(engine::Rect(0, 0, 1, 1), 0, 0, false);
    engine::RenderTexture::SetActive(previous);
    const float p = readback_->GetPixel(0, 0).r;
    currentProgress = p;
    OnProgress.Invoke(p);
    const float target = lastMode == Core::ScratchMode::Erase ? 1.0f : 0.0f;
    // Under Erase a byte of 253 reads as 0.992 and completes, while 252 reads as 0.988 and does
    // not. Without a listener the flag stays down and measuring goes on.
    if (OnCompleted.HasListeners() && std::fabs(p - target) < 0.01f) {
        OnCompleted.Invoke(p);
        isCompleted = true;
    }
}

void ScratchEraseProgress::OnDestroy() {
    if (progressTexture) {
        if (progressTexture->IsCreated()) progressTexture->Release();
        progressTexture.reset();
    }
    quadMesh.reset();
}

}  // namespace Codes::Modules::ScratchPaint
