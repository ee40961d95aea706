#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/time/Time.h"
#include "AudioTestSupport.h"

// A clip plays for its length of scaled time and stops; Play restarts it; a looping source
// plays on until stopped; without a clip nothing plays.
TEST(AudioSource, PlaysForTheClipsLength) {
    engine::HeadlessEngine e;
    auto& source = engine::GameObject::Create("Speaker").AddComponent<engine::AudioSource>();
    source.Play();
    EXPECT_FALSE(source.isPlaying()) << "no clip";
    EXPECT_EQ(source.playCount(), 0);
    source.clip = std::make_shared<engine::AudioClip>("Beep", 0.5f);
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    e.step(29);
    EXPECT_TRUE(source.isPlaying());
    e.step(1);
    EXPECT_FALSE(source.isPlaying()) << "30 frames of 1/60 s are the clip's 0.5 s";
    source.loop = true;
    source.Play();
    e.step(100);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_LT(source.time(), 0.5f);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.playCount(), 2);
}

// ---- mixed through the sound engine

namespace {

float Rms(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return s.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

class AudioSourceMix : public audio_test::SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        Bank("Empty", R"({"events": []})");
    }
};

}  // namespace

// A clip without samples plays its name's stand-in cue on its bus; the mix hears it until the
// clip ends, Stop, a paused game (time scale 0) or a silent bus; a resumed game hears it again.
TEST_F(AudioSourceMix, ItsClipIsHeardInTheMixOnItsBusAndPausesWithTheGame) {
    auto& sound = StartSound();
    auto& source = engine::GameObject::Create("Speaker").AddComponent<engine::AudioSource>();
    source.clip = std::make_shared<engine::AudioClip>("Pickup", 0.5f);
    source.Play();
    ASSERT_NE(source.voiceHandle(), 0);
    ASSERT_EQ(rec_->Calls("PlayClip").size(), 1u);
    EXPECT_EQ(rec_->Calls("PlayClip")[0].args[1], std::to_string(sound.FindBus("SFX"))) << "the default bus";
    EXPECT_GT(Rms(rec_->Render(2400)), 0.01f) << "the first 50 ms of the cue";

    engine::Time::SetTimeScale(0.0f);
    Step();
    EXPECT_LT(Rms(rec_->Render(2400)), 1e-4f) << "paused with the game";
    engine::Time::SetTimeScale(1.0f);
    Step();
    EXPECT_GT(Rms(rec_->Render(2400)), 0.001f) << "resumed";

    sound.SetBusVolume(sound.FindBus("SFX"), 0.0f);
    rec_->Render(512);  // the ramp to the new gain
    EXPECT_LT(Rms(rec_->Render(2400)), 1e-4f) << "its bus is silent";
    sound.SetBusVolume(sound.FindBus("SFX"), 1.0f);

    source.Stop();
    rec_->Render(512);
    EXPECT_LT(Rms(rec_->Render(2400)), 1e-4f) << "stopped";
    EXPECT_FALSE(sound.IsClipPlaying(source.voiceHandle()));
}

// A clip that does not loop leaves the mix at its end; a looping one goes on until the source is
// disabled; a destroyed source leaves nothing playing.
TEST_F(AudioSourceMix, VoicesEndWithTheClipTheDisableOrTheSource) {
    auto& sound = StartSound();
    auto& object = engine::GameObject::Create("Speaker");
    auto& source = object.AddComponent<engine::AudioSource>();
    source.clip = std::make_shared<engine::AudioClip>("Putback", 0.2f);
    source.Play();
    EXPECT_EQ(sound.playingClipCount(), 1);
    Step(13);  // 0.2 s and a frame
    EXPECT_EQ(sound.playingClipCount(), 0);
    EXPECT_FALSE(source.isPlaying());

    source.loop = true;
    source.Play();
    Step(120);
    EXPECT_EQ(sound.playingClipCount(), 1) << "a looping clip plays on";
    rec_->Render(48000);
    EXPECT_GT(Rms(rec_->Render(4800)), 0.001f) << "looping past its length";
    object.SetActive(false);
    EXPECT_EQ(sound.playingClipCount(), 0);

    object.SetActive(true);
    source.Play();
    EXPECT_EQ(sound.playingClipCount(), 1);
    engine::Destroy(&object);
    Step();
    EXPECT_EQ(sound.playingClipCount(), 0);
}

// Clips with decoded samples play those samples; a source without a running sound engine keeps
// its timing silently.
TEST_F(AudioSourceMix, DecodedSamplesPlayAsTheyAre) {
    auto& sound = StartSound();
    std::vector<float> mono(4800, 0.25f);
    auto clip = std::make_shared<engine::AudioClip>("Flat", 0.1f);
    clip->samples = engine::audio::ClipDecoder::FromMono(mono, 48000, sound.sampleRate(), "flat");
    auto& source = engine::GameObject::Create("Speaker").AddComponent<engine::AudioSource>();
    source.volume = 0.5f;
    source.clip = clip;
    source.Play();
    rec_->Render(512);
    auto block = rec_->Render(1024);
    EXPECT_NEAR(block[100], 0.125f, 1e-3f) << "0.25 at volume 0.5";
}
