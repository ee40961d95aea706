#pragma once
// LevelTransitionManager: turns the end of a level into the next scene.
//
// TransitLevel(current, next, data) returns at once; the transition then creates the page
// transition loader on its first use (from the asset key MangaTransitionLoader, under GameInit,
// kept for the whole run), shows it, plays the page transition (MangaTransitionLoader), hides it,
// waits one frame and moves the new scene's level flow to "Introduction". A second TransitLevel
// while one runs is refused with a warning. A next scene the game does not hold is passed over
// along the level table (each row's ExitToId), to the first scene in story order that it holds,
// with one Info line naming the scenes passed; when no such scene follows, the transition is
// refused with an error and the current scene stays.
//
// A transition that fails is logged as an error naming both scenes and the reason; the loader
// has put back what it had changed. When the next scene did load it becomes the level by a plain
// switch (the old scene is unloaded) and still receives "Introduction"; otherwise the old scene
// stays as it was.
//
// RestartCurrentLevel() reloads the active scene in single mode, activates its root objects and
// moves its flow to "Introduction" after 3 frames and 0.02 s of game time (none passes at time
// scale 0).
//
// Every "Introduction" given here goes through the flow's EnterIntroductionAfterLoad (the rule of
// LevelFlowBase::TriggerIntroductionAfterLoad).
#include <memory>
#include <string>

#include "MorvLib/Core/Singleton/Singleton.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"

namespace Codes::Scriptables {
class MangaTransitionData;
}

namespace Codes::Modules::Transition {

class MangaTransitionLoader;

class LevelTransitionManager : public MorvLib::Core::Singleton::Singleton<LevelTransitionManager> {
public:
    MORV_SINGLETON_NAME(LevelTransitionManager)

    // Fire and forget (the task is returned for tests; callers drop it).
    engine::Task<> TransitLevel(const std::string& currentSceneId, const std::string& nextSceneId,
                                std::shared_ptr<const Scriptables::MangaTransitionData> data = nullptr);
    engine::Task<> RestartCurrentLevel();
    engine::Task<> ReloadSceneAsync(engine::Scene currScene, std::string loadSceneName);
    engine::Task<> StartReloadedLevelAsync();

    // The scene a transition from currentSceneId asked for nextSceneId goes to: nextSceneId when
    // the game holds it, else the first held scene after it in story order (logged once at Info,
    // naming the scenes passed over); empty when none follows or the chain comes back round.
    static std::string NextSceneInTheGame(const std::string& currentSceneId, const std::string& nextSceneId);

    bool IsTransiting() const { return *transiting_; }
    // True while RestartCurrentLevel (ReloadSceneAsync) replaces the level's scene with a new copy
    // of it: a flow destroyed then may keep its level's container for the copy.
    bool IsRestartingLevel() const { return *restartingLevel_; }
    // The loader, once the first transition made it.
    MangaTransitionLoader* TransitionLoader() const { return transitionLoader.get(); }
    // The last hand-over asked for (tests and logs).
    std::string lastCurrentSceneId;
    std::string lastNextSceneId;
    // Loader creations of this run (tests).
    int loaderCreations = 0;

    engine::Ref<MangaTransitionLoader> transitionLoader;

private:
    engine::Task<> Run(std::string currentSceneId, std::string nextSceneId,
                       std::shared_ptr<const Scriptables::MangaTransitionData> data);
    engine::Task<> EnsureLoader();
    engine::Task<> FallBackToPlainSwitch(const std::string& currentSceneId, const std::string& nextSceneId);
    // The level flow of the scene (any loaded flow when the scene has none of its own).
    static void TriggerIntroductionIn(const std::string& sceneId);
    // Shared with the running task, which clears it when it ends (also when it is destroyed).
    std::shared_ptr<bool> transiting_ = std::make_shared<bool>(false);
    // Set by the reload around its scene load; cleared when the load ends (or its task is destroyed).
    std::shared_ptr<bool> restartingLevel_ = std::make_shared<bool>(false);
};

}  // namespace Codes::Modules::Transition
