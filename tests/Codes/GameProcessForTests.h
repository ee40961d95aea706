#pragma once
// Whole-game tests (the start-up, the debugger's keys) run the real start-up in-process: between
// tests every process-wide service goes back to its first state.
#include <filesystem>

#include "Codes/Core/MessageDispatcher/Core/MessageManagerSystem.h"
#include "Codes/FlowMachine/BaseStateMainFlow.h"
#include "Codes/GameInit.h"
#include "Codes/Levels/LevelContainers.h"
#include "Codes/Modules/AchievementSystem/DataModel/AchievementStatus.h"
#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "Codes/Modules/AudioSystem/AudioManager.h"
#include "Codes/Modules/BuildVersion/BuildVersionManager.h"
#include "Codes/Modules/GameManager.h"
#include "Codes/Modules/GamePauseManager.h"
#include "Codes/Modules/GameSettingManager.h"
#include "Codes/Modules/InteractableSystem/Core/InteractionManager.h"
#include "Codes/Modules/LinkingSystem/GameLinkStatus.h"
#include "Codes/Modules/LinkingSystem/GameLinkingManager.h"
#include "Codes/Modules/LinkingSystem/LevelStatus.h"
#include "Codes/Modules/Loader/AssetsLoader.h"
#include "Codes/Modules/Loader/DataTableLoader.h"
#include "Codes/Modules/Localization/LocStylishFontConfig.h"
#include "Codes/Modules/Localization/LocalizationService.h"
#include "Codes/Modules/Transition/LevelTransitionManager.h"
#include "MorvLib/Core/EventSystem/EventSystem.h"
#include "MorvLib/Core/Game.h"
#include "MorvLib/Core/Pool/SimpleObjectPool.h"
#include "MorvLib/Core/Singleton/Singleton.h"
#include "MorvLib/Module/Timer/TimerSystem.h"
#include "TesskUtil/Core/Module/Time/TimeInfo.h"
#include "engine/scene/Application.h"
#include "engine/resources/Resources.h"
#include "engine/resources/StreamingAssets.h"
#include "engine/storage/SettingsStore.h"
#include "support/TestPaths.h"

namespace GameProcessForTests {

// Empties the slots of singletons: the object one holds is freed. Game::Close frees the
// registered ones; this frees those a test made by asking for one (`Instance()`) with no
// start-up before it (a level's flow asks the game manager, say), which would make the next
// start-up's registration of that singleton fail.
template <class... T>
void ForgetSingletons() {
    (MorvLib::Core::Singleton::Singleton<T>::ResetForTests(), ...);
}

inline void ResetProcessState() {
    MorvLib::Core::Game::Close();
    // Every singleton the start-up registers.
    ForgetSingletons<TesskUtil::Core::Module::Time::TimeInfo, Codes::Modules::LinkingSystem::GameLinkingManager,
                     MorvLib::Core::Pool::SimpleObjectPool, MorvLib::Core::EventSystem::EventSystem,
                     MorvLib::Module::Timer::TimerSystem, Codes::Core::MessageDispatcher::Core::MessageManagerSystem,
                     Codes::Modules::GameManager, Codes::Modules::Transition::LevelTransitionManager,
                     Codes::Modules::InteractableSystem::Core::InteractionManager, Codes::Modules::GamePauseManager,
                     Codes::Modules::BuildVersion::BuildVersionManager,
                     Codes::Modules::Localization::LocalizationService, Codes::Modules::AudioSystem::AudioManager>();
    Codes::GameInit::ResetForTests();
    Codes::GameInit::startupSequence = nullptr;
    Codes::Modules::GameSettingManager::ResetForTests();
    Codes::Modules::Loader::AssetsLoader::ResetForTests();
    Codes::Modules::Loader::DataTableLoader::Clear();
    Codes::Modules::LinkingSystem::LevelStatus::ResetForTests();
    Codes::Modules::LinkingSystem::GameLinkStatus::ResetForTests();
    Codes::Modules::AchievementSystem::DataModel::AchievementStatus::ResetForTests();
    Codes::Modules::AudioSystem::AudioKit::ResetForTests();
    Codes::Modules::AudioSystem::AudioManager::ResetForTests();
    Codes::Modules::Localization::LocalizationService::ResetForTests();
    Codes::Modules::Localization::Localized::ResetForTests();
    Codes::Modules::Localization::LocStylishFontConfigLoader::ResetForTests();
    engine::Application::ClearSimulatedSystemLanguage();
    Codes::FlowMachine::BaseStateMainFlow::pendingStateEvents().clear();
    engine::Resources::Clear();
    engine::StreamingAssets::ResetPath();
    // The containers of the scenes played (called before a test builds a scene, or once its
    // engine has shut down).
    Tests::Levels::ClearContainers();
}

// A fresh process state reading the build's own data, with an empty settings store.
inline void StartOnBuildData() {
    ResetProcessState();
    const std::filesystem::path buildDir = MOMENTS_BUILD_DIR;
    engine::Resources::AddFileRoot(buildDir / "Resources");
    engine::StreamingAssets::SetPath(buildDir / "StreamingAssets");
    engine::SettingsStore::Current().DeleteAll();
}

}  // namespace GameProcessForTests
