#pragma once
// GameLevelLightingManager: the scene's one holder of the root of the level's lights.
#include "MorvLib/Core/Singleton/MonoSingleton.h"
#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::Common::GameLighting {

class GameLevelLightingManager : public MorvLib::Core::Singleton::MonoSingleton<GameLevelLightingManager> {
public:
    ENGINE_TYPE_NAME(GameLevelLightingManager)

    // Scene data: the parent of the level's lights.
    engine::Ref<engine::Transform> root;
};

}  // namespace Codes::Levels::Common::GameLighting
