#pragma once
// ResizeRenderTexAndAssign: keeps an off-screen camera's picture at the size of the screen and
// hands it to listed renderers. It makes a render texture of the screen's size (8-bit RGBA,
// 16-bit depth), makes the camera draw into it, and puts it into the texture property
// `texString` of each listed renderer's own material (made on first access, so objects sharing
// the material keep theirs) that has that property. A screen of another size makes one new
// texture in the first frame that sees it.
//
// The texture built before is released and let go at each rebuild, so at most one texture is
// alive for the component (once nothing else holds the old one).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

class ResizeRenderTexAndAssign : public engine::Component {
public:
    ENGINE_TYPE_NAME(ResizeRenderTexAndAssign)

    std::string texString = "_RenderTex";
    bool delayOneFrameToResizeInTheBeginning = false;
    // Scene references.
    engine::Ref<engine::Camera> rtCamera;
    std::vector<engine::Ref<engine::SpriteRenderer>> assignedSpriteRenderers;
    std::vector<engine::Ref<engine::MeshRenderer>> assignedMeshRenderers;

    // The texture built last, and its size.
    std::shared_ptr<engine::RenderTexture> renderTexture;
    int textureWidth = 1024;
    int textureHeight = 1024;

    void Start() override;
    void Update() override;

private:
    void RebuildRenderTexture();
    engine::Routine RebuildAfterOneFrame();
    void Assign(engine::Renderer* renderer);
};
