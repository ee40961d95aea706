/*
 * Measures what the mixer produces, mostly through a whole SoundEngine whose output is a recorder
 * that renders blocks on demand, so that the tests decide how much sound passes between two
 * checks. Step advances game time and Render advances the audio, and a test that follows a fade
 * has to move both by the same amount. Most clips hold a constant value, which lets a sample be
 * read directly as a gain. Other tests drive a bare Mixer, in the order StartVoice, Commit,
 * Render, or run a real output on SDL's dummy driver.
 */
#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "AudioTestSupport.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"

using namespace engine;
using namespace engine::audio;
using audio_test::SoundTest;
namespace fs = std::filesystem;

namespace {

using audio_test::Peak;

// Frames up to the last one that is not silent.
std::size_t SoundingFrames(const std::vector<float>& s) {
    // Searches backwards and turns a sample count into frames, rounding up. If the last loud
    // sample has index 4, i is 5 and the result is 3 frames; index 5 gives 3 as well, being the
    // right side of the same frame.
    for (std::size_t i = s.size(); i > 0; --i)
        if (std::fabs(s[i - 1]) > 1e-4f) return (i + 1) / 2;
    return 0;
}

class MixerTest : public SoundTest {};

TEST_F(MixerTest, TwoClipsMixIntoOneBufferWithTheirPeaksAddedAndTheLongerLength) {
    // A mono clip at 44.1 kHz (0.25 s) and a stereo one at 22.05 kHz (0.5 s), both a 441 Hz sine in
    // phase; the device runs at 48 kHz.
    Clip("a.wav", 44100, 1, audio_test::Sine(11025, 44100, 441, 0.5f));
    std::vector<float> b;
    // Doubles every value to make interleaved stereo: 11025 frames at 22.05 kHz, so 0.5 s.
    for (float v : audio_test::Sine(11025, 22050, 441, 0.3f)) b.insert(b.end(), {v, v});
    Clip("b.wav", 22050, 2, b);
    Bank("Clips", R"({"events": [
        {"name": "Play_A", "actions": [{"type": "play", "clip": "a.wav"}]},
        {"name": "Play_B", "actions": [{"type": "play", "clip": "b.wav"}]}]})");
    SoundEngine& sound = StartSound(48000);
    ASSERT_EQ(sound.LoadBank("Clips"), Result::Success);
    GameObject& em = Emitter();
    const PlayingId a = sound.PostEvent(Id("Play_A"), &em);
    const PlayingId pb = sound.PostEvent(Id("Play_B"), &em);
    EXPECT_NEAR(sound.GetPlayingInfo(a)->duration, 0.25, 1e-9);  // from the clip
    EXPECT_EQ(sound.GetPlayingInfo(pb)->voices, 1);

    // Renders 1 s, twice the longer clip. The first clip ends at frame 12000 and the second at
    // 24000; the windows below stay 500 frames clear of those points. They are given in samples,
    // hence the factor 2. While both play, the peaks add up to 0.5 + 0.3 = 0.8.
    const std::vector<float> mix = rec_->Render(48000);
    // Away from the clips' cut ends, where resampling rings a little.
    EXPECT_NEAR(Peak(mix, 0, 11500 * 2), 0.8f, 0.01f);              // both
    EXPECT_NEAR(Peak(mix, 12500 * 2, 23500 * 2), 0.3f, 0.01f);      // the longer one alone
    EXPECT_NEAR(static_cast<double>(SoundingFrames(mix)), 24000.0, 16.0);  // 0.5 s at 48 kHz
    EXPECT_EQ(Peak(mix, 24100 * 2), 0.0f);
}

