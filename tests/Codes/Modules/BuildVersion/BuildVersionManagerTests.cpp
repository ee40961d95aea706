/*
 * Checks which JSON config the build-version manager picks for a platform, and what its flags
 * answer when that config is present, missing or malformed. The manager loads its config while
 * Game::AddSingleton registers it, so a test has to write its files, set the platform and start
 * its log capture before that call. The registry, the manager's own state, the resource roots and
 * the simulated platform outlive a single test, so the fixture clears them around each one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "Codes/Modules/BuildVersion/BuildVersionManager.h"
#include "MorvLib/Core/Game.h"
#include "engine/scene/Application.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/testing/HeadlessEngine.h"

namespace {

namespace fs = std::filesystem;
using Codes::Modules::BuildVersion::BuildVersionManager;
using MorvLib::Core::Game;

class BuildVersionManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A singleton another test left registered would make the registration below throw.
        Game::Close();
        BuildVersionManager::ResetForTests();
        // The process id keeps test processes running at the same time out of each other's folder;
        // the removal below clears what an earlier process with the same id may have left.
        dir_ = fs::temp_directory_path() / ("moments-buildversion-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "BuildVersionConfigs");
        // Earlier roots are dropped first, so a config can only be found in this test's folder.
        engine::Resources::Clear();
        engine::Resources::AddFileRoot(dir_);
    }
    // Runs after a failed assertion too, so a simulated platform or a deleted folder's root does
    // not leak into the next test.
    void TearDown() override {
        Game::Close();
        BuildVersionManager::ResetForTests();
        engine::Resources::Clear();
        engine::Application::ClearSimulatedPlatform();
        fs::remove_all(dir_);
    }
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before a manager reads it.
    void WriteConfig(const char* platform, const char* json) {
        std::ofstream(dir_ / "BuildVersionConfigs" / (std::string(platform) + "BuildVersionConfig.json")) << json;
    }
    engine::HeadlessEngine engine_;
    fs::path dir_;
};

TEST_F(BuildVersionManagerTest, WithoutAConfigItLogsOnceAndShowsThePauseEffect) {
    engine::LogCapture log;
    BuildVersionManager& manager = Game::AddSingleton<BuildVersionManager>();
    // Comparing the whole list also proves that nothing else was logged as an error.
    EXPECT_EQ(log.Texts(engine::LogType::Error),
              std::vector<std::string>{"<color=#ff0015> BuildVersionManager LoadCurrentConfig Error: BuildVersionConfig is null </color>"});
    EXPECT_EQ(manager.config(), nullptr);
    EXPECT_FALSE(manager.HideGamePauseEffect());
    // The fallbacks differ: with no config the wish list is hidden, while the other flags answer
    // false.
    EXPECT_TRUE(manager.ShouldHideWishList());
    EXPECT_FALSE(manager.ShouldHideExtraMenuOption());
    EXPECT_FALSE(manager.UseFullOptionRange());
    EXPECT_EQ(BuildVersionManager::Instance(), &manager);
}

// The two files hold opposite values in both members, so loading the wrong one fails the flag
// checks as well as the path check. Linux shares the Windows file and iPhone the Android one.
TEST_F(BuildVersionManagerTest, LoadsThePlatformsConfig) {
    WriteConfig("Windows", R"({"hideSteam": false, "hideGamePauseEffect": true})");
    WriteConfig("Android", R"({"hideSteam": true, "hideGamePauseEffect": false})");
    struct Case {
        engine::RuntimePlatform platform;
        const char* path;
        bool hide;
    };
    using P = engine::RuntimePlatform;
    for (Case c : {Case{P::LinuxPlayer, "BuildVersionConfigs/WindowsBuildVersionConfig", true},
                   Case{P::WindowsPlayer, "BuildVersionConfigs/WindowsBuildVersionConfig", true},
                   Case{P::Android, "BuildVersionConfigs/AndroidBuildVersionConfig", false},
                   Case{P::IPhonePlayer, "BuildVersionConfigs/AndroidBuildVersionConfig", false}}) {
        SCOPED_TRACE(c.path);
        engine::Application::SimulatePlatform(c.platform);
        EXPECT_EQ(BuildVersionManager::ConfigPath(), c.path);
        engine::LogCapture log;
        BuildVersionManager& manager = Game::AddSingleton<BuildVersionManager>();
        EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
        ASSERT_NE(manager.config(), nullptr);
        EXPECT_EQ(manager.HideGamePauseEffect(), c.hide);
        EXPECT_EQ(manager.config()->hideSteam, !c.hide);
        // Each pass needs a newly registered manager, as the config is read at registration and a
        // second registration would throw.
        Game::Close();
        BuildVersionManager::ResetForTests();
    }
}

// A string where a boolean belongs is refused, not converted. No platform is simulated here, so
// the test relies on the host resolving to the Windows file.
TEST_F(BuildVersionManagerTest, AMalformedConfigIsReportedAndCountsAsMissing) {
    WriteConfig("Windows", R"({"hideGamePauseEffect": "yes"})");
    engine::LogCapture log;
    BuildVersionManager& manager = Game::AddSingleton<BuildVersionManager>();
    auto errors = log.Texts(engine::LogType::Error);
    // Asserted, because the checks below index into the list.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("WindowsBuildVersionConfig.json"), std::string::npos);
    EXPECT_NE(errors[0].find("\"hideGamePauseEffect\" must be true or false"), std::string::npos);
    EXPECT_FALSE(manager.HideGamePauseEffect());
}

}  // namespace
