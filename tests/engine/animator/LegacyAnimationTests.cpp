#include <gtest/gtest.h>

#include <vector>

#include "engine/animator/Animation.h"
#include "engine/animator/MethodRegistry.h"
#include "engine/core/Log.h"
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

// The clip's curves move the object and its children as the clip plays: a looping bounce goes
// round, a clip that ends holds its last pose, a stopped one stays where it was, and a curve
// whose object is missing is warned of once while the others still apply.
TEST(LegacyAnimation, AppliesTheClipsCurves) {
    engine::HeadlessEngine e;
    auto& go = engine::GameObject::Create("Hint");
    auto& marker = engine::GameObject::Create("Marker", &go.transform());
    auto& animation = go.AddComponent<engine::Animation>();
    animation.clip = std::make_shared<engine::AnimationClip>("Bounce", 1.0f, true);
    animation.clip->SetCurve("Marker", engine::AnimatedProperty::LocalPositionY, {{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}});
    animation.clip->SetCurve("", engine::AnimatedProperty::LocalScaleX, {{0.0f, 1.0f}, {1.0f, 2.0f}});
    animation.clip->SetCurve("Gone", engine::AnimatedProperty::LocalPositionX, {{0.0f, 3.0f}});
    engine::LogCapture logs;
    ASSERT_TRUE(animation.Play());
    e.step(15);  // 0.25 s
    EXPECT_NEAR(marker.transform().localPosition().y, 0.5f, 0.02f);
    EXPECT_NEAR(go.transform().localScale().x, 1.25f, 0.02f);
    e.step(15);  // 0.5 s: the top of the bounce
    EXPECT_NEAR(marker.transform().localPosition().y, 1.0f, 0.02f);
    e.step(45);  // 1.25 s: round again
    EXPECT_NEAR(marker.transform().localPosition().y, 0.5f, 0.02f);
    EXPECT_NEAR(go.transform().localScale().x, 1.25f, 0.02f);
    EXPECT_EQ(logs.Count(engine::LogType::Warning), 1u) << "warned once, not every frame";
    EXPECT_TRUE(logs.Contains(engine::LogType::Warning, "no object at 'Gone'"));

    animation.Stop();
    const float stoppedAt = marker.transform().localPosition().y;
    e.step(10);
    EXPECT_EQ(marker.transform().localPosition().y, stoppedAt) << "a stopped clip moves nothing";

    animation.clip->isLooping = false;
    animation.Play();
    e.step(90);
    EXPECT_FALSE(animation.isPlaying());
    EXPECT_NEAR(marker.transform().localPosition().y, 0.0f, 1e-4f) << "the last key's pose";
    EXPECT_NEAR(go.transform().localScale().x, 2.0f, 1e-4f);
}
