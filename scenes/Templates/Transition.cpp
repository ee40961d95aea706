// The templates of the page transition: the loader object (made once, under GameInit, from the
// asset key MangaTransitionLoader) and the transition camera made for each level change. The
// camera draws only its own layer ("TransitionSprite"), above every level camera, and sees one
// screen-filling raw image whose material shows both level textures through the clip edge.
#include "Brinvale/Constants/LayerConstants.h"
#include "Codes/Levels/Common/Transition/TransitionCameraControl.h"
#include "Codes/Modules/Transition/MangaTransitionLoader.h"
#include "Codes/Modules/Transition/RenderTextureTransitionManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/scene/RectTransform.h"

namespace {

using Brinvale::Constants::LayerId;
using Brinvale::Constants::LayerMaskOf;

void BuildLoader(engine::GameObject& root) {
    using namespace Codes::Modules::Transition;
    auto& rt = root.AddComponent<RenderTextureTransitionManager>();
    auto& loader = root.AddComponent<MangaTransitionLoader>();
    loader.rtManager = &rt;
    // Inactive between transitions.
    root.SetActive(false);
}

void BuildTransitionCamera(engine::GameObject& root) {
    root.SetLayer(LayerId::TransitionSprite);
    auto& camera = root.AddComponent<engine::Camera>();
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(5);
    camera.SetDepth(100);
    camera.SetCullingMask(LayerMaskOf(LayerId::TransitionSprite));
    camera.SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera.SetBackgroundColor(engine::Color::black());

    auto& canvasObject = engine::GameObject::CreateWith<engine::RectTransform>("ClipCanvas", &root.transform());
    canvasObject.SetLayer(LayerId::TransitionSprite);
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    canvas.SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas.SetWorldCamera(&camera);
    canvas.SetPlaneDistance(1);

    auto& imageObject = engine::GameObject::CreateWith<engine::RectTransform>("ClipImage", &canvasObject.transform());
    imageObject.SetLayer(LayerId::TransitionSprite);
    auto* rect = imageObject.GetComponent<engine::RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    auto& image = imageObject.AddComponent<engine::RawImage>();
    auto material = std::make_shared<engine::Material>(TransitionCameraControl::ClipShader());
    material->name = "TransitionClip";
    image.SetMaterial(material);

    root.AddComponent<TransitionCameraControl>();
}

const bool kRegistered = [] {
    engine::Prefab::Register("Assets/_BuildSource/Transition/MangaTransitionLoader.prefab", &BuildLoader);
    engine::Prefab::Register(Codes::Modules::Transition::MangaTransitionLoader::kTransitionCameraResource,
                             &BuildTransitionCamera);
    return true;
}();

}  // namespace
