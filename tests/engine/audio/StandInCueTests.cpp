// Stand-in cues: derived from the event's name, audible, distinct, decodable; the bank builder
// gives them to silent play actions only.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/audio/StandInCue.h"
#include "AudioTestSupport.h"

using engine::audio::StandInCue;

using audio_test::Peak;

TEST(StandInCue, EachKindIsAudibleWithinItsLimitsAndTheSameNameGivesTheSameBytes) {
    struct Case {
        StandInCue::Kind kind;
        double eventSeconds;
        double expectSeconds;
        float maxPeak;
    } cases[] = {
        {StandInCue::Kind::Cue, 0.3, 0.3, StandInCue::kCuePeak},
        {StandInCue::Kind::Cue, 5.0, StandInCue::kMaxCueSeconds, StandInCue::kCuePeak},
        {StandInCue::Kind::Cue, 0.0, StandInCue::kMinCueSeconds, StandInCue::kCuePeak},
        {StandInCue::Kind::VoiceCue, 1.2, StandInCue::kMaxCueSeconds, StandInCue::kCuePeak},
        {StandInCue::Kind::UiCue, 0.2, 0.2, StandInCue::kCuePeak},
        {StandInCue::Kind::MusicLoop, 96.0, StandInCue::kLoopSeconds, StandInCue::kLoopPeak},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        SCOPED_TRACE(c.eventSeconds);
        const auto s = StandInCue::Samples("Play_Some_Event", c.kind, c.eventSeconds);
        EXPECT_NEAR(static_cast<double>(s.size()) / StandInCue::kSampleRate, c.expectSeconds, 1e-3);
        const float peak = Peak(s, 0, s.size());
        EXPECT_GT(peak, c.maxPeak * 0.3f) << "audible";
        EXPECT_LE(peak, c.maxPeak + 1e-6f);
        EXPECT_LT(std::fabs(s.back()), 0.01f) << "ends at rest (no click, a loop joins quietly)";
        EXPECT_EQ(StandInCue::Wav("Play_Some_Event", c.kind, c.eventSeconds),
                  StandInCue::Wav("Play_Some_Event", c.kind, c.eventSeconds));
    }
}

TEST(StandInCue, EventsOfTheGameSoundDifferent) {
    std::set<std::vector<float>> seen;
    for (const char* name : {"Play_UI_Notebook_Open", "Play_UI_Notebook_Close", "Play_L001_Fence_Rise",
                             "Play_L001_Fork_Strike", "Play_L001_Bubble_FlyAway", "Play_L001_BackToTalk"})
        seen.insert(StandInCue::Samples(name, StandInCue::Kind::Cue, 0.4));
    EXPECT_EQ(seen.size(), 6u);
}

// The whole file of two samples, byte for byte: the RIFF and data sizes, 16-bit mono PCM, and the
// samples clamped to full scale, little-endian.
TEST(StandInCue, EncodesSixteenBitMonoWav) {
    const std::vector<std::uint8_t> expected = {
        'R', 'I', 'F', 'F', 40, 0, 0, 0, 'W', 'A', 'V', 'E',  // 36 + the data's bytes
        'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 1, 0,          // PCM, one channel
        0x44, 0xAC, 0, 0, 0x88, 0x58, 0x01, 0,                 // 44100 Hz, 88200 bytes a second
        2, 0, 16, 0,                                           // 2 bytes a frame, 16 bits
        'd', 'a', 't', 'a', 4, 0, 0, 0,                        // the data's bytes
        0x00, 0x40, 0x01, 0x80};                               // 16384 (0.5), -32767 (-2 clamped)
    EXPECT_EQ(StandInCue::EncodeWav({0.5f, -2.0f}, 44100), expected);
    EXPECT_EQ(StandInCue::EncodeWav({}, 44100).size(), 44u);
}

class StandInBanks : public audio_test::SoundTest {};

// Silent play actions get a cue (a loop when musical, by table, bus or looping); recorded clips
// and the silent cases beside a recorded one stay as authored; the built bank plays the cue.
TEST_F(StandInBanks, SilentActionsGetCuesThatTheEnginePlays) {
    Clip("real.wav", 48000, 1, audio_test::Constant(4800, 1, 0.5f));
    Bank("Main", R"({"events": [
      {"name": "Silent_Step", "bus": "SFX", "duration": 0.3, "actions": [{"type": "play"}]},
      {"name": "Theme", "bus": "Music", "duration": 60, "actions": [{"type": "play"}]},
      {"name": "Ambience", "duration": 10, "loop": true, "actions": [{"type": "play"}]},
      {"name": "Tabled_Music", "duration": 30, "actions": [{"type": "play"}]},
      {"name": "Recorded", "actions": [{"type": "play", "clip": "real.wav"}]},
      {"name": "Surface_Step", "duration": 0.2, "actions": [{"type": "play", "switchGroup": "Surface",
         "cases": {"Wood": {"clip": "real.wav"}, "Stone": {}}}]}
    ]})");
    auto data = engine::audio::BankBuilder::Compile(src_);
    EXPECT_EQ(engine::audio::BankBuilder::AddStandInCues(data, {"Tabled_Music"}), 4);
    std::map<std::string, std::string> clipOf;
    for (const auto& e : data.banks[0].events) clipOf[e.name] = e.actions[0].cases[0].clip;
    EXPECT_EQ(clipOf["Silent_Step"], "Media/StandIn/Silent_Step.wav");
    EXPECT_EQ(clipOf["Recorded"], "Media/real.wav");
    for (const auto& e : data.banks[0].events)
        if (e.name == "Surface_Step")
            for (const auto& c : e.actions[0].cases) {
                EXPECT_TRUE(c.clip.empty() || c.clip == "Media/real.wav");
            }
    // Musical ones are the quiet 4 s loop.
    for (const auto& m : data.media) {
        if (m.path.find("StandIn") == std::string::npos) continue;
        const bool musical = m.path.find("Silent_Step") == std::string::npos;
        const std::size_t bytes = 44 + static_cast<std::size_t>(
                                           (musical ? StandInCue::kLoopSeconds : 0.3) * StandInCue::kSampleRate) * 2;
        EXPECT_EQ(m.bytes.size(), bytes) << m.path;
    }
    engine::audio::BankBuilder::Write(data, out_);
    StartEngine();
    auto& sound = engine::audio::SoundEngine::Current();
    sound.Initialize(engine::audio::SoundEngineSettings{}, std::make_unique<engine::audio::RecordingAudioOutput>());
    rec_ = sound.recorder();
    ASSERT_EQ(sound.LoadBank("Main"), engine::audio::Result::Success);
    auto& emitter = Emitter();
    EXPECT_NE(sound.PostEvent("Silent_Step", &emitter), 0u);
    Step();
    const auto mix = rec_->Render(4800);
    float peak = 0;
    for (float v : mix) peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.1f) << "the stand-in is heard";
}
