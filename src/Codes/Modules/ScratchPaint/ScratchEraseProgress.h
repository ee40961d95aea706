#pragma once
// ScratchEraseProgress: reduces a canvas's mask to one number, the share of the surface that is
// scratched away, and reports it. The progress material draws over the unit square into a 1 x 1
// target; its red byte is read back. Every measured value goes to OnProgress; when it comes
// within 0.01 of the mode's target (1 for Erase, 0 for Restore) and a completion listener is
// there, OnCompleted gets it once, and nothing is measured until the canvas's mode changes.
//
// A frame measures when the canvas's mask changed since the last measurement (or its scratched
// flag is up), so fills and clears made between strokes are measured whichever per-frame step
// runs first.
#include <memory>

#include "Codes/Modules/ScratchPaint/Core/ScratchEvent.h"
#include "Codes/Modules/ScratchPaint/Core/ScratchTypes.h"
#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

namespace Codes::Modules::ScratchPaint {

class ScratchCanvas;

class ScratchEraseProgress : public engine::Component {
public:
    ENGINE_TYPE_NAME(ScratchEraseProgress)

    engine::Ref<ScratchCanvas> canvas;
    Core::ScratchEvent<float> OnProgress;
    Core::ScratchEvent<float> OnCompleted;
    Core::ScratchMode lastMode = Core::ScratchMode::Erase;
    std::shared_ptr<engine::RenderTexture> progressTexture;
    std::shared_ptr<engine::Mesh> quadMesh;
    float currentProgress = 0.0f;
    bool isCompleted = false;

    float GetProgress() const { return currentProgress; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void CalculateProgress();
    void ReadProgress();

    std::shared_ptr<engine::Texture2D> readback_;
    unsigned long measuredVersion_ = 0;
    bool started_ = false;
    bool warned_ = false;
};

}  // namespace Codes::Modules::ScratchPaint
