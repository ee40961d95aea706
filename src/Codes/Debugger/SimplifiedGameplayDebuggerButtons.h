#pragma once
// SimplifiedGameplayDebuggerButtons: the hidden debug button bar below the start-up object. It
// hides itself when it is created (so its object must be active when the start-up scene loads);
// the simplified debugger shows it. Each button calls one public operation:
//   UnlockAllLevels      every row of the level table, in table order, marked started (the
//                        level-status map is saved once per row);
//   LoadPreviousLevel    the scene whose row leads to the active scene (the last such row);
//   LoadNextLevel        the active scene's row's next scene (the last such row);
//   DoubleTimeScale, QuintupleTimeScale, ResetTimeScale: the time scale 2, 5 or 1;
//   CloseMenu            hides the bar.
// A scene without a row loads itself again. A load replaces the loaded scenes; once it has
// loaded, the new scene's root objects are switched on and, 0.02 s of game time later, its level
// flow gets "Introduction" through LevelFlowBase::TriggerIntroductionAfterLoad (which wires first
// every state-event component the level still has queued). A target scene the build does not
// hold is refused with a warning naming it, and nothing loads.
#include <memory>
#include <string>

#include "cfg/LevelConfig.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"

namespace engine {
class Transform;
}

namespace Codes::Debugger {

class SimplifiedGameplayDebuggerButtons : public engine::Component {
public:
    ENGINE_TYPE_NAME(SimplifiedGameplayDebuggerButtons)

    // The level table; taken from the loaded configuration tables on first use and kept (a
    // test may set its own).
    std::shared_ptr<const cfg::TbLevelConfig> levelTable;

    void Awake() override;

    void UnlockAllLevels();
    void LoadPreviousLevel();
    void LoadNextLevel();
    void DoubleTimeScale();
    void QuintupleTimeScale();
    void ResetTimeScale();
    void CloseMenu();

    // The level table, filled on first use; null while no tables are loaded.
    const cfg::TbLevelConfig* GetLevelTable();
    // The ExitToId of the last row whose SceneId is the name; the name itself without one.
    std::string FindNextSceneId(const std::string& sceneName);
    // The SceneId of the last row whose ExitToId is the name; the name itself without one.
    std::string FindPreviousSceneId(const std::string& sceneName);
    // The after-load step: the active scene's roots on, then "Introduction" 0.02 s later.
    void StartLoadedLevel();

    // The bar as the start-up scene authors it: an overlay canvas at the screen's top with one
    // button a operation, under `parent`. Its object is active (it hides itself at creation).
    static SimplifiedGameplayDebuggerButtons& CreateBar(engine::Transform& parent);

    static constexpr float kIntroductionDelay = 0.02f;

private:
    static engine::Task<> LoadLevel(engine::Ref<SimplifiedGameplayDebuggerButtons> self, std::string target);
    void OnLevelSceneLoaded();
};

}  // namespace Codes::Debugger
