#pragma once
// The one-time start-up work that GameInit runs when it is created: the settings, the table
// files, the game-wide singletons in their fixed order, the project assets, the sound engine,
// then the hand-over from the opening scene to the start menu "L000GameStart".
//
// GameInit::HasInitialized becomes true right after the hand-over was started (about three
// seconds of game time before the start menu is loaded). A loader failure (a missing or broken
// table file, a missing start-up resource) is logged as an error and quits with exit code 1;
// any other failure of an awaited step ends the sequence and is logged as an exception.
// GameInit::IsStartingUp holds from the sequence's first step until the hand-over has loaded the
// first game level (or a step failed): the developer tools refuse level jumps meanwhile.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Codes/GameInit.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"

namespace Codes {

struct StartupSequence {
    static constexpr const char* kOpeningScene = "_OpeningScene";
    static constexpr const char* kPersistentScene = "_Persistent";
    static constexpr const char* kFirstGameLevel = "L000GameStart";
    static constexpr int kHandOverDelayMs = 3000;
    static constexpr int kPrepareFirstFramesAfterMs = 1000;

    // The scene the hand-over loads: the start menu, unless a run asks for a game level
    // (`moments --scene L001` plays that level after the same start-up).
    static inline std::string firstGameLevel = kFirstGameLevel;
    // The scenes that are game levels (marked by their builders: MOMENTS_LEVEL_SCENE,
    // MOMENTS_LEVEL_VARIANT, MOMENTS_MENU_SCENE).
    static std::set<std::string>& GameLevels();
    // What a built game scene is: a story level (a row of the level table that a player plays),
    // a variant of one (the same level built with other values, for routes and tests), or a menu
    // (the start menu, the title).
    enum class SceneKind { Level, Variant, Menu };
    struct BuiltScene {
        std::string name;
        SceneKind kind = SceneKind::Level;
        std::string of;  // the level a variant is built from; the scene's own name otherwise
    };
    // The one list of built game scenes, by name: every cross-level check reads it, so a scene
    // joins them all by being built.
    static const std::map<std::string, BuiltScene>& BuiltScenes();
    // The built scenes of the given kinds, in name order.
    static std::vector<BuiltScene> BuiltScenesOf(std::initializer_list<SceneKind> kinds);
    static std::vector<std::string> BuiltSceneNamesOf(std::initializer_list<SceneKind> kinds);
    static const char* KindName(SceneKind kind);
    static void MarkGameLevel(const std::string& scene, SceneKind kind = SceneKind::Level, const std::string& of = {});
    static bool IsGameLevel(const std::string& scene) { return GameLevels().contains(scene); }
    // Game levels that hold no level flow by design (the title screen): the first-scene load
    // finds none there and says so as a plain line, not an error. Marked by their builders.
    static std::set<std::string>& ScenesWithoutFlow();
    static void MarkSceneWithoutFlow(const std::string& scene) { ScenesWithoutFlow().insert(scene); }

    // Makes the sequence the one GameInit runs.
    static void Install();

    static engine::Task<> Run(engine::Ref<GameInit> init);
    // Registers the game-wide singletons of the step after the table files, in their order.
    static void RegisterGameSingletons();
    static engine::Task<> SceneHandOver(engine::Ref<GameInit> init);
    static engine::Task<> LoadFirstGameLevel(engine::Ref<GameInit> init);
    static engine::Task<> PrepareFirstFrames();
};

}  // namespace Codes
