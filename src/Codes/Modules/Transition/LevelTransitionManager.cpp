/*
 * Hands the game from one level scene to the next, or loads the same one afresh. TransitLevel
 * makes its checks synchronously, then Run does the waiting work: loader, page turn, a plain
 * switch if that failed, and finally the introduction of the new scene's flow. ReloadSceneAsync is
 * a separate path that uses neither the loader nor the page turn. Two shared flags tell the rest
 * of the game which phase is under way; each is cleared by a destructor, so a task that throws or
 * is dropped halfway clears it too.
 */
#include "Codes/Modules/Transition/LevelTransitionManager.h"
#include "Codes/Modules/GameManager.h"

#include <stdexcept>

#include "Codes/Modules/AudioSystem/AudioManager.h"
#include "Codes/Modules/ILevelFlow.h"
#include "Codes/GameInit.h"
#include "Codes/Modules/Loader/AssetsLoader.h"
#include "Codes/Modules/Transition/MangaTransitionLoader.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/async/Async.h"
#include "engine/async/Cancellation.h"
#include "engine/async/EngineTasks.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/core/Format.h"
#include "cfg/LevelConfig.h"
#include "cfg/Tables.h"

#include <set>
#include <vector>

namespace Codes::Modules::Transition {

using MorvLib::Core::Logger::D;

namespace {
constexpr engine::Color kGreen(0, 1, 0, 1);

// Holds its own share of the flag, so clearing it stays valid even if the manager is gone before
// the task's frame is destroyed.
struct ClearOnExit {
    std::shared_ptr<bool> flag;
    ~ClearOnExit() { *flag = false; }
};
}  // namespace

// Not a coroutine itself: each refusal is decided before the call returns, and the flag is up
// before Run starts, so a second call in the same frame is already refused. The refusals come
// before LeaveCurrentLevel, so a refused request leaves the current level running.
engine::Task<> LevelTransitionManager::TransitLevel(const std::string& currentSceneId, const std::string& nextSceneId,
                                                    std::shared_ptr<const Scriptables::MangaTransitionData> data) {
    // Recorded before the checks, so these hold refused requests too, and the scene asked for
    // rather than the one the level table led to.
    lastCurrentSceneId = currentSceneId;
    lastNextSceneId = nextSceneId;
    if (*transiting_) {
        D::Warning("LevelTransition: a transition is running, " + currentSceneId + " -> " + nextSceneId + " is refused");
        return engine::CompletedTask();
    }
    const std::string target = NextSceneInTheGame(currentSceneId, nextSceneId);
    if (target.empty()) {
        D::Err("LevelTransition: there is no scene named " + nextSceneId + "; " + currentSceneId + " stays");
        return engine::CompletedTask();
    }
    // The header defaults data to null, so a call that omits it ends here.
    if (!data) {
        D::Err("LevelTransition: no transition data for " + currentSceneId + " -> " + target);
        return engine::CompletedTask();
    }
    *transiting_ = true;
    if (auto* manager = GameManager::InstanceOrNull()) manager->LeaveCurrentLevel();
    // The next level's own sounds decode while the page turns, not in its first frame.
    if (auto* audio = AudioSystem::AudioManager::InstanceOrNull()) audio->PrepareBankOf(target);
    return Run(currentSceneId, target, std::move(data));
}

// Example: the rows lead A to B, B to C and C to D, and the game holds only A and D. Asked for B
// from A, the loop passes B and C and returns D. Without loaded tables only a scene the game holds
// can be reached.
std::string LevelTransitionManager::NextSceneInTheGame(const std::string& currentSceneId, const std::string& nextSceneId) {
    if (engine::SceneRegistry::Has(nextSceneId)) return nextSceneId;
    const auto& tables = Loader::AssetsLoader::ConfigTables;
    if (!tables) return {};
    const cfg::TbLevelConfig& table = tables->TbLevelConfig();
    // The level table's rows in story order: each row names the scene after its own.
    auto exitOf = [&table](const std::string& sceneId) -> const std::string* {
        // Points into the table's row, without a copy. If several rows share a SceneId, the last
        // one wins.
        const std::string* exit = nullptr;
        for (const auto& row : table.DataList())
            if (row && row->SceneId == sceneId) exit = &row->ExitToId;
        return exit;
    };
    std::vector<std::string> passed;
    // Seeding with the current scene ends a chain that returns to it when the game does not hold
    // it; the check after the loop covers the case where it does. Any other cycle ends when insert
    // meets a scene for the second time.
    std::set<std::string> seen{currentSceneId};
    std::string scene = nextSceneId;
    while (!engine::SceneRegistry::Has(scene)) {
        const std::string* exit = exitOf(scene);
        if (!exit || !seen.insert(scene).second) return {};
        passed.push_back(scene);
        scene = *exit;
    }
    if (scene == currentSceneId) return {};
    std::string names;
    // Three passed scenes read "B, C and D"; five read "the 5 levels B to F". The list has at
    // least one entry here, since a held nextSceneId returned at the top.
    if (passed.size() <= 4) {
        for (size_t i = 0; i < passed.size(); ++i)
            names += (i == 0 ? "" : i + 1 == passed.size() ? " and " : ", ") + passed[i];
    } else {
        names = engine::Format("the {0} levels {1} to {2}", passed.size(), passed.front(), passed.back());
    }
    D::Info("LevelTransition: " + currentSceneId + " goes on to " + scene + ", past " + names +
            ", which the game does not hold");
    return scene;
}

engine::Task<> LevelTransitionManager::EnsureLoader() {
    if (transitionLoader) co_return;
    auto prefab = co_await Loader::AssetsLoader::LoadAssetByKeyAsync<engine::Prefab>(Loader::AssetKey::MangaTransitionLoader,
                                                                                      false);
    if (!prefab) throw std::runtime_error("no asset is registered under the asset key MangaTransitionLoader");
    // Without GameInit as parent the loader would belong to a level scene and be destroyed with
    // it, hence DontDestroyOnLoad.
    GameInit* init = GameInit::Held();
    engine::GameObject& object = engine::Instantiate(*prefab, init ? &init->transform() : nullptr);
    if (!init) engine::DontDestroyOnLoad(object);
    auto* loader = object.GetComponent<MangaTransitionLoader>();
    // The useless instance is destroyed before the throw, and transitionLoader stays unset, so the
    // next transition tries again.
    if (!loader) {
        engine::Destroy(object);
        throw std::runtime_error("the asset of the key MangaTransitionLoader has no MangaTransitionLoader");
    }
    transitionLoader = loader;
    ++loaderCreations;
}

// Takes its strings by value because the coroutine outlives the caller's arguments.
// FallBackToPlainSwitch can take references, as this frame holds them while it waits.
engine::Task<> LevelTransitionManager::Run(std::string currentSceneId, std::string nextSceneId,
                                           std::shared_ptr<const Scriptables::MangaTransitionData> data) {
    ClearOnExit done{transiting_};
    // The failure is carried out of the catch block as text because C++ allows no co_await inside
    // a handler. Empty text means success, so an exception with an empty message gets a
    // substitute.
    std::string failure;
    try {
        co_await EnsureLoader();
        transitionLoader->gameObject().SetActive(true);
        co_await transitionLoader->TransitScene(currentSceneId, nextSceneId, data);
    } catch (const std::exception& e) {
        failure = e.what();
        if (failure.empty()) failure = "unknown failure";
    }
    // Looked up again, as it is null when EnsureLoader threw. The loader is hidden on success and
    // failure alike, before any fallback.
    if (MangaTransitionLoader* loader = transitionLoader.get()) loader->gameObject().SetActive(false);
    if (!failure.empty()) {
        D::Err("LevelTransition: the transition " + currentSceneId + " -> " + nextSceneId + " failed: " + failure);
        co_await FallBackToPlainSwitch(currentSceneId, nextSceneId);
        if (!engine::SceneManager::IsLoaded(nextSceneId)) co_return;
    }
    co_await engine::DelayFrame(1);
    TriggerIntroductionIn(nextSceneId);
}

engine::Task<> LevelTransitionManager::FallBackToPlainSwitch(const std::string& currentSceneId,
                                                             const std::string& nextSceneId) {
    engine::Scene next = engine::SceneManager::GetSceneByName(nextSceneId);
    if (!next.IsValid()) {
        D::Err("LevelTransition: " + nextSceneId + " did not load; " + currentSceneId + " stays");
        co_return;
    }
    engine::SceneManager::SetActiveScene(next);
    // The old scene may already be unloaded if the page turn failed in its last steps. With equal
    // names, unloading would take away the scene just made active.
    if (currentSceneId != nextSceneId && engine::SceneManager::IsLoaded(currentSceneId))
        co_await engine::UnloadSceneTask(currentSceneId);
    D::Warning("LevelTransition: switched to " + nextSceneId + " without the page transition");
}

void LevelTransitionManager::TriggerIntroductionIn(const std::string& sceneId) {
    ILevelFlow* flow = nullptr;
    for (auto* candidate : engine::FindObjectsOfType<ILevelFlow>()) {
        engine::Scene scene = candidate->FlowComponent().gameObject().scene();
        if (scene.IsValid() && scene.name() == sceneId) {
            flow = candidate;
            break;
        }
    }
    // Reached when no flow's own scene has the name, for example when the flow lives in another
    // loaded scene.
    if (!flow) flow = engine::FindObjectOfType<ILevelFlow>();
    // A scene without a level flow finishes quietly.
    if (flow) flow->EnterIntroductionAfterLoad();
}

// With no valid active scene the name is empty too, and ReloadSceneAsync logs the error and stops.
engine::Task<> LevelTransitionManager::RestartCurrentLevel() {
    engine::Scene scene = engine::SceneManager::GetActiveScene();
    std::string name = scene.IsValid() ? scene.name() : std::string();
    return ReloadSceneAsync(scene, std::move(name));
}

engine::Task<> LevelTransitionManager::ReloadSceneAsync(engine::Scene currScene, std::string loadSceneName) {
    if (!currScene.IsValid()) {
        D::Err(engine::Format("CurrScene is null, Scene buildIndex {0} {1}", currScene.buildIndex(), currScene.IsValid()));
        co_return;
    }
    if (loadSceneName.empty()) {
        D::Err("LoadSceneName is null");
        co_return;
    }
    D::Info(engine::Format("Switch scene buildIndex {0} ", currScene.buildIndex()) + "to level scene " + loadSceneName,
            kGreen);
    if (auto* manager = GameManager::InstanceOrNull()) manager->LeaveCurrentLevel();
    co_await engine::DelayFrame(2);
    {
        // The inner block limits the flag to the load itself: it is down again before the new
        // roots are activated and the introduction starts.
        struct Restarting {
            std::shared_ptr<bool> flag;
            ~Restarting() { *flag = false; }
        } restarting{restartingLevel_};
        *restartingLevel_ = true;
        co_await engine::LoadSceneTask(loadSceneName, engine::LoadSceneMode::Single);
    }
    // The active scene is asked for again here because the single-mode load has replaced the one
    // passed in.
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects()) root->SetActive(true);
    co_await StartReloadedLevelAsync();
}

engine::Task<> LevelTransitionManager::StartReloadedLevelAsync() {
    co_await engine::DelayFrame(2);
    co_await engine::DelayFrame(1);
    co_await engine::Delay(20);
    // Searches by type alone, without matching a scene name as TriggerIntroductionIn does. A scene
    // without a flow just ends here.
    if (auto* flow = engine::FindObjectOfType<ILevelFlow>()) flow->EnterIntroductionAfterLoad();
}

}  // namespace Codes::Modules::Transition
