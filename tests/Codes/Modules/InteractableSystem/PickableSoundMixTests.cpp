// A pickable item's pick-up and put-back clips reach the player's ears: the actor's presses start
// them on the item's audio source, and the sound engine's recorded mix holds each clip's sound
// for its length, with silence before, between and after.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Codes/Modules/InteractableSystem/Interactables/InteractableItemPickable.h"
#include "InteractionFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTestSupport.h"

namespace {

using namespace interaction_test;
using Codes::Modules::InteractableSystem::Interactables::InteractableItemPickable;

float PickableMixRms(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return s.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

class PickableSoundMix : public audio_test::SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        Bank("Empty", R"({"events": []})");
    }
};

}  // namespace

TEST_F(PickableSoundMix, PickUpAndPutBackAreHeardInTheMix) {
    StartSound();
    auto& e = *headless_;
    Hero hero = MakeHero(nullptr, engine::Vector3(100, 0, 0));
    auto& cup = MakeItem<InteractableItemPickable>("Cup", engine::Vector3(-100, 0, 0), [](InteractableItemPickable& item) {
        item.gameObject().AddComponent<engine::AudioSource>();
        item.pickupSounds = {std::make_shared<engine::AudioClip>("CupPickUp", 0.25f)};
        item.putBackSounds = {std::make_shared<engine::AudioClip>("CupPutBack", 0.25f)};
    });
    e.step(2);
    EXPECT_LT(PickableMixRms(rec_->Render(2400)), 1e-4f) << "silence before the press";

    hero.actor->OnItemEnter(&cup);
    hero.actor->HandleActorInteractions();
    ASSERT_TRUE(cup.IsCurrentlyPickedUp());
    EXPECT_GT(PickableMixRms(rec_->Render(2400)), 0.01f) << "the pick-up clip is heard";
    e.step(30);  // past the clip's 0.25 s
    rec_->Render(48000 / 2);
    EXPECT_LT(PickableMixRms(rec_->Render(2400)), 1e-4f) << "the pick-up clip has ended";

    hero.actor->HandleActorInteractions();
    ASSERT_FALSE(cup.IsCurrentlyPickedUp());
    EXPECT_GT(PickableMixRms(rec_->Render(2400)), 0.01f) << "the put-back clip is heard";

    const auto plays = rec_->Calls("PlayClip");
    ASSERT_EQ(plays.size(), 2u) << "one clip a change";
}
