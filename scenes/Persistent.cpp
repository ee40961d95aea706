// "_Persistent": the objects that stay loaded for the whole run: the persistent UI (its canvas
// with the pause menu's place, the UI system object with its manager and its UI input), the two
// UI event system objects, held by GamePersistentManager, and the achievement system (manager,
// sticker unlock queue, notification stack; no notification template is authored yet), and the
// fidget-toy panel (its system under the UI system object, its panel on the canvas). The
// canvas is 720 units tall whatever the screen. "UIEventSystem", which the manager switches on,
// carries the game's one UI event system: pointer clicks reach the persistent panels (pause menu,
// settings, level choice) in every scene, and a scene adds none of its own while it is live.
#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "Codes/Modules/AchievementSystem/NotificationStack.h"
#include "Codes/Modules/AchievementSystem/UnlockStickerStack.h"
#include "Codes/Modules/GamePersistentManager.h"
#include "Codes/Modules/InputSystem/UIInput.h"
#include "Codes/Modules/UISystem/PauseMenu/PauseMenuControllers.h"
#include "Codes/Modules/UISystem/UISystemManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "scenes/Templates/FidgetToys.h"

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
