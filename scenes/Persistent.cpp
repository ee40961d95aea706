// "_Persistent": the objects that stay loaded for the whole run: the persistent UI's place (its
// canvas), the two UI event systems, held by GamePersistentManager, and the achievement system.
#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "Codes/Modules/GamePersistentManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

ENGINE_SCENE("_Persistent") {
    auto& root = engine::GameObject::Create("GamePersistentManager");
    auto& canvas = engine::GameObject::Create("UICanvas", &root.transform());
    auto& eventSystem = engine::GameObject::Create("EventSystem", &root.transform());
    auto& uiEventSystem = engine::GameObject::Create("UIEventSystem", &root.transform());
    uiEventSystem.SetActive(false);
    engine::GameObject::Create("AchievementSystem", &root.transform())
        .AddComponent<Codes::Modules::AchievementSystem::AchievementManager>();
    auto& manager = root.AddComponent<Codes::Modules::GamePersistentManager>();
    manager.canvas = &canvas;
    manager.eventSystem = &eventSystem;
    manager.uiEventSystem = &uiEventSystem;
}
