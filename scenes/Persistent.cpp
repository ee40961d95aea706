// "_Persistent": the objects that stay loaded for the whole run: the persistent UI (its canvas
// with the pause menu's place, the UI system object with its manager and its UI input), the two
// UI event system objects, held by GamePersistentManager, and the achievement system (manager,
// sticker unlock queue, notification stack; no notification template is authored yet). The UI
// system object also carries the QueryService with its two panels on the canvas: the query
// panel (a question and five option buttons, each a white image with its label) and the timer
// panel (title, time, question); both start folded (horizontal scale 0). The
// canvas is 720 units tall whatever the screen. "UIEventSystem", which the manager switches on,
// carries the game's one UI event system: pointer clicks reach the persistent panels (pause menu,
// settings, level choice) in every scene, and a scene adds none of its own while it is live.
#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "Codes/Modules/AchievementSystem/NotificationStack.h"
#include "Codes/Modules/AchievementSystem/UnlockStickerStack.h"
#include "Codes/Modules/GamePersistentManager.h"
#include "Codes/Modules/InputSystem/UIInput.h"
#include "Codes/Modules/QuerySystem/Gameplay/QueryService.h"
#include "Codes/Modules/QuerySystem/QueryPanelController.h"
#include "Codes/Modules/UISystem/PauseMenu/PauseMenuControllers.h"
#include "Codes/Modules/UISystem/UISystemManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

namespace {

using Codes::Modules::QuerySystem::QueryPanelController;
using Codes::Modules::QuerySystem::QueryTimerPanelController;

engine::GameObject& UiObject(const std::string& name, engine::Transform& parent, engine::Vector2 anchor,
                             engine::Vector2 position, engine::Vector2 size) {
    auto& go = engine::GameObject::CreateWith<engine::RectTransform>(name, &parent);
    auto& rect = static_cast<engine::RectTransform&>(go.transform());
    rect.SetAnchorMin(anchor);
    rect.SetAnchorMax(anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return go;
}

engine::UIText& Text(const std::string& name, engine::Transform& parent, engine::Vector2 position, engine::Vector2 size,
                     float fontSize, const engine::Color& color) {
    auto& label = UiObject(name, parent, {0.5f, 0.5f}, position, size).AddComponent<engine::UIText>();
    label.SetRaycastTarget(false);
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
    return label;
}

// The panels take no pointer: the keys and the confirmation timer drive them, and a folded
// panel must not catch the clicks meant for the pause menu.
void Backdrop(engine::GameObject& go, const engine::Color& color) {
    auto& image = go.AddComponent<engine::Image>();
    image.SetColor(color);
    image.SetRaycastTarget(false);
}

const engine::Color kInk(0.15f, 0.12f, 0.1f, 1);
const engine::Color kPaper(0.98f, 0.96f, 0.9f, 0.95f);

QueryPanelController& QueryPanel(engine::Transform& canvas) {
    auto& panelObject = UiObject("QueryPanel", canvas, {0.5f, 0.5f}, {0, 0}, {640, 520});
    Backdrop(panelObject, kPaper);
    panelObject.transform().SetLocalScale({0, 1, 1});
    auto& panel = panelObject.AddComponent<QueryPanelController>();
    panel.questionText = &Text("Question", panelObject.transform(), {0, 200}, {600, 80}, 30, kInk);
    engine::Ref<engine::Transform>* slots[] = {&panel.option1Button, &panel.option2Button, &panel.option3Button,
                                               &panel.option4Button, &panel.option5Button};
    for (int i = 0; i < QueryPanelController::kMaxOptions; ++i) {
        auto& button = UiObject("Option" + std::to_string(i + 1), panelObject.transform(), {0.5f, 0.5f},
                                {0, 100.0f - 75.0f * i}, {520, 60});
        Backdrop(button, engine::Color::white());
        Text("Label", button.transform(), {0, 0}, {500, 56}, 26, kInk);
        button.SetActive(false);
        *slots[i] = &button.transform();
    }
    return panel;
}

QueryTimerPanelController& TimerPanel(engine::Transform& canvas) {
    auto& panelObject = UiObject("QueryTimerPanel", canvas, {0.5f, 1}, {0, -120}, {520, 200});
    Backdrop(panelObject, kPaper);
    panelObject.transform().SetLocalScale({0, 1, 1});
    auto& panel = panelObject.AddComponent<QueryTimerPanelController>();
    panel.titleText = &Text("Title", panelObject.transform(), {0, 60}, {480, 50}, 28, kInk);
    panel.timerText = &Text("Time", panelObject.transform(), {0, 0}, {480, 60}, 44, kInk);
    panel.questionText = &Text("Question", panelObject.transform(), {0, -60}, {480, 50}, 24, kInk);
    return panel;
}

}  // namespace

ENGINE_SCENE("_Persistent") {
    auto& root = engine::GameObject::Create("GamePersistentManager");
    auto& canvas = engine::GameObject::CreateWith<engine::RectTransform>("UICanvas", &root.transform());
    auto& uiCanvas = canvas.AddComponent<engine::Canvas>();
    uiCanvas.SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    // The menus are laid out in 1280x720 units, scaled to the screen's height: the notebook's
    // hidden and half-open places stay below the screen's bottom edge at any window size.
    auto& scaler = canvas.AddComponent<engine::CanvasScaler>();
    scaler.uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1280, 720};
    scaler.matchWidthOrHeight = 1.0f;
    auto& pauseMenuRoot = engine::GameObject::CreateWith<engine::RectTransform>("PauseMenuRoot", &canvas.transform());
    auto& eventSystem = engine::GameObject::Create("EventSystem", &root.transform());
    auto& uiEventSystem = engine::GameObject::Create("UIEventSystem", &root.transform());
    uiEventSystem.AddComponent<engine::EventSystem>();
    uiEventSystem.SetActive(false);
    auto& achievements = engine::GameObject::Create("AchievementSystem", &root.transform());
    auto& unlockStickers = achievements.AddComponent<Codes::Modules::AchievementSystem::UnlockStickerStack>();
    auto& notifications = achievements.AddComponent<Codes::Modules::AchievementSystem::NotificationStack>();
    notifications.stackPanel = &engine::GameObject::CreateWith<engine::RectTransform>("NotificationPanel", &canvas.transform()).transform();
    auto& achievementManager = achievements.AddComponent<Codes::Modules::AchievementSystem::AchievementManager>();
    achievementManager.unlockStickerStack = &unlockStickers;
    achievementManager.notificationStack = &notifications;

    auto& uiSystem = engine::GameObject::Create("UISystem", &root.transform());
    auto& uiInput = uiSystem.AddComponent<Codes::Modules::InputSystem::UIInput>();
    uiSystem.AddComponent<Codes::Modules::UISystem::UISoundBank>();
    auto& queryService = uiSystem.AddComponent<Codes::Modules::QuerySystem::Gameplay::QueryService>();
    queryService.root = &uiSystem.transform();
    queryService.queryController = &QueryPanel(canvas.transform());
    queryService.timerPanelController = &TimerPanel(canvas.transform());
    auto& uiManager = uiSystem.AddComponent<Codes::Modules::UISystem::UISystemManager>();
    uiManager.pauseMenuRoot = &pauseMenuRoot.transform();
    uiManager.uiCanvas = &uiCanvas;
    uiManager.inputController = &uiInput;

    auto& manager = root.AddComponent<Codes::Modules::GamePersistentManager>();
    manager.canvas = &canvas;
    manager.eventSystem = &eventSystem;
    manager.uiEventSystem = &uiEventSystem;
}