// Loud voices together would pass full scale: the master limiter holds every sample at or below
// its ceiling, at the ceiling while both sound, and gives the quieter mix back at full gain once
// one has ended (within its release time).
TEST_F(MixerTest, TheMasterLimiterKeepsASumPastFullScaleBelowItsCeiling) {
    // The two clips sum to 1.4 until frame 12000, where the short one ends. The windows below
    // cover frames 2000 to 10000, with both sounding, and 30000 to 46000, with the long one alone
    // and the limiter's release over.
    Clip("long.wav", 48000, 1, audio_test::Constant(48000, 1, 0.7f));   // 1 s
    Clip("short.wav", 48000, 1, audio_test::Constant(12000, 1, 0.7f));  // 0.25 s
    Bank("Clips", R"({"events": [
        {"name": "Play_Long", "actions": [{"type": "play", "clip": "long.wav"}]},
        {"name": "Play_Short", "actions": [{"type": "play", "clip": "short.wav"}]}]})");
    SoundEngine& sound = StartSound(48000);
    ASSERT_EQ(sound.LoadBank("Clips"), Result::Success);
    GameObject& em = Emitter();
    sound.PostEvent(Id("Play_Long"), &em);
    sound.PostEvent(Id("Play_Short"), &em);
    const std::vector<float> mix = rec_->Render(48000);
    EXPECT_LE(Peak(mix), Mixer::kCeiling + 1e-6f) << "no sample passes the ceiling";
    EXPECT_NEAR(Peak(mix, 2000 * 2, 10000 * 2), Mixer::kCeiling, 0.01f) << "both sound: held at the ceiling";
    // The short clip ends at 0.25 s; the long one alone (0.7) is back at full gain by 0.25 s later.
    EXPECT_NEAR(Peak(mix, 30000 * 2, 46000 * 2), 0.7f, 0.005f);
}

TEST_F(MixerTest, GainChangesRampOverOneBlockAndStopsFadeOut) {
    // Long enough to outlast the roughly 7000 frames rendered here, so a falling level comes from
    // the gain and not from the clip's end.
    Clip("dc.wav", 48000, 1, audio_test::Constant(96000, 1, 0.5f));  // 2 s
    Bank("Clips", R"({"events": [{"name": "Play_Dc", "bus": "SFX", "actions": [{"type": "play", "clip": "dc.wav"}]}]})");
    SoundEngine& sound = StartSound(48000);
    ASSERT_EQ(sound.LoadBank("Clips"), Result::Success);
    GameObject& em = Emitter();
    const PlayingId id = sound.PostEvent(Id("Play_Dc"), &em);
    std::vector<float> block = rec_->Render(512);
    // A new voice starts at its full gain; there is no ramp up from silence.
    EXPECT_FLOAT_EQ(block.front(), 0.5f);
    EXPECT_FLOAT_EQ(block.back(), 0.5f);

    sound.SetBusVolume(Id("SFX"), 0.25f);
    block = rec_->Render(512);  // ramps from 0.5 down to 0.125
    EXPECT_GT(block.front(), 0.49f);
    EXPECT_LT(block.back(), 0.13f);
    // The ramp is over, so the block is flat: peak and minimum are both 0.5 * 0.25 = 0.125.
    block = rec_->Render(512);
    EXPECT_EQ(Peak(block), 0.125f);
    EXPECT_FLOAT_EQ(*std::min_element(block.begin(), block.end()), 0.125f);

    // A 100 ms stop fade, rendered 1/60 s per frame: the level falls frame by frame, then silence.
    sound.StopPlayingId(id, 100);
    float last = 1;
    // Six frames of 1/60 s make up the 100 ms fade, and 800 audio frames at 48 kHz are also 1/60
    // s. Step comes first because it sets the level that the following Render ramps to.
    for (int f = 0; f < 6; ++f) {
        Step(1);
        block = rec_->Render(800);
        EXPECT_LT(block.back(), last) << "frame " << f;
        last = block.back();
    }
    EXPECT_FALSE(sound.GetPlayingInfo(id).has_value());
    block = rec_->Render(800);
    EXPECT_EQ(Peak(block), 0.0f);
}

