// "_Persistent": the objects that stay loaded for the whole run: the persistent UI (its canvas
// with the pause menu's place, the UI system object with its manager and its UI input), the two
// UI event systems, held by GamePersistentManager, and the achievement system (manager, sticker
// unlock queue, notification stack; no notification template is authored yet).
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
#include "engine/ui/RectTransform.h"

ENGINE_SCENE("_Persistent") {
    auto& root = engine::GameObject::Create("GamePersistentManager");
    auto& canvas = engine::GameObject::CreateWith<engine::RectTransform>("UICanvas", &root.transform());
    auto& uiCanvas = canvas.AddComponent<engine::Canvas>();
    uiCanvas.SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    auto& pauseMenuRoot = engine::GameObject::CreateWith<engine::RectTransform>("PauseMenuRoot", &canvas.transform());
    auto& eventSystem = engine::GameObject::Create("EventSystem", &root.transform());
    auto& uiEventSystem = engine::GameObject::Create("UIEventSystem", &root.transform());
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

    auto& manager = root.AddComponent<Codes::Modules::GamePersistentManager>();
    manager.canvas = &canvas;
    manager.eventSystem = &eventSystem;
    manager.uiEventSystem = &uiEventSystem;
}
