#include "PlaythroughWorld.h"

#include <string>

#include "Codes/FlowMachine/BaseStateMainFlow.h"
#include "Codes/Modules/GameManager.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace app {

namespace {
// The level's flow as the game manager knows it, else (a flow that does not register itself,
// such as the start-up's) the first active one of the loaded scenes.
Codes::FlowMachine::BaseStateMainFlow* CurrentFlow() {
    auto* manager = Codes::Modules::GameManager::InstanceOrNull();
    if (auto* flow = dynamic_cast<Codes::FlowMachine::BaseStateMainFlow*>(manager ? manager->GetCurrentFlow() : nullptr))
        return flow;
    auto flows = engine::FindEnabledObjectsOfType<Codes::FlowMachine::BaseStateMainFlow>();
    return flows.empty() ? nullptr : flows.front();
}
}  // namespace

bool PlaythroughWorld::IsInState(std::string_view state) {
    auto* flow = CurrentFlow();
    return flow && flow->IsInState(std::string(state));
}

void PlaythroughWorld::WatchState(std::string_view state) {
    watched_ = std::string(state);
    entries_ = 0;
    Listen();
}

int PlaythroughWorld::WatchedStateEntries() {
    Listen();
    return entries_;
}

void PlaythroughWorld::Listen() {
    auto* flow = CurrentFlow();
    if (!flow || watched_.empty()) return;
    if (flow_.get() != flow) {  // another level's flow (a destroyed one reads empty)
        flow_ = flow;
        listening_.clear();
    }
    if (!listening_.insert(watched_).second) return;
    // The flow keeps its callbacks; this one only counts while the world lives and watches it.
    flow->RegisterStateCallback(watched_, Codes::Levels::Common::FrameworkContainer::EStateMachineStage::OnEnter,
                                [weak = weak_from_this(), name = watched_] {
                                    if (auto self = weak.lock(); self && self->watched_ == name) ++self->entries_;
                                });
}

engine::GameObject* PlaythroughWorld::MainActor() {
    auto* manager = Codes::Modules::GameManager::InstanceOrNull();
    engine::Component* actor = manager ? manager->GetMainActorComponent() : nullptr;
    return actor ? &actor->gameObject() : nullptr;
}

engine::Camera* PlaythroughWorld::AimCamera() {
    if (engine::GameObject* actor = MainActor()) {
        for (engine::Camera* camera : actor->GetComponentsInChildren<engine::Camera>(false))
            if (camera->enabled()) return camera;
    }
    return engine::Camera::main();
}

}  // namespace app
