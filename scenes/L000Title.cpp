// "L000Title": the title screen. The game's name above, the two options (Settings, Exit) at the
// bottom left with the selection arrow beside the selected one, and the start button at the
// bottom right counting down its wait. The app manager holds the arrow, the three buttons (each
// a 2D trigger the pointer reaches through the camera's collider raycaster, with its index: 0
// Settings, 1 Exit, 2 start) and the scene's UI input; the start button carries the countdown,
// its label localised by "Label/GameTitle_StartWaiting" (whose text holds "{START_WAIT_TIME}").
//
// No code of the game opens this scene; `moments --scene L000Title` plays it after the start-up
// (which then says the scene has no level flow).
//
// No art exists: every picture is a named stand-in, with the texts written over it.
#include <string>

#include "Codes/Levels/L000Title/GameTitleAppManager.h"
#include "Codes/Levels/L000Title/GameTitleClickableItem.h"
#include "Codes/Levels/L000Title/StartWaitingViewController.h"
#include "Codes/Modules/InputSystem/UIInput.h"
#include "Codes/Modules/Localization/LocTextMeshElement.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/text/WorldText.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Physics2DRaycaster.h"
#include "engine/ui/UIInputModule.h"
#include "scenes/Templates/LevelScene.h"

namespace {

using namespace Codes::Levels::L000Title;
using Codes::Modules::Localization::LocTextMeshElement;

const engine::Color kInk(0.22f, 0.18f, 0.15f, 1);


engine::WorldText& Words(engine::Transform& parent, const std::string& name, float points, const engine::Vector2& size,
                         int order, const engine::Vector3& at = {0, 0, 0}) {
    auto& go = engine::GameObject::Create(name, &parent);
    go.transform().SetLocalPosition(at);
    auto& words = go.AddComponent<engine::WorldText>();
    words.SetRectSize(size);
    words.SetFontSize(points);
    words.SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
    words.SetColor(kInk);
    words.SetSortingOrder(order);
    return words;
}

// A label that shows a term's translation.
LocTextMeshElement& LocalisedWords(engine::Transform& parent, const std::string& name, const std::string& term, float points,
                                   const engine::Vector2& size, int order) {
    engine::WorldText& words = Words(parent, name, points, size, order);
    auto& element = words.gameObject().AddComponent<LocTextMeshElement>();
    element.SetTerm(term);
    return element;
}

// A title button: its stand-in picture, its trigger and its index.
engine::GameObject& TitleButton(engine::Transform& parent, const std::string& name, int index, const engine::Vector3& at,
                                const engine::Vector2& size) {
    auto& button = engine::GameObject::Create(name, &parent);
    button.transform().SetLocalPosition(at);
    Scenes::Templates::AddPicture(button, "title_" + name, size, 10);
    button.AddComponent<engine::BoxCollider2D>().SetSize(size);
    button.AddComponent<GameTitleClickableItem>().manualButtonIndex = index;
    return button;
}

}  // namespace

// The title screen runs its own app manager, no level flow.
static const bool kTitleHasNoFlow = (Codes::StartupSequence::MarkSceneWithoutFlow("L000Title"), true);

MOMENTS_MENU_SCENE("L000Title") {
    Scenes::Templates::AddMenuCamera();
    // The pointer needs an event system; the title brings its own when the game has none running.
    if (!engine::EventSystem::current()) {
        auto& events = engine::GameObject::Create("TitleEventSystem");
        events.AddComponent<engine::EventSystem>();
        events.AddComponent<engine::UIInputModule>();
    }

    // ---- the game's name
    auto& title = engine::GameObject::Create("GameTitle");
    title.transform().SetPosition({0, 2.4f, 0});
    Scenes::Templates::AddPicture(title, "title_logo", {9.6f, 3.0f}, 5);
    Words(title.transform(), "Name", 9, {9, 1.4f}, 6, {0, 0.4f, 0}).SetText("Moments");
    Words(title.transform(), "Subtitle", 4, {9, 0.6f}, 6, {0, -0.8f, 0}).SetText("片刻人生");

    // ---- the options, the arrow and the start button
    auto& managerObject = engine::GameObject::Create("GameTitleAppManager");
    auto& input = managerObject.AddComponent<Codes::Modules::InputSystem::UIInput>();

    auto& arrow = engine::GameObject::Create("SelectArrow", &managerObject.transform());
    arrow.transform().SetLocalPosition({GameTitleAppManager::kArrowX, GameTitleAppManager::kSettingsArrowY, 0});
    Scenes::Templates::AddPicture(arrow, "title_select_arrow", {0.7f, 0.6f}, 11);
    Words(arrow.transform(), "Mark", 4, {0.7f, 0.6f}, 12).SetText("▶");

    auto& settings = TitleButton(managerObject.transform(), "SettingsOption", 0,
                                 {-5.1f, GameTitleAppManager::kSettingsArrowY, 0}, {2.8f, 0.76f});
    LocalisedWords(settings.transform(), "Label", "Label/GameTitle_Settings", 4.5f, {2.6f, 0.7f}, 12);
    auto& exit = TitleButton(managerObject.transform(), "ExitOption", 1, {-5.1f, GameTitleAppManager::kExitArrowY, 0},
                             {2.8f, 0.76f});
    LocalisedWords(exit.transform(), "Label", "Label/GameTitle_Exit", 4.5f, {2.6f, 0.7f}, 12);

    auto& start = TitleButton(managerObject.transform(), "StartButton", 2, {5.0f, -4.0f, 0}, {4.6f, 1.4f});
    auto& waiting = start.AddComponent<StartWaitingViewController>();
    waiting.startButtonText =
        &LocalisedWords(start.transform(), "StartButtonText", "Label/GameTitle_StartWaiting", 5.5f, {4.4f, 1.2f}, 12);

    auto& manager = managerObject.AddComponent<GameTitleAppManager>();
    manager.arrowTransform = &arrow.transform();
    manager.inputController = &input;
}
