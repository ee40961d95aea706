/*
 * Polls two debug keys on each Update and turns a fresh press into an achievement wipe with a
 * restart, or into a web link call. The restart runs as a coroutine nobody awaits, so the static
 * restarting_ flag, shared by all instances, tells later presses that one is still loading.
 */
#include "Codes/Debugger/GoldenFinger.h"

#include "Codes/GameInit.h"
#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "Codes/Modules/AchievementSystem/DataModel/AchievementStatus.h"
#include "Codes/Modules/GamePauseManager.h"
#include "Codes/Modules/GamePersistentManager.h"
#include "Codes/Modules/GameSettingManager.h"
#include "Codes/StartupSequence.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/input/InputDevice.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace Codes::Debugger {

using MorvLib::Core::Logger::D;
using Modules::GameSettingManager;

void GoldenFinger::Update() { CheckHotKeys(); }

void GoldenFinger::CheckHotKeys() {
    auto& keyboard = engine::Keyboard::current();
    const bool pDown = keyboard[engine::Key::P].isPressed();
    const bool hDown = keyboard[engine::Key::H].isPressed();
    const bool pPressed = pDown && !pWasDown_;
    const bool hPressed = hDown && !hWasDown_;
    // Stored before the debug mode check, so a key already held when the mode is switched on does
    // not count as a new press.
    pWasDown_ = pDown;
    hWasDown_ = hDown;
    if (GameSettingManager::CurrentDebugMode() == GameSettingManager::EDebugMode::Off) return;

    // Both refusals are tested before the wipe, so a refused press leaves the achievements
    // untouched.
    if (pPressed && GameInit::IsStartingUp()) {
        D::Log("[Game Debugger] The start-up is running: the restart key does nothing until it has ended");
    } else if (pPressed && restarting_) {
        D::Log("[Game Debugger] A restart is loading: the restart key does nothing until it has loaded");
    } else if (pPressed) {
        Modules::AchievementSystem::DataModel::AchievementStatus::ResetAll();
        if (auto* manager = engine::FindObjectOfType<Modules::AchievementSystem::AchievementManager>(true))
            manager->LoadAchievementState();
        D::Info(" Reset Achievement State", engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
        RestartApplication();
    }
    if (hPressed) Modules::GameWebLinkManager::OpenWebLink();
}

void GoldenFinger::RestartApplication() {
    GameInit* init = GameInit::Held();
    if (!init) init = engine::FindObjectOfType<GameInit>(true);
    if (!init) {
        D::Warning("RestartApplication: no start-up object, so the game cannot restart");
        return;
    }
    // Repeats the key handler's test for callers that come here directly; an ignored request is
    // not counted in restarts.
    if (restarting_) return;
    ++restarts;
    // A fresh start runs at normal speed and unpaused.
    if (auto* pause = Modules::GamePauseManager::InstanceOrNull(); pause && pause->isPaused) pause->ResumeGame();
    engine::Time::SetTimeScale(1.0f);
    RunRestart(engine::Ref<GameInit>(*init)).Forget();
}

engine::Task<> GoldenFinger::RunRestart(engine::Ref<GameInit> init) {
    restarting_ = true;
    // The destructor clears the flag however the coroutine ends, an exception included; otherwise
    // a failed load would block later restarts.
    struct Done {
        ~Done() { restarting_ = false; }
    } done;
    co_await StartupSequence::LoadFirstGameLevel(init);
}

}  // namespace Codes::Debugger
