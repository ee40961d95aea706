/*
 * Checks that a particle group's own playing flag, not the state of its emitters, decides whether
 * Play and Stop do anything. Make builds the emitters first and the control is added to the root
 * afterwards, because the group takes its list and its starting flag from what it finds at that
 * moment. PlayingCount asks the emitters directly, so a flag that disagrees with them shows up.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Codes/Levels/Common/Vfx/ParticleGroupBaseControl.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"

using Codes::Levels::Common::Vfx::ParticleGroupBaseControl;
using engine::ParticleSystem;

namespace {

struct Group : ::testing::Test {
    engine::HeadlessEngine e;
    engine::GameObject* root = nullptr;
    std::vector<ParticleSystem*> systems;

    // A root with `count` emitters below it, all stopped; `playing` of them left playing.
    void Make(int count, int playing = 0) {
        root = &engine::GameObject::Create("Splashes");
        for (int i = 0; i < count; ++i) {
            auto& child = engine::GameObject::Create("Splash", &root->transform());
            auto& ps = child.AddComponent<ParticleSystem>();
            // A new emitter is already playing, so those past the first `playing` have to be
            // stopped here.
            if (i >= playing) ps.Stop();
            systems.push_back(&ps);
        }
    }
    int PlayingCount() const {
        int n = 0;
        for (auto* s : systems) n += s->isPlaying() ? 1 : 0;
        return n;
    }
};

}  // namespace

TEST_F(Group, PlayAndStopActOnlyOnAChangeOfTheFlag) {
    Make(2);
    auto& group = root->AddComponent<ParticleGroupBaseControl>();
    ASSERT_EQ(group.particleSystems().size(), 2u);
    EXPECT_FALSE(group.IsPlaying());

    group.Play();
    EXPECT_TRUE(group.IsPlaying());
    EXPECT_EQ(PlayingCount(), 2);

    // A burst that ended by itself leaves the group counted as playing: Play is ignored.
    systems[0]->Stop();
    group.Play();
    EXPECT_EQ(PlayingCount(), 1);

    group.Stop();
    EXPECT_FALSE(group.IsPlaying());
    EXPECT_EQ(PlayingCount(), 0);
    // Started behind the group's back while its flag is false, so the next Stop has something it
    // could wrongly stop.
    systems[1]->Play();
    group.Stop();
    EXPECT_EQ(PlayingCount(), 1) << "a second Stop does nothing";

    // With the flag true again, the following Stop gets through and the count drops from 1 to 0.
    group.SetIsPlaying(true);
    EXPECT_EQ(PlayingCount(), 1) << "setting the flag touches no emitter";
    group.Stop();
    EXPECT_EQ(PlayingCount(), 0);
}

TEST_F(Group, AGroupWithAnEmitterPlayingAtCreationCountsAsPlaying) {
    // One playing emitter of three is enough to set the flag, so Play leaves the other two
    // stopped.
    Make(3, 1);
    auto& group = root->AddComponent<ParticleGroupBaseControl>();
    EXPECT_TRUE(group.IsPlaying());
    group.Play();
    EXPECT_EQ(PlayingCount(), 1) << "the first Play is ignored";
    group.Stop();
    EXPECT_EQ(PlayingCount(), 0) << "the first Stop stops them all";
}

TEST_F(Group, AGroupWithoutEmittersOnlyFlipsItsFlagAndInactiveOnesAreLeftOut) {
    auto& empty = engine::GameObject::Create("Nothing").AddComponent<ParticleGroupBaseControl>();
    empty.Play();
    EXPECT_TRUE(empty.IsPlaying());
    empty.Stop();
    EXPECT_FALSE(empty.IsPlaying());

    Make(2);
    // Must come before the control is added; reactivating the emitter later does not bring it into
    // the group.
    systems[1]->gameObject().SetActive(false);
    auto& group = root->AddComponent<ParticleGroupBaseControl>();
    ASSERT_EQ(group.particleSystems().size(), 1u);
    EXPECT_EQ(group.particleSystems()[0].get(), systems[0]);
    systems[1]->gameObject().SetActive(true);
    // Stopped explicitly, so that only the group's Play could have it playing at the final check.
    systems[1]->Stop();
    group.Play();
    EXPECT_TRUE(systems[0]->isPlaying());
    EXPECT_FALSE(systems[1]->isPlaying()) << "not in the group";
}
