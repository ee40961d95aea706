// "_Persistent": the objects that stay loaded for the whole run: the persistent UI (its canvas
// with the pause menu's place, the UI system object with its manager and its UI input), the two
// UI event system objects, held by GamePersistentManager, and the achievement system (manager,
// sticker unlock queue, notification stack with its notification template), and the
// fidget-toy panel (its system under the UI system object, its panel on the canvas). The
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
#include "Codes/Modules/UISystem/PauseMenu/PauseMenuControllers.h"
#include "Codes/Modules/UISystem/UISystemManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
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
    auto& notificationPanel = engine::GameObject::CreateWith<engine::RectTransform>("NotificationPanel", &canvas.transform());
    // The top-right corner of the screen, clear of the top sticker bar in the middle.
    auto& panelRect = static_cast<engine::RectTransform&>(notificationPanel.transform());
    panelRect.SetAnchorMin({1, 1});
    panelRect.SetAnchorMax({1, 1});
    panelRect.SetAnchoredPosition({-190, -70});
    notifications.stackPanel = &notificationPanel.transform();
    notifications.notificationPrefab = engine::Prefab::Find(kNotificationTemplate);
    auto& achievementManager = achievements.AddComponent<Codes::Modules::AchievementSystem::AchievementManager>();
    achievementManager.unlockStickerStack = &unlockStickers;
    achievementManager.notificationStack = &notifications;

    auto& uiSystem = engine::GameObject::Create("UISystem", &root.transform());
    auto& uiInput = uiSystem.AddComponent<Codes::Modules::InputSystem::UIInput>();
    uiSystem.AddComponent<Codes::Modules::UISystem::UISoundBank>();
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
