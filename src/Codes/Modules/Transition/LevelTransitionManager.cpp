#include "Codes/Modules/Transition/LevelTransitionManager.h"

#include "Codes/FlowMachine/BaseStateMainFlow.h"
#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/async/Async.h"
#include "engine/async/EngineTasks.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Codes::Modules::Transition {

using MorvLib::Core::Logger::D;

void LevelTransitionManager::TransitLevel(const std::string& currentSceneId, const std::string& nextSceneId,
                                          std::shared_ptr<const Scriptables::MangaTransitionData>) {
    lastCurrentSceneId = currentSceneId;
    lastNextSceneId = nextSceneId;
    if (transiting_) {
        D::Warning("level transition already running, ignored: " + currentSceneId + " -> " + nextSceneId);
        return;
    }
    if (!engine::SceneRegistry::Has(nextSceneId)) {
        D::Err("level transition: no scene named " + nextSceneId);
        return;
    }
    Run(nextSceneId).Forget();
}

engine::Task<> LevelTransitionManager::Run(std::string nextSceneId) {
    transiting_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{transiting_};
    co_await engine::LoadSceneTask(nextSceneId, engine::LoadSceneMode::Single);
    engine::Scene scene = engine::SceneManager::GetSceneByName(nextSceneId);
    if (scene.IsValid()) engine::SceneManager::SetActiveScene(scene);
    // The new scene's components start and its graph enters "Entry" first.
    co_await engine::DelayFrame(1);
    auto* flow = engine::FindObjectOfType<FlowMachine::BaseStateMainFlow>();
    if (!flow) {
        D::Err("LevelTransition: no level flow in " + nextSceneId);
        co_return;
    }
    flow->TriggerState(FlowMachine::StateMachineDefaultDefines::Introduction);
}

}  // namespace Codes::Modules::Transition
