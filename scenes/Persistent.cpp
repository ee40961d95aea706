// "_Persistent": the objects that stay loaded for the whole run: the persistent UI (its canvas
// with the pause menu's place, the UI system object with its manager and its UI input), the two
// UI event system objects, held by GamePersistentManager, the focus frame of the keyboard and
// gamepad selection, the toast (ShowToast's message on screen), the notice of a data directory
// another instance holds (this run then saves nothing), the achievement system (manager,
// sticker unlock queue, notification stack with its notification template), the
// fidget-toy panel (its system under the UI system object, its panel on the canvas), and the
// QueryService on the UI system object with its two panels on the canvas: the query panel (a
// question and five option buttons, each a white image with its label and a selectable for the
// keys and gamepads) and the timer panel
// (title, time, question); both start folded (horizontal scale 0). The
// canvas is 720 units tall whatever the screen. "UIEventSystem", which the manager switches on,
// carries the game's one UI event system: pointer clicks reach the persistent panels (pause menu,
// settings, level choice) in every scene, and a scene adds none of its own while it is live.
#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "Codes/Modules/AchievementSystem/NotificationStack.h"
#include "Codes/Modules/AchievementSystem/UnlockStickerStack.h"
#include "Codes/Modules/GamePersistentManager.h"
#include "Codes/Modules/InputSystem/UIInput.h"
#include "Codes/Modules/Localization/LocTextMeshElement.h"
#include "Codes/Modules/QuerySystem/Gameplay/QueryService.h"
#include "Codes/Modules/QuerySystem/QueryPanelController.h"
#include "Codes/Modules/SharedDataDirNotice.h"
#include "Codes/Modules/UISystem/PauseMenu/PauseMenuControllers.h"
#include "Codes/Modules/UISystem/Navigation/LastInputDevice.h"
#include "Codes/Modules/UISystem/Navigation/UIFocusFrame.h"
#include "Codes/Modules/UISystem/UISystemManager.h"
#include "Codes/SDK/ToastView.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/UIInputModule.h"
#include "scenes/Templates/FidgetToys.h"
#include "engine/ui/UIText.h"

