// "L000GameStart": the start menu. Its flow object runs the five level states; the start-up
// triggers "Introduction" once the scene is in place.
//
// Its pictures do not exist here: the camera, the backdrop, the title and the five menu buttons
// (children of the button list in the order of EGameStartMenuButton) stand in place with
// sprites that have a size and a name but no image, so the renderer draws them as stand-ins.
#include "Codes/Levels/Common/FrameOutline/FrameOutlineGroupControl.h"
#include "Codes/Levels/L000GameStart/L000GameStartLevelFlow.h"
#include "MorvLib/FStateMachine/FiniteStateMachineOwner.h"
#include "MorvLib/FStateMachine/LevelState.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace {

engine::Image& UiImage(const char* name, engine::Transform& parent, const engine::Vector2& anchor,
                       const engine::Vector2& position, const engine::Vector2& size, const char* spriteName) {
    auto& go = engine::GameObject::CreateWith<engine::RectTransform>(name, &parent);
    auto* rt = dynamic_cast<engine::RectTransform*>(&go.transform());
    rt->SetAnchorMin(anchor);
    rt->SetAnchorMax(anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    auto& image = go.AddComponent<engine::Image>();
    image.SetSprite(engine::Sprite::CreatePlaceholder(spriteName, size));
    return image;
}

}  // namespace

ENGINE_SCENE("L000GameStart") {
    using namespace MorvLib::FStateMachine;
    auto& flowObject = engine::GameObject::Create("LevelFlow");
    auto& owner = flowObject.AddComponent<FiniteStateMachineOwner>();
    FiniteStateMachine& fsm = owner.CreateGraph();
    for (const char* state : {"Entry", "Introduction", "Interaction", "End", "Exit"}) fsm.AddNode<LevelState>(state);
    auto& flow = flowObject.AddComponent<Codes::Levels::L000GameStart::L000GameStartLevelFlow>();
    flow.mangaTransitionData = std::make_shared<Codes::Scriptables::MangaTransitionData>();

    auto& cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(5.4f);
    camera.SetBackgroundColor(engine::Color(0.93f, 0.91f, 0.86f, 1.0f));
    // What the page transition needs of a scene it leaves: a root named like the scene with its
    // camera group (the menu has no virtual cameras) and a frame group under the main camera
    // (the menu draws no frame).
    engine::GameObject::Create("VcamGroup", &engine::GameObject::Create("L000GameStart").transform());
    engine::GameObject::Create("FrameOutlineGroup", &cameraObject.transform()).AddComponent<FrameOutlineGroupControl>();

    auto& backdrop = engine::GameObject::Create("Background");
    auto& backdropRenderer = backdrop.AddComponent<engine::SpriteRenderer>();
    backdropRenderer.SetSprite(engine::Sprite::CreatePlaceholder("startmenu_bg", {1800, 960}));
    backdropRenderer.SetSortingLayerName("Background");

    auto& canvasObject = engine::GameObject::CreateWith<engine::RectTransform>("StartMenuCanvas");
    canvasObject.AddComponent<engine::Canvas>();
    auto& scaler = canvasObject.AddComponent<engine::CanvasScaler>();
    scaler.uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1920, 1080};
    scaler.matchWidthOrHeight = 0.5f;
    auto& canvas = canvasObject.transform();
    UiImage("Title", canvas, {0.5f, 1.0f}, {0, -230}, {900, 260}, "startmenu_title");

    auto& manager = engine::GameObject::CreateWith<engine::RectTransform>("GameStartMenuManager", &canvas);
    auto& buttons = engine::GameObject::CreateWith<engine::RectTransform>("ButtonList", &manager.transform());
    const char* names[] = {"GameStart", "LevelSelection", "Config", "AddWishList", "Exit"};
    for (int i = 0; i < 5; ++i)
        UiImage(names[i], buttons.transform(), {0.5f, 0.5f}, {0, 40.0f - 105.0f * i}, {420, 80},
                (std::string("startmenu_btn_") + names[i]).c_str());
}
