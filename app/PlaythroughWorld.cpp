#include "PlaythroughWorld.h"

#include <string>

#include "Codes/Modules/GameManager.h"

namespace app {

bool PlaythroughWorld::IsInState(std::string_view state) {
    auto* manager = Codes::Modules::GameManager::InstanceOrNull();
    auto* flow = manager ? manager->GetCurrentFlow() : nullptr;
    return flow && flow->IsInState(std::string(state));
}

engine::GameObject* PlaythroughWorld::MainActor() {
    auto* manager = Codes::Modules::GameManager::InstanceOrNull();
    engine::Component* actor = manager ? manager->GetMainActorComponent() : nullptr;
    return actor ? &actor->gameObject() : nullptr;
}

}  // namespace app
