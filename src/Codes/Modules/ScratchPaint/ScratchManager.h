#pragma once
// ScratchManager: how levels use the scratch-off module. Beside one ScratchCanvas and its
// ScratchEraseProgress, it builds the canvas's three materials from the scene's shaders and
// images when it is created, picks which of three prepared surface objects shows the surface
// (a mesh, a sprite or an interface image), and forwards strokes given in world or screen
// positions, the mode, the brush and fills.
//
// A canvas that already holds a surface material keeps it, and that material is the one put on
// the chosen surface object. World positions go through the manager's camera, else the
// canvas's; with neither the stroke is skipped with an error.
#include <memory>
#include <string>

#include "Codes/Modules/ScratchPaint/Core/ScratchTypes.h"
#include "Codes/Modules/ScratchPaint/ScratchCanvas.h"
#include "Codes/Modules/ScratchPaint/ScratchEraseProgress.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Codes::Modules::ScratchPaint {

class ScratchManager : public engine::Component {
public:
    ENGINE_TYPE_NAME(ScratchManager)
    enum class ScratchRenderType { MeshRenderer = 0, SpriteRenderer = 1, CanvasRenderer = 2 };

    engine::Ref<ScratchCanvas> canvas;
    engine::Ref<ScratchEraseProgress> progress;
    engine::Ref<engine::Camera> mainCamera;
    ScratchRenderType renderType = ScratchRenderType::MeshRenderer;
    engine::Ref<engine::GameObject> meshCanvas;
    engine::Ref<engine::GameObject> spriteCanvas;
    engine::Ref<engine::GameObject> imageCanvas;
    std::shared_ptr<engine::Sprite> scratchSurfaceSprite;
    int stencilRef = 1;
    std::shared_ptr<engine::Texture> eraseTexture;
    bool scratchSurfaceSpriteHasAlpha = false;
    engine::Vector2 eraseTextureScale{1.0f, 1.0f};
    Core::ScratchMode mode = Core::ScratchMode::Erase;
    std::shared_ptr<engine::Shader> maskShader;
    std::shared_ptr<engine::Shader> brushShader;
    std::shared_ptr<engine::Shader> maskProgressShader;
    std::shared_ptr<engine::Shader> maskProgressCutOffShader;
    std::shared_ptr<engine::Material> eraserMaterial;
    std::shared_ptr<engine::Material> surfaceMaterial;
    std::string stencilRefPropertyName = "_StencilRef";

    void Awake() override;

    void StartDrawAtWorldPosition(const engine::Vector3& position);
    void DrawAtWorldPosition(const engine::Vector3& position);
    void StartDrawAtScreenPosition(const engine::Vector2& position);
    void DrawAtScreenPosition(const engine::Vector2& position);
    void ReleaseDraw();
    void ClearScratch();
    void FulfillScratch();
    void SetBrushScale(float x, float y);
    void SetBrushScale(float s) { SetBrushScale(s, s); }
    void SetScratchMode(Core::ScratchMode scratchMode);
    void SetEraseTexture(std::shared_ptr<engine::Texture> texture);
    void ResetScratchCanvas();
    bool IsScratching() const;
    bool IsScratched() const;
    ScratchEraseProgress* EraseProgress() const { return progress.get(); }

    // Shows the surface object of the render type and dresses it (see the class comment).
    // std::out_of_range for a value outside the enumeration.
    void ApplyRenderType();

private:
    // The camera for world positions; null (with an error) when there is none.
    engine::Camera* WorldCamera(const char* operation) const;
    bool HasCanvas(const char* operation) const;
};

}  // namespace Codes::Modules::ScratchPaint
