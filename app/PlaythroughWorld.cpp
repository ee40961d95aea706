#include "PlaythroughWorld.h"

#include <string>

#include "Codes/Debugger/LevelViewCheck.h"
#include "Codes/FlowMachine/BaseStateMainFlow.h"
#include "Codes/Levels/Common/Characters/Base/LevelMainActorController.h"
#include "Codes/Modules/GameManager.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace app {

namespace {
Codes::Modules::GameManager* Manager() { return Codes::Modules::GameManager::InstanceOrNull(); }
}  // namespace

Codes::FlowMachine::BaseStateMainFlow* PlaythroughWorld::CurrentFlow() const {
    auto* stale = stale_.get();
    auto* manager = Manager();
    if (auto* flow = dynamic_cast<Codes::FlowMachine::BaseStateMainFlow*>(manager ? manager->GetCurrentFlow() : nullptr);
        flow && flow != stale)
        return flow;
    for (auto* flow : engine::FindEnabledObjectsOfType<Codes::FlowMachine::BaseStateMainFlow>())
        if (flow != stale) return flow;
    return nullptr;
}

bool PlaythroughWorld::IsInState(std::string_view state) {
    auto* flow = CurrentFlow();
    return flow && flow->IsInState(std::string(state));
}

void PlaythroughWorld::WatchState(std::string_view state) {
    watched_ = std::string(state);
    entries_ = 0;
    // A level already being left when the step starts is not the one it waits on.
    auto* manager = Manager();
    stale_ = manager ? dynamic_cast<Codes::FlowMachine::BaseStateMainFlow*>(manager->leavingFlow.get()) : nullptr;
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
                                [weak = weak_from_this(), name = watched_, of = engine::Ref<Codes::FlowMachine::BaseStateMainFlow>(flow)] {
                                    auto self = weak.lock();
                                    // An entry by a level that was being left when the step started
                                    // is not the running level's.
                                    if (!self || self->watched_ != name || !of || of.get() == self->stale_.get()) return;
                                    ++self->entries_;
                                });
}

engine::GameObject* PlaythroughWorld::MainActor() {
    auto* manager = Manager();
    // The main actor of a level being left is not the running level's.
    if (manager && manager->GetCurrentFlow() && manager->IsLeaving(manager->GetCurrentFlow())) return nullptr;
    engine::Component* actor = manager ? manager->GetMainActorComponent() : nullptr;
    return actor ? &actor->gameObject() : nullptr;
}

bool PlaythroughWorld::MainActorSteered() {
    if (!MainActor()) return false;
    auto* actor = Manager()->GetMainActor<Codes::Levels::Common::Characters::Base::LevelMainActorController>();
    return actor && Codes::Debugger::SteeredNow(*actor);
}

bool PlaythroughWorld::ObjectSteered(engine::GameObject& object) {
    auto* input = object.GetComponent<Codes::Modules::InputSystem::GameInput>();
    auto* actions = input ? input->PlayerInputActions() : nullptr;
    return actions && actions->m_Player_Move && actions->m_Player_Move->enabled();
}

engine::Camera* PlaythroughWorld::AimCamera() {
    if (engine::GameObject* actor = MainActor()) {
        for (engine::Camera* camera : actor->GetComponentsInChildren<engine::Camera>(false))
            if (camera->enabled()) return camera;
    }
    return engine::Camera::main();
}

}  // namespace app
