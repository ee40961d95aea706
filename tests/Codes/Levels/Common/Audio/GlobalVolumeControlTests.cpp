#include <gtest/gtest.h>

#include <vector>

#include "Codes/GameInit.h"
#include "Codes/Levels/Common/Audio/GlobalVolumeControl.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"

using Codes::GameInit;
using Codes::Levels::Common::Audio::GlobalVolumeControl;
using Codes::Modules::AudioSystem::EAudioPlayerType;

namespace {

constexpr double kFrame = 0.1;

// Keeps the values it is given instead of reaching the sound engine.
struct RecordingUnit : Codes::Modules::AudioSystem::Units::AudioPlayableWithSelectorUnit {
    std::vector<float> sound, music;
    engine::audio::Result SetRtpcValue(float value, EAudioPlayerType type) override {
        (type == EAudioPlayerType::Music ? music : sound).push_back(value);
        return {};
    }
};

struct Volume : ::testing::Test {
    engine::HeadlessEngine e;
    RecordingUnit* soundUnit = nullptr;
    RecordingUnit* musicUnit = nullptr;
    GlobalVolumeControl* control = nullptr;

    void SetUp() override {
        GameInit::ResetForTests();
        GameInit::MarkInitialized();
        auto& go = engine::GameObject::Create("Global Volume");
        soundUnit = &go.AddComponent<RecordingUnit>();
        control = &go.AddComponent<GlobalVolumeControl>();
        musicUnit = &engine::GameObject::Create("BGM").AddComponent<RecordingUnit>();
        control->bgmVolumeUnit = musicUnit;
        e.step(1, kFrame);  // the first frame finds the sound unit
    }
    void TearDown() override { GameInit::ResetForTests(); }

    static bool Rising(const std::vector<float>& v) {
        for (size_t i = 1; i < v.size(); ++i)
            if (v[i] < v[i - 1]) return false;
        return true;
    }
    static bool Falling(const std::vector<float>& v) {
        for (size_t i = 1; i < v.size(); ++i)
            if (v[i] > v[i - 1]) return false;
        return true;
    }
};

}  // namespace

// The sound rises 0 -> 100 over 3 s, one value a frame, ending on 100; the music parameter is
// set to 100, then at once to 0, and rises with it.
TEST_F(Volume, FadeInRaisesSoundAndMusicOverThreeSeconds) {
    ASSERT_EQ(control->soundVolumeUnit.get(), soundUnit);
    engine::LogCapture log;
    control->FadeIn();
    EXPECT_TRUE(control->isFading);
    ASSERT_GE(musicUnit->music.size(), 2u);
    EXPECT_EQ(musicUnit->music[0], 100.0f);
    EXPECT_EQ(musicUnit->music[1], 0.0f);
    e.step(29, kFrame);
    EXPECT_TRUE(control->isFading) << "2.9 s";
    e.step(2, kFrame);
    EXPECT_FALSE(control->isFading);
    EXPECT_TRUE(log.Contains(engine::LogType::Info, "Global Volume: Start to fade in"));
    EXPECT_TRUE(log.Contains(engine::LogType::Info, "Global Volume: Fade in complete"));
    const auto& sound = soundUnit->sound;
    ASSERT_GE(sound.size(), 29u);
    EXPECT_LE(sound.size(), 32u) << "one value a frame";
    EXPECT_EQ(sound.front(), 0.0f);
    EXPECT_EQ(sound.back(), 100.0f);
    EXPECT_TRUE(Rising(sound));
    std::vector<float> rise(musicUnit->music.begin() + 1, musicUnit->music.end());
    EXPECT_TRUE(Rising(rise));
    EXPECT_EQ(rise.back(), 100.0f);
    EXPECT_TRUE(soundUnit->music.empty() && musicUnit->sound.empty()) << "each unit its own parameter";

    const size_t written = sound.size();
    e.step(5, kFrame);
    EXPECT_EQ(sound.size(), written) << "nothing is written outside a fade";
}

// FadeOut lowers the sound 100 -> 0 over 3 s and leaves the music; the level end lowers the
// music 100 -> 0 over 1.5 s and leaves the sound.
TEST_F(Volume, FadeOutAndTheLevelEndEachMoveTheirOwnParameter) {
    engine::LogCapture log;
    control->FadeOut();
    e.step(31, kFrame);
    EXPECT_FALSE(control->isFading);
    EXPECT_EQ(soundUnit->sound.front(), 100.0f);
    EXPECT_EQ(soundUnit->sound.back(), 0.0f);
    EXPECT_TRUE(Falling(soundUnit->sound));
    EXPECT_TRUE(musicUnit->music.empty());
    EXPECT_TRUE(log.Contains(engine::LogType::Info, "Global Volume: Start to fade out"));
    EXPECT_TRUE(log.Contains(engine::LogType::Info, "Global Volume: Fade out complete"));

    const size_t sounds = soundUnit->sound.size();
    control->ControlLevelEndVolume();
    EXPECT_EQ(musicUnit->music.front(), 100.0f) << "the first value at once";
    e.step(14, kFrame);
    EXPECT_GT(musicUnit->music.back(), 0.0f) << "1.4 s";
    e.step(2, kFrame);
    EXPECT_EQ(musicUnit->music.back(), 0.0f);
    EXPECT_TRUE(Falling(musicUnit->music));
    EXPECT_EQ(soundUnit->sound.size(), sounds);
}

// Before the game's start-up has finished the sound volume is not written, even during a fade.
TEST_F(Volume, NothingIsWrittenBeforeTheStartUpHasFinished) {
    GameInit::ResetForTests();
    control->FadeIn();
    e.step(10, kFrame);
    EXPECT_TRUE(soundUnit->sound.empty());
    GameInit::MarkInitialized();
    e.step(1, kFrame);
    ASSERT_EQ(soundUnit->sound.size(), 1u);
    EXPECT_GT(soundUnit->sound[0], 0.0f) << "the fade went on meanwhile";
}

// A new fade stops the one still running: after a fade-out called 1 s into a fade-in the sound
// only falls, and the fade-in's end neither logs nor ends the fading early; the same for a
// music fade called during another.
TEST_F(Volume, ANewFadeStopsTheOneStillRunning) {
    engine::LogCapture log;
    control->FadeIn();
    e.step(10, kFrame);
    soundUnit->sound.clear();
    musicUnit->music.clear();
    control->FadeOut();
    control->ControlLevelEndVolume();
    e.step(25, kFrame);  // past the end the fade-in would have had
    EXPECT_TRUE(control->isFading) << "the fade-out runs to 3 s";
    EXPECT_FALSE(log.Contains(engine::LogType::Info, "Global Volume: Fade in complete"));
    EXPECT_TRUE(Falling(soundUnit->sound));
    EXPECT_TRUE(Falling(musicUnit->music));
    EXPECT_EQ(musicUnit->music.back(), 0.0f);
    e.step(6, kFrame);
    EXPECT_FALSE(control->isFading);
    EXPECT_EQ(soundUnit->sound.back(), 0.0f);
}

TEST(VolumeWithoutUnits, AMissingUnitIsReportedOnce) {
    engine::HeadlessEngine e;
    GameInit::ResetForTests();
    GameInit::MarkInitialized();
    auto& control = engine::GameObject::Create("Global Volume").AddComponent<GlobalVolumeControl>();
    e.step(1, kFrame);
    engine::LogCapture log;
    control.FadeIn();
    e.step(5, kFrame);
    EXPECT_EQ(log.Count(engine::LogType::Error), 2u) << "one for the sound unit, one for the music unit";
    GameInit::ResetForTests();
}
