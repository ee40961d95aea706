#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"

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
