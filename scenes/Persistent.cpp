// "_Persistent": the objects that stay loaded for the whole run: the persistent UI's place (its
// canvas), the two UI event systems, held by GamePersistentManager, and the achievement system
// (manager, sticker unlock queue, notification stack; no notification template is authored yet).
#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "Codes/Modules/AchievementSystem/NotificationStack.h"
#include "Codes/Modules/AchievementSystem/UnlockStickerStack.h"
#include "Codes/Modules/GamePersistentManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

ENGINE_SCENE("_Persistent") {
    auto& root = engine::GameObject::Create("GamePersistentManager");
    auto& canvas = engine::GameObject::Create("UICanvas", &root.transform());
    auto& eventSystem = engine::GameObject::Create("EventSystem", &root.transform());
    auto& uiEventSystem = engine::GameObject::Create("UIEventSystem", &root.transform());
    uiEventSystem.SetActive(false);
    auto& achievements = engine::GameObject::Create("AchievementSystem", &root.transform());
    auto& unlockStickers = achievements.AddComponent<Codes::Modules::AchievementSystem::UnlockStickerStack>();
    auto& notifications = achievements.AddComponent<Codes::Modules::AchievementSystem::NotificationStack>();
    notifications.stackPanel = &engine::GameObject::Create("NotificationPanel", &canvas.transform()).transform();
    auto& achievementManager = achievements.AddComponent<Codes::Modules::AchievementSystem::AchievementManager>();
    achievementManager.unlockStickerStack = &unlockStickers;
    achievementManager.notificationStack = &notifications;
    auto& manager = root.AddComponent<Codes::Modules::GamePersistentManager>();
    manager.canvas = &canvas;
    manager.eventSystem = &eventSystem;
    manager.uiEventSystem = &uiEventSystem;
}
