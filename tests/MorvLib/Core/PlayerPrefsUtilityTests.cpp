/*
 * Exercises PlayerPrefsUtility against a settings store opened in a temporary directory of its own
 * for each test. It covers defaults written on a missing read, values that survive a reopen, and
 * malformed stored text.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "MorvLib/Core/Base/Utils/PlayerPrefsUtility.h"

using MorvLib::Core::Base::Utils::PlayerPrefsUtility;
namespace fs = std::filesystem;

namespace {
struct PrefsTest : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        // Process id and test name keep runs at the same time out of each other's files.
        dir = fs::temp_directory_path() / ("moments-prefs-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        engine::SettingsStore::OpenCurrent(dir);
    }
    void TearDown() override {
        // The store is closed before its directory is deleted.
        engine::SettingsStore::CloseCurrent();
        fs::remove_all(dir);
    }
};
}  // namespace

TEST_F(PrefsTest, MissingReadsStoreTheDefaultAndFlush) {
    auto& store = engine::SettingsStore::Current();
    EXPECT_FALSE(PlayerPrefsUtility::GetObject<std::vector<int>>("obj").has_value());
    // Even an object without a value is stored, as the JSON text null.
    EXPECT_EQ(store.GetString("obj"), "null");
    EXPECT_EQ(PlayerPrefsUtility::GetString("s", ""), "");
    EXPECT_TRUE(store.HasKey("s"));
    EXPECT_TRUE(PlayerPrefsUtility::GetBool("b", true));
    EXPECT_EQ(store.GetInt("b"), 1);
    EXPECT_FALSE(store.hasPendingChanges());  // every write was flushed
    store.SetInt("two", 2);
    // A stored 2 reads as false, so not every nonzero number counts as true.
    EXPECT_FALSE(PlayerPrefsUtility::GetBool("two"));
}

TEST_F(PrefsTest, ValuesSurviveAReopen) {
    PlayerPrefsUtility::SetVector3("v", 1, 2.5f, -3);
    PlayerPrefsUtility::SetList<int>("list", {3, 1, 2});
    PlayerPrefsUtility::SetFloat("f", 0.25f);
    // Reopening the same directory makes the reads below depend on what was saved.
    engine::SettingsStore::CloseCurrent();
    engine::SettingsStore::OpenCurrent(dir);
    auto v = PlayerPrefsUtility::GetVector3("v");
    EXPECT_FLOAT_EQ(v.y, 2.5f);
    EXPECT_EQ(PlayerPrefsUtility::GetList<int>("list"), (std::vector<int>{3, 1, 2}));
    EXPECT_FLOAT_EQ(PlayerPrefsUtility::GetFloat("f"), 0.25f);
    engine::SettingsStore::Current().SetString("bad", "{not json");
    // Malformed text throws instead of falling back to a default.
    EXPECT_ANY_THROW(PlayerPrefsUtility::GetList<int>("bad"));
}
