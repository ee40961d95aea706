// The real start-up, in process: the first scene "_Launch" with the game's own data as the build
// wrote it, played headless until the start menu runs. What the settings and the persistent
// scene wire up is checked on the objects themselves, not through hooks.
#include <gtest/gtest.h>

#include <filesystem>

#include "Codes/Debugger/SimplifiedGameplayDebugger.h"
#include "Codes/FlowMachine/BaseStateMainFlow.h"
#include "Codes/GameInit.h"
#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "Codes/Modules/AchievementSystem/DataModel/AchievementStatus.h"
#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "Codes/Modules/AudioSystem/AudioManager.h"
#include "Codes/Modules/GameManager.h"
#include "Codes/Modules/GameSettingManager.h"
#include "Codes/Modules/InputSystem/DebugInput.h"
#include "Codes/Modules/LinkingSystem/GameLinkStatus.h"
#include "Codes/Modules/LinkingSystem/LevelStatus.h"
#include "Codes/Modules/Loader/AssetsLoader.h"
#include "Codes/Modules/Loader/DataTableLoader.h"
#include "Codes/Modules/Localization/LocStylishFontConfig.h"
#include "Codes/Modules/Localization/LocalizationService.h"
#include "engine/scene/Application.h"
#include "MorvLib/Core/Game.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/StreamingAssets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "engine/testing/HeadlessEngine.h"
#include "tests/Codes/GameProcessForTests.h"

namespace {

using Codes::GameInit;
using Codes::Modules::AchievementSystem::AchievementManager;
using Codes::Modules::AchievementSystem::DataModel::AchievementStatus;


using GameProcessForTests::ResetProcessState;

class StartupSequenceTest : public ::testing::Test {
protected:
    void SetUp() override { GameProcessForTests::StartOnBuildData(); }
    void TearDown() override {
        e.engine().Shutdown();  // the quit: GameInit closes the registry
        engine::SettingsStore::Current().DeleteAll();
        ResetProcessState();
    }
    engine::HeadlessEngine e;
};

}  // namespace

TEST_F(StartupSequenceTest, TheStartupAddsTheDebuggerAndLoadsTheAchievementsBeforeTheStartMenu) {
    engine::SceneManager::LoadSceneNow("_Launch");
    ASSERT_TRUE(e.stepUntil([] { return GameInit::HasInitialized(); }, 600));
    GameInit* init = engine::FindObjectOfType<GameInit>(true);
    ASSERT_NE(init, nullptr);

    // The debug mode is Simplified at every start: the simplified debugger on the start-up
    // object, which, once started, owns a DebugInput of its own, switched on.
    auto* debugger = init->gameObject().GetComponent<Codes::Debugger::SimplifiedGameplayDebugger>();
    ASSERT_NE(debugger, nullptr);
    e.step(1);
    ASSERT_TRUE(debugger->debugInput);
    EXPECT_EQ(&debugger->debugInput->gameObject(), &init->gameObject());

    // The start menu comes about three seconds later; by then the achievement statuses are loaded.
    ASSERT_TRUE(e.stepUntil([] { return engine::SceneManager::GetSceneByName("L000GameStart").IsValid(); }, 600));
    e.step(5);
    EXPECT_TRUE(AchievementStatus::AchievementStatusMap.has_value());
    EXPECT_TRUE(engine::SettingsStore::Current().HasKey("AchievementStatusMap"));
    EXPECT_EQ(engine::GameObject::Find("[AchievementManager]"), nullptr) << "the persistent one is found";
    AchievementManager* manager = AchievementManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->gameObject().scene().name(), "DontDestroyOnLoad");
}

namespace {

// A first start on an empty store: the six audio settings are stored with their defaults, the
// language is the device's when the game offers it at first start, else English, and the sound
// engine is up with its emitters and the bank map.
void ExpectFirstStartStores(engine::HeadlessEngine& e, engine::SystemLanguage device, const char* language) {
    engine::Application::SimulateSystemLanguage(device);
    engine::SceneManager::LoadSceneNow("_Launch");
    ASSERT_TRUE(e.stepUntil([] { return GameInit::HasInitialized(); }, 600));
    auto& store = engine::SettingsStore::Current();
    for (const char* key : {"KEY_AUDIO_MANAGER_SOUND_ON", "KEY_AUDIO_MANAGER_MUSIC_ON", "KEY_AUDIO_MANAGER_VOICE_ON"})
        EXPECT_EQ(store.GetInt(key, -1), 1) << key;
    for (const char* key : {"KEY_AUDIO_MANAGER_SOUND_VOLUME", "KEY_AUDIO_MANAGER_MUSIC_VOLUME", "KEY_AUDIO_MANAGER_VOICE_VOLUME"})
        EXPECT_EQ(store.GetFloat(key, -1.0f), 1.0f) << key;
    EXPECT_EQ(store.GetString("PlayerPrefs_Language"), language);
    auto* audio = Codes::Modules::AudioSystem::AudioManager::InstanceOrNull();
    ASSERT_NE(audio, nullptr);
    EXPECT_TRUE(audio->isInitialized);
    EXPECT_FALSE(audio->eventBankMap.empty());
    ASSERT_TRUE(audio->musicEmitter);
    EXPECT_EQ(&audio->musicEmitter->transform().parent()->gameObject(), &engine::FindObjectOfType<GameInit>(true)->gameObject());
}

}  // namespace

// Japanese is offered, but the sources hold no Japanese text of their own: English.
TEST_F(StartupSequenceTest, AFirstStartOnAJapaneseDeviceStoresEnglishAndTheAudioDefaults) {
    ExpectFirstStartStores(e, engine::SystemLanguage::Japanese, "English");
}

TEST_F(StartupSequenceTest, AFirstStartOnAnUnknownDeviceLanguageStoresEnglish) {
    ExpectFirstStartStores(e, engine::SystemLanguage::Unknown, "English");
}
