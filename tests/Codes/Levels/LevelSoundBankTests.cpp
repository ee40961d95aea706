// Every level with a sound bank of its own names it on its flow: leaving the level for another
// unloads the bank, which stops the loops (music, ambience) it still plays, so none of them goes
// on in the next level.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "engine/audio/SoundEngine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace {

struct BankCase {
    const char* level;
    const char* loop;  // a looping event the level starts early
};
void PrintTo(const BankCase& c, std::ostream* os) { *os << c.level; }

class LevelSoundBankTest : public Tests::Levels::LevelScenarioFixture, public ::testing::WithParamInterface<BankCase> {};

TEST_P(LevelSoundBankTest, LeavingTheLevelUnloadsItsBankAndStopsItsLoops) {
    const BankCase c = GetParam();
    LoadLevel(c.level);
    auto* flow = engine::FindObjectOfType<Codes::FlowMachine::LevelFlowBase>();
    ASSERT_NE(flow, nullptr);
    EXPECT_EQ(flow->levelSoundBankName, c.level);
    auto& sound = engine::audio::SoundEngine::Current();
    auto bankSounds = [&] {
        std::vector<std::string> playing;
        for (auto id : sound.PlayingIds())
            if (auto info = sound.GetPlayingInfo(id); info && info->bankName == c.level) playing.push_back(info->eventName);
        return playing;
    };
    auto playingLoop = [&] {
        for (const auto& name : bankSounds())
            if (name == c.loop) return true;
        return false;
    };
    ASSERT_TRUE(StepUntil(playingLoop, 10.0)) << c.loop << " never played\n" << AudioReport();
    ASSERT_TRUE(sound.IsBankLoaded(c.level));

    engine::SceneManager::LoadSceneNow("L002");
    StepSeconds(3.0 / 60.0);
    EXPECT_EQ(engine::FindObjectOfType<Codes::FlowMachine::LevelFlowBase>()->levelDataTableId, 10002) << "L002 runs now";
    const auto left = bankSounds();
    EXPECT_TRUE(left.empty()) << "still playing: " << (left.empty() ? "" : left.front());
    EXPECT_FALSE(sound.IsBankLoaded(c.level));
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelSoundBankTest,
                         ::testing::Values(BankCase{"L000", "Play_L000_Music_Tutorial"}, BankCase{"L001", "Play_L001_Music_Bridge"}, BankCase{"L003", "Play_L003_Music_BusStop"},
                                           BankCase{"L005", "Play_L005_Rain_Ambience"},
                                           BankCase{"L006", "Play_L006_Music_PhoneGame"}),
                         [](const auto& info) { return std::string(info.param.level); });

}  // namespace
