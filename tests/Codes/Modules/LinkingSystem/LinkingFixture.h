/*
 * Gives tests of the linking system a known start and wipes the shared statics again when they
 * end. SetUp clears the state before it installs the clock and starts the capture, and TearDown
 * undoes these in turn. A derived fixture that overrides either method must call the one here too,
 * because log() and clock() dereference pointers that SetUp fills.
 */
#pragma once
// A fixture for the linking system: an empty settings store, a fixed clock at
// 2026-12-30 14:05:09 local time (UTC+08:00), the static maps forgotten, and the log captured.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Codes/GameInit.h"
#include "Codes/Modules/AchievementSystem/DataModel/AchievementStatus.h"
#include "Codes/Modules/LinkingSystem/GameLinkStatus.h"
#include "Codes/Modules/LinkingSystem/GameLinkingManager.h"
#include "Codes/Modules/LinkingSystem/LevelStatus.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/storage/SettingsStore.h"
#include "engine/time/Clock.h"

namespace linking_test {

using Codes::Modules::AchievementSystem::DataModel::AchievementStatus;
using Codes::Modules::LinkingSystem::EGameLinkProgress;
using Codes::Modules::LinkingSystem::GameLinkingManager;
using Codes::Modules::LinkingSystem::GameLinkStatus;
using Codes::Modules::LinkingSystem::LevelStatus;

// 2026-12-30T06:05:09Z.
inline constexpr long long kStartUtcMs = 1798610709000LL;
// 480 minutes on top of 06:05:09Z gives the 14:05:09+08:00 that tests expect in lastPlayed.
inline constexpr int kOffsetMinutes = 8 * 60;

class LinkingFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        clock_ = std::make_shared<engine::FixedClock>(kStartUtcMs, kOffsetMinutes);
        engine::Clock::SetCurrent(clock_);
        log_ = std::make_unique<engine::LogCapture>();
    }
    void TearDown() override {
        log_.reset();
        engine::Clock::SetCurrent(nullptr);
        Reset();
    }
    // Touches statics and no member, so a test can also call it between the cases of a loop and
    // keep its log capture.
    static void Reset() {
        Store().DeleteAll();
        Store().Save();
        LevelStatus::ResetForTests();
        GameLinkStatus::ResetForTests();
        AchievementStatus::ResetForTests();
        GameLinkingManager::ResetForTests();
        Codes::GameInit::ResetForTests();
        engine::Resources::Clear();
    }

    // Asked for anew on each call, since a test may close the current store and open another.
    static engine::SettingsStore& Store() { return engine::SettingsStore::Current(); }
    static std::string Stored(const std::string& key) { return Store().GetString(key); }
    static bool HasKey(const std::string& key) { return Store().HasKey(key); }

    engine::LogCapture& log() { return *log_; }
    engine::FixedClock& clock() { return *clock_; }

private:
    std::shared_ptr<engine::FixedClock> clock_;
    std::unique_ptr<engine::LogCapture> log_;
};

}  // namespace linking_test
