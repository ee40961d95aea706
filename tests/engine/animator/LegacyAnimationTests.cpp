#include <gtest/gtest.h>

#include <vector>

#include "engine/animator/Animation.h"
#include "engine/animator/MethodRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"

namespace {
class Ears : public engine::Component {
public:
    ENGINE_TYPE_NAME(Ears)
    std::vector<float> heard;
};
}  // namespace

// Play runs the default clip from its start: its events call their methods as they pass, once
// each; a clip that does not loop stops at its end; a looping one goes round again.
TEST(LegacyAnimation, PlaysTheDefaultClipAndItsEvents) {
    engine::MethodRegistry::Register<Ears>("Tick", [](Ears& ears, const engine::AnimationEvent& e) {
        ears.heard.push_back(e.time);
    });
    engine::HeadlessEngine e;
    auto& go = engine::GameObject::Create("Bouncer");
    auto& ears = go.AddComponent<Ears>();
    auto& animation = go.AddComponent<engine::Animation>();
    EXPECT_FALSE(animation.Play()) << "no clip";
    animation.clip = std::make_shared<engine::AnimationClip>("Bounce", 0.5f);
    animation.clip->AddEvent(0.0f, "Tick");
    animation.clip->AddEvent(0.25f, "Tick");
    ASSERT_TRUE(animation.Play());
    e.step(40);
    EXPECT_EQ(ears.heard, (std::vector<float>{0.0f, 0.25f}));
    EXPECT_FALSE(animation.isPlaying());

    ears.heard.clear();
    animation.clip->isLooping = true;
    animation.Play();
    e.step(45);  // 0.75 s: once round and half again
    EXPECT_EQ(ears.heard, (std::vector<float>{0.0f, 0.25f, 0.0f, 0.25f}));
    EXPECT_TRUE(animation.isPlaying());
    engine::MethodRegistry::Unregister(typeid(Ears), "Tick");
}
