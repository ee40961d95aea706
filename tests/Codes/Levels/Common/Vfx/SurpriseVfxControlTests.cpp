#include <gtest/gtest.h>

#include <cmath>

#include "Codes/Levels/Common/Vfx/SurpriseVfxControl.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/tween/Tweens.h"

using engine::Vector3;

namespace {

constexpr double kFrame = 0.05;

struct Surprise : ::testing::Test {
    engine::HeadlessEngine e;
    SurpriseVfxControl* vfx = nullptr;
    engine::Transform* bubble = nullptr;
    engine::Transform* mark = nullptr;
    const Vector3 rest{0.5f, 2.0f, 0.0f};

    void SetUp() override {
        auto& go = engine::GameObject::Create("SurpriseVfx");
        go.SetActive(false);
        bubble = &engine::GameObject::Create("Bubble", &go.transform()).transform();
        bubble->SetLocalPosition(rest);
        mark = &engine::GameObject::Create("Exclamation", &bubble->transform()).transform();
        vfx = &go.AddComponent<SurpriseVfxControl>();
        vfx->bubble = bubble;
        vfx->exclamation = mark;
        go.SetActive(true);  // made: the rest position is taken and the mark hidden
    }
    void step(int n) { e.step(n, kFrame); }
    void seconds(float s) { step(static_cast<int>(s / kFrame + 0.5)); }
    bool shown() const { return bubble->localScale().x > 0.5f; }
    bool hidden() const { return bubble->localScale() == Vector3::zero() && mark->localScale() == Vector3::zero(); }
};

}  // namespace

TEST_F(Surprise, ShowPopsInAndTremblesUntilHidden) {
    EXPECT_EQ(vfx->startLocalPosition, rest);
    EXPECT_TRUE(hidden()) << "hidden from its creation";
    vfx->Show();
    seconds(1);
    EXPECT_EQ(bubble->localScale(), Vector3::one());
    EXPECT_EQ(mark->localScale(), Vector3::one());
    EXPECT_TRUE(engine::tween::IsTweening(*bubble)) << "the bubble jitters";
    EXPECT_TRUE(engine::tween::IsTweening(*mark)) << "the mark wobbles";
    EXPECT_NE(bubble->localPosition(), rest);

    vfx->Hide();
    seconds(0.5f);
    EXPECT_TRUE(hidden());
    EXPECT_EQ(bubble->localPosition(), rest) << "the bubble is back where it started";
    EXPECT_NEAR(std::fabs(mark->localRotation().w), 1.0f, 1e-6f) << "the wobble is undone";
    EXPECT_FALSE(engine::tween::IsTweening(*bubble));

    vfx->Show();
    step(2);
    vfx->Reset();
    EXPECT_TRUE(hidden()) << "Reset hides at once";
    EXPECT_EQ(bubble->localPosition(), rest);
    EXPECT_FALSE(engine::tween::IsTweening(*bubble));
    EXPECT_FALSE(engine::tween::IsTweening(*mark));
}

// Two ShowAndHide calls start two delayed hides: the first to end hides the mark, though the
// second call's time has not run out.
TEST_F(Surprise, TheFirstDelayedHideWins) {
    vfx->ShowAndHide(1.0f);
    step(4);
    vfx->ShowAndHide(3.0f);
    seconds(0.6f);
    EXPECT_TRUE(shown());
    seconds(0.6f);  // 1.4 s: the first hide ran at 1 s
    EXPECT_TRUE(hidden());
    seconds(2.0f);  // the second one ends on a hidden mark
    EXPECT_TRUE(hidden());
}

// A plain Show after ShowAndHide cancels the pending hide: the mark stays shown.
TEST_F(Surprise, ALaterShowCancelsThePendingHide) {
    vfx->ShowAndHide(0.5f);
    step(2);
    vfx->Show();
    seconds(2.0f);
    EXPECT_TRUE(shown());
    // A new ShowAndHide after it is timed on its own.
    vfx->ShowAndHide(0.5f);
    seconds(1.0f);
    EXPECT_TRUE(hidden());
}

TEST_F(Surprise, TheDelayedHideEndsWithTheObject) {
    vfx->ShowAndHide(0.5f);
    step(2);
    engine::Destroy(vfx->gameObject());
    seconds(1.0f);  // no hide, no tween runs on a destroyed object
    EXPECT_EQ(engine::tween::ActiveCount(), 0);
}