namespace {

constexpr const char* kNotificationTemplate = "AchievementNotification";

engine::UIText& NotificationText(const char* name, engine::Transform& parent, const engine::Vector2& place, float size) {
    auto& go = engine::GameObject::CreateWith<engine::RectTransform>(name, &parent);
    auto& rect = static_cast<engine::RectTransform&>(go.transform());
    rect.SetSizeDelta({300, size * 1.6f});
    rect.SetAnchoredPosition(place);
    auto& text = go.AddComponent<engine::UIText>();
    text.SetFontSize(size);
    text.SetColor(engine::Color(0.2f, 0.17f, 0.14f, 1));
    text.SetAlignment(engine::HorizontalAlignment::Left, engine::VerticalAlignment::Middle);
    return text;
}

// One unlock's card: a paper strip with the achievement's title and description, which rises
// and goes (AchievementNotification::Show).
void BuildNotification(engine::GameObject& root) {
    auto& notification = root.AddComponent<Codes::Modules::AchievementSystem::AchievementNotification>();
    auto& card = engine::GameObject::CreateWith<engine::RectTransform>("Card", &root.transform());
    static_cast<engine::RectTransform&>(card.transform()).SetSizeDelta({340, 90});
    card.AddComponent<engine::Image>().SetSprite(engine::Sprite::CreatePlaceholder("achievement_notification", {340, 90}));
    notification.title = &NotificationText("Title", card.transform(), {0, 18}, 18)
                              .gameObject()
                              .AddComponent<Codes::Modules::Localization::LocTextMeshElement>();
    notification.description = &NotificationText("Description", card.transform(), {0, -18}, 14)
                                    .gameObject()
                                    .AddComponent<Codes::Modules::Localization::LocTextMeshElement>();
}

const bool kRegistered = [] {
    engine::Prefab::Register(kNotificationTemplate, &BuildNotification);
    return true;
}();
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
        // Keys and gamepads move between the options and confirm one (the panel links them).
        auto& option = button.AddComponent<Codes::Modules::QuerySystem::QueryOptionSelectable>();
        option.transition = engine::Selectable::Transition::None;
        option.navigation.mode = engine::Navigation::Mode::Explicit;
        option.panel = &panel;
        option.optionIndex = i;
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
    // Over everything a level draws, also while a level camera renders it: the front-most
    // sorting layer, which no level uses, at its highest order.
    uiCanvas.SetSortingLayerName(Brinvale::Constants::SortingLayerName::Foremost2);
    uiCanvas.SetSortingOrder(32767);
    // The menus are laid out in 1280x720 units and the canvas is never smaller than that: on a
    // 16:9 screen it is exactly the screen, on a narrower one (4:3) it is 1280 wide and taller,
    // on a wider one 720 high and wider. Full-screen panels, centred, stay whole on any window
    // shape; what is anchored to an edge keeps to the screen's edge. The notebook's hidden place
    // stays below the bottom edge; half-open, more of its blank top margin shows on a narrow
    // screen.
    auto& scaler = canvas.AddComponent<engine::CanvasScaler>();
    scaler.uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1280, 720};
    scaler.screenMatchMode = engine::CanvasScaler::ScreenMatchMode::Expand;
    // The loaded pause menu lies under "PauseMenuRoot", which covers the whole canvas, so that the
    // menu's parts can hang from the screen's edges and corners.
    auto& pauseMenuRoot = engine::GameObject::CreateWith<engine::RectTransform>("PauseMenuRoot", &canvas.transform());
    auto& pauseMenuRect = static_cast<engine::RectTransform&>(pauseMenuRoot.transform());
    pauseMenuRect.SetAnchorMin({0, 0});
    pauseMenuRect.SetAnchorMax({1, 1});
    pauseMenuRect.SetSizeDelta({0, 0});
    pauseMenuRect.SetAnchoredPosition({0, 0});
    auto& eventSystem = engine::GameObject::Create("EventSystem", &root.transform());
    auto& uiEventSystem = engine::GameObject::Create("UIEventSystem", &root.transform());
    uiEventSystem.AddComponent<engine::EventSystem>();
    // Keys and gamepads move the UI selection, submit and cancel (arrows, W A S D, d-pad, stick;
    // Enter, Space, south; Escape, east); the focus frame shows where the selection is.
    uiEventSystem.AddComponent<engine::UIInputModule>();
    uiEventSystem.SetActive(false);
    engine::GameObject::CreateWith<engine::RectTransform>("UIFocusFrame", &root.transform())
        .AddComponent<Codes::Modules::UISystem::UIFocusFrame>();
    engine::GameObject::Create("LastInputDevice", &root.transform()).AddComponent<Codes::Modules::UISystem::LastInputDevice>();
    engine::GameObject::CreateWith<engine::RectTransform>("Toast", &root.transform()).AddComponent<Codes::SDK::ToastView>();
    engine::GameObject::CreateWith<engine::RectTransform>("SharedDataDirNotice", &root.transform())
        .AddComponent<Codes::Modules::SharedDataDirNotice>();
    auto& achievements = engine::GameObject::Create("AchievementSystem", &root.transform());
    auto& unlockStickers = achievements.AddComponent<Codes::Modules::AchievementSystem::UnlockStickerStack>();
    auto& notifications = achievements.AddComponent<Codes::Modules::AchievementSystem::NotificationStack>();
    auto& notificationPanel = engine::GameObject::CreateWith<engine::RectTransform>("NotificationPanel", &canvas.transform());
    // At the screen's right edge, below the top sticker bar in the top-right corner (whose
    // stickers reach about 190 units down).
    auto& panelRect = static_cast<engine::RectTransform&>(notificationPanel.transform());
    panelRect.SetAnchorMin({1, 1});
    panelRect.SetAnchorMax({1, 1});
    panelRect.SetAnchoredPosition({-190, -260});
    notifications.stackPanel = &notificationPanel.transform();
    notifications.notificationPrefab = engine::Prefab::Find(kNotificationTemplate);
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
    Scenes::Templates::AddFidgetSystem(uiSystem, canvas.transform());

    auto& manager = root.AddComponent<Codes::Modules::GamePersistentManager>();
    manager.canvas = &canvas;
    manager.eventSystem = &eventSystem;
    manager.uiEventSystem = &uiEventSystem;
}
