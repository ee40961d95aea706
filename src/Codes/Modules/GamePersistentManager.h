#pragma once
// GamePersistentManager: the component singleton of the scene "_Persistent", which holds what
// stays loaded for the whole run (the UI canvas and the UI's input event systems). When created it
// keeps its object across scene loads and switches from the engine's default event system to the
// UI one.
#include "MorvLib/Core/Singleton/MonoSingleton.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"

namespace Codes::Modules {

class GamePersistentManager : public MorvLib::Core::Singleton::MonoSingleton<GamePersistentManager> {
public:
    ENGINE_TYPE_NAME(GamePersistentManager)

    // Set by the scene: the persistent UI's canvas and the two event systems.
    engine::Ref<engine::GameObject> canvas;
    engine::Ref<engine::GameObject> eventSystem;
    engine::Ref<engine::GameObject> uiEventSystem;

    void Awake() override;
};

// Opens the game's web link from the menus; this game has none, so it does nothing.
struct GameWebLinkManager {
    static void OpenWebLink() {}
};

}  // namespace Codes::Modules
