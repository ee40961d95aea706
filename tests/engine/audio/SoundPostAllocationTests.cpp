// Sounds posted in steady frames: once the engine has played a few, a post (its instance, its map
// entry, its voices) and the end of what it plays take nothing from the heap: ended instances
// are kept and used again. This executable counts every allocation of the test's thread.
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "engine/core/Log.h"
#include "support/AllocationCounter.h"

namespace {

using namespace engine::audio;

class SoundPostAllocation : public audio_test::SoundTest {};

TEST_F(SoundPostAllocation, PostingAndEndingSoundsEveryFrameAllocatesNothing) {
    engine::LogCapture quiet;
    Clip("tick.wav", 48000, 1, audio_test::Constant(2400, 1, 0.25f));  // 0.05 s
    Bank("Steady", R"({"events": [
        {"name": "Play_Tick", "bus": "SFX", "actions": [{"type": "play", "clip": "tick.wav"}]},
        {"name": "Play_Quiet", "duration": 0.1}
    ]})");
    BuildBanks();
    StartEngine();
    auto& sound = SoundEngine::Current();
    SoundEngineSettings settings;
    settings.output = "none";  // no record of the calls: the game's own runs keep none
    ASSERT_EQ(sound.Initialize(settings, nullptr), Result::Success);
    ASSERT_EQ(sound.LoadBank("Steady"), Result::Success);
    auto& emitter = Emitter();
    auto postFrames = [&](int frames) {
        PlayingId last = kInvalidPlayingId;
        for (int f = 0; f < frames; ++f) {
            const PlayingId tick = sound.PostEvent(Id("Play_Tick"), &emitter);
            const PlayingId quiet = sound.PostEvent(Id("Play_Quiet"), &emitter);
            EXPECT_GT(tick, last);
            EXPECT_GT(quiet, tick);
            last = quiet;
            Step(1);
        }
        return last;
    };
    postFrames(30);  // the instances and their voice lists are made
    const auto info = sound.GetPlayingInfo(sound.PostEvent(Id("Play_Tick"), &emitter));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->voices, 1) << "the clip plays";
    Step(10);
    testing_support::AllocationScope frames;
    postFrames(120);
    const long long count = frames.count();
    EXPECT_EQ(count, 0) << "allocations over 120 frames of two posts each";
    EXPECT_LE(sound.PlayingIds().size(), 20u) << "what ended was let go";
}

}  // namespace
