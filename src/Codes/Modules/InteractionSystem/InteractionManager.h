#pragma once
// InteractionManager: the game-wide holder of the interaction system, registered at start-up.
// It takes no per-frame call.
#include "MorvLib/Core/Singleton/Singleton.h"

namespace Codes::Modules::InteractionSystem {

class InteractionManager : public MorvLib::Core::Singleton::Singleton<InteractionManager> {
public:
    MORV_SINGLETON_NAME(InteractionManager)
};

}  // namespace Codes::Modules::InteractionSystem