TEST_F(MixerTest, SwitchesAndStatesPickTheClipAtPost) {
    Clip("wood.wav", 48000, 1, audio_test::Constant(4800, 1, 0.25f));
    Clip("stone.wav", 48000, 1, audio_test::Constant(4800, 1, 0.5f));
    Bank("Clips", R"({"events": [
        {"name": "Play_Step", "actions": [{"type": "play", "switchGroup": "Surface",
            "cases": {"Wood": {"clip": "wood.wav"}, "Stone": {"clip": "stone.wav"}}}]},
        {"name": "Play_Bird", "actions": [{"type": "play", "stateGroup": "Scene",
            "cases": {"Day": {"clip": "wood.wav", "volume": 2}, "Night": {}}}]}]})");
    SoundEngine& sound = StartSound(48000);
    ASSERT_EQ(sound.LoadBank("Clips"), Result::Success);
    GameObject& a = Emitter("A");
    GameObject& b = Emitter("B");
    EXPECT_EQ(sound.GetSwitch(Id("Surface"), &a), Id("Wood"));  // the group's default
    // Set on b alone, so a keeps the default. Switches belong to an object, whereas the state set
    // further down takes no object.
    sound.SetSwitch(Id("Surface"), Id("Stone"), &b);
    // Expected levels: a uses the default Wood at 0.25, b uses Stone at 0.5, and the bird uses the
    // Day case, wood.wav at volume 2, so 0.25 * 2 = 0.5. Nothing has set Scene yet, so Day is its
    // starting state.
    struct Case {
        const char* event;
        GameObject* emitter;
        float level;
    } cases[] = {{"Play_Step", &a, 0.25f}, {"Play_Step", &b, 0.5f}, {"Play_Bird", &a, 0.5f}};
    for (const auto& c : cases) {
        const PlayingId id = sound.PostEvent(Id(c.event), c.emitter);
        // Sample 100 is the left side of frame 50, well inside the 4800-frame clip.
        EXPECT_FLOAT_EQ(rec_->Render(512)[100], c.level) << c.event << " on " << c.emitter->name();
        sound.StopPlayingId(id);
        // Renders a whole clip length after the stop, so that nothing of this voice is left in the
        // next measurement.
        rec_->Render(4800);
    }
    sound.SetState(Id("Scene"), Id("Night"));
    // The Night case names no clip. The post still gives an id that can be queried, but no voice
    // is started.
    const PlayingId night = sound.PostEvent(Id("Play_Bird"), &a);
    EXPECT_EQ(sound.GetPlayingInfo(night)->voices, 0);  // a silent case
    EXPECT_EQ(Peak(rec_->Render(512)), 0.0f);
}

TEST_F(MixerTest, AClipThatCannotBeDecodedPlaysSilenceForItsDuration) {
    Clip("ok.wav", 48000, 1, audio_test::Constant(24000, 1, 0.5f));
    Bank("Clips", R"({"events": [{"name": "Play_Ok", "actions": [{"type": "play", "clip": "ok.wav"}]}]})");
    // The build has to see the good clip, as it takes the 0.5 s duration from it. The built copy
    // is then overwritten, so the failure first shows when the bank is loaded. The engine is
    // started by hand to fit that step in between.
    BuildBanks();
    audio_test::WriteText(out_ / "Media/ok.wav", "not a sound");
    StartEngine();
    SoundEngine& sound = SoundEngine::Current();
    sound.Initialize(SoundEngineSettings{}, std::make_unique<RecordingAudioOutput>());
    // Has to exist before LoadBank, because the decode error is logged during loading and not at
    // the post.
    LogCapture log;
    ASSERT_EQ(sound.LoadBank("Clips"), Result::Success);
    EXPECT_TRUE(log.Contains(LogType::Error, "Sound bank \"Clips\", event \"Play_Ok\": sound clip " +
                                                 (out_ / "Media/ok.wav").string() + ": cannot decode"));
    GameObject& em = Emitter();
    // Stays at -1 if the callback does not run, which cannot be mistaken for a frame number.
    int endFrame = -1;
    sound.PostEvent(Id("Play_Ok"), &em, CallbackFlags::EndOfEvent, [&](const CallbackInfo&) { endFrame = Time::frameCount(); });
    EXPECT_EQ(Peak(sound.recorder()->Render(512)), 0.0f);
    // Goes ten frames past the expected end, so a late callback is recorded with its wrong frame
    // instead of being missed.
    Step(40);
    EXPECT_EQ(endFrame, 30);  // the half second the build measured
}

