#pragma once
// GoldenFinger: two developer hot keys, live only while the debug mode is not Off (a normal run
// has none). Each frame, in this order:
//   P went down this frame (a key-down, not while held, so one press acts once): every achievement
//     is wiped (AchievementStatus::ResetAll), the achievement manager reloads its state so that
//     later unlocks work, " Reset Achievement State" is logged in grey, then RestartApplication;
//   H went down this frame: GameWebLinkManager::OpenWebLink (this build has no link).
//
// RestartApplication restarts the game inside the running process: the time scale goes back to 1
// and a pause is lifted, then the start-up's own hand-over to the start menu runs again (every
// scene but the kept objects is unloaded, "L000GameStart" loads and gets "Introduction"). While
// that load runs a second restart (another P) is ignored. It never looks for or starts a program
// file.
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Codes {
class GameInit;
}

namespace Codes::Debugger {

class GoldenFinger : public engine::Component {
public:
    ENGINE_TYPE_NAME(GoldenFinger)

    void Update() override;

    static void RestartApplication();
    // Restarts asked for so far in this process (tests and logs).
    static inline int restarts = 0;
    // True from a restart until its load of the start menu has finished.
    static bool Restarting() { return restarting_; }

private:
    static engine::Task<> RunRestart(engine::Ref<GameInit> init);
    static inline bool restarting_ = false;
    void CheckHotKeys();
    bool pWasDown_ = false;
    bool hWasDown_ = false;
};

}  // namespace Codes::Debugger