TEST(Mixer, LoopsWrapAndOneShotsEnd) {
    auto clip = std::make_shared<Clip>();
    clip->sampleRate = 48000;
    clip->samples.assign(200, 1.0f);  // 100 frames
    // The second argument is the number of voice slots; the checks at the end of this test use up
    // all four.
    Mixer mixer(48000, 4);
    const int loop = mixer.StartVoice(clip, 0.5f, true);
    const int once = mixer.StartVoice(clip, 0.25f, false);
    EXPECT_NE(loop, once);
    mixer.Commit();
    std::vector<float> out(500);
    // 250 frames take the 100-frame loop through two wraps, at frames 100 and 200. At frame 50
    // both voices add to 0.5 + 0.25 = 0.75, and later the loop alone gives 0.5.
    mixer.Render(out.data(), 250);
    EXPECT_FLOAT_EQ(out[2 * 50], 0.75f);
    EXPECT_FLOAT_EQ(out[2 * 150], 0.5f);  // the one-shot has ended
    EXPECT_FLOAT_EQ(out[2 * 249 + 1], 0.5f);
    // A one-shot that has run out still holds its slot, so whoever started it must call StopVoice
    // to get the slot back.
    EXPECT_EQ(mixer.activeVoices(), 2);  // until the sound engine stops it

    // Every slot taken: no voice.
    EXPECT_GE(mixer.StartVoice(clip, 1, false), 0);
    EXPECT_GE(mixer.StartVoice(clip, 1, false), 0);
    EXPECT_EQ(mixer.StartVoice(clip, 1, false), -1);
    // Frees the slot at once, without another Commit: the next StartVoice returns the same number.
    // A voice number must therefore not be used after its stop, since it may belong to a newer
    // voice.
    mixer.StopVoice(once);
    EXPECT_EQ(mixer.StartVoice(clip, 1, false), once);
}

TEST(SdlAudioOutput, TheDummyDriverPullsBlocksFromTheMixerThread) {
    Mixer mixer(48000, 8);
    SdlAudioOutput output("dummy");
    std::string error;
    ASSERT_TRUE(output.Start(mixer, OutputFormat{48000, 512}, error)) << error;
    EXPECT_GT(output.format().sampleRate, 0);
    // Polls with a deadline, so an audio thread that does not run ends in a failed check after 5 s
    // and not in a hang.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (output.blocksRendered() < 4 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GE(output.blocksRendered(), 4u);
    output.Stop();
    const auto after = output.blocksRendered();
    // A block of 512 frames at 48 kHz lasts about 11 ms, so 30 ms would let at least two more
    // through if the thread were still pulling.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(output.blocksRendered(), after);
}

TEST_F(MixerTest, HeadlessAutoOutputIsTheDummyDevice) {
    BuildBanks();
    StartEngine();
    SoundEngine& sound = SoundEngine::Current();
    // No output is passed in, so the engine picks one itself. That one is not a recorder, which is
    // why recorder() is null below.
    EXPECT_EQ(sound.Initialize(SoundEngineSettings{}), Result::Success);
    ASSERT_NE(sound.output(), nullptr);
    EXPECT_EQ(sound.output()->Name(), "dummy");
    EXPECT_EQ(sound.recorder(), nullptr);
    sound.Terminate();
}

TEST_F(MixerTest, AnOutputThatCannotStartLeavesTheGameSilentButPlaying) {
    Bank("Sounds", R"({"events": [{"name": "Play_Half", "duration": 0.5}]})");
    BuildBanks();
    StartEngine();
    SoundEngine& sound = SoundEngine::Current();
    LogCapture log;
    // A failed output is not an error of Initialize: it still returns Success, logs a warning and
    // leaves output() null.
    EXPECT_EQ(sound.Initialize(SoundEngineSettings{}, std::make_unique<SdlAudioOutput>("nosuchdriver")), Result::Success);
    EXPECT_TRUE(log.Contains(LogType::Warning, "Sound output \"nosuchdriver\" is unavailable ("));
    EXPECT_EQ(sound.output(), nullptr);
    ASSERT_EQ(sound.LoadBank("Sounds"), Result::Success);
    GameObject& em = Emitter();
    int ends = 0;
    sound.PostEvent(Id("Play_Half"), &em, CallbackFlags::EndOfEvent, [&](const CallbackInfo&) { ++ends; });
    // 30 frames of 1/60 s cover the 0.5 s duration. The end callback arrives although no device is
    // pulling audio, so event ends follow game time.
    Step(30);
    EXPECT_EQ(ends, 1);
}

}  // namespace
