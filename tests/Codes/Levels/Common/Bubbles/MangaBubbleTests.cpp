// The manga speech bubble: creation, open and close timing, callbacks and icons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Codes/Levels/Common/Bubbles/BaseMangaBubble.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

using Codes::Levels::Common::Bubbles::BaseMangaBubble;
using engine::GameObject;
using engine::Vector3;

namespace {

// A bubble with every part: pivot > main, outline, corner, corner outline, container (with the
// given icons as children). Built inactive so that its creation sees the values set here.
template <class Bubble = BaseMangaBubble>
Bubble& MakeBubble(bool initialHide = true, int icons = 0) {
    auto& root = GameObject::Create("Bubble");
    root.SetActive(false);
    auto& pivot = GameObject::Create("Pivot", &root.transform());
    auto& main = GameObject::Create("Main", &pivot.transform());
    auto& outline = GameObject::Create("Outline", &pivot.transform());
    auto& corner = GameObject::Create("Corner", &pivot.transform());
    auto& cornerOutline = GameObject::Create("CornerOutline", &pivot.transform());
    auto& container = GameObject::Create("Container", &pivot.transform());
    for (int i = 0; i < icons; ++i) GameObject::Create("Icon" + std::to_string(i), &container.transform());
    auto shared = std::make_shared<engine::Material>();
    shared->SetFloat("_SampleValue", 0.5f);
    corner.AddComponent<engine::SpriteRenderer>().SetSharedMaterial(shared);
    cornerOutline.AddComponent<engine::SpriteRenderer>().SetSharedMaterial(shared);
    main.transform().SetLocalScale(Vector3(2, 4, 1));
    auto& bubble = root.AddComponent<Bubble>();
    bubble.pivot = &pivot.transform();
    bubble.bubbleMain = &main.transform();
    bubble.bubbleOutline = &outline.transform();
    bubble.cornerMain = &corner.transform();
    bubble.cornerOutline = &cornerOutline.transform();
    bubble.inBubbleContainer = &container.transform();
    bubble.initialHide = initialHide;
    root.SetActive(true);
    return bubble;
}

float Scale(const BaseMangaBubble& b) { return b.pivot->localScale().x; }

// Steps until `seconds` of game time have passed since `start`.
void StepTo(engine::HeadlessEngine& e, float start, float seconds) {
    e.stepUntil([&] { return engine::Time::time() - start >= seconds - 1e-4f; });
}

}  // namespace

// Creation: the outline sized from the main shape, the corner outline's own material lowered
// by the inflate, the first child adopted as icon, and the initial scale.
TEST(MangaBubble, CreationSetsOutlineIconAndInitialScale) {
    engine::HeadlessEngine e;
    auto& hidden = MakeBubble(true, 2);
    EXPECT_EQ(hidden.pivot->localScale(), Vector3::zero());
    EXPECT_EQ(hidden.bubbleOutline->localScale(), Vector3(0.02f / 2 + 1, 0.02f / 4 + 1, 1));
    auto* corner = hidden.cornerMain->gameObject().GetComponent<engine::SpriteRenderer>();
    auto* outline = hidden.cornerOutline->gameObject().GetComponent<engine::SpriteRenderer>();
    EXPECT_FLOAT_EQ(outline->sharedMaterial()->GetFloat("_SampleValue"), 0.4f);
    EXPECT_FLOAT_EQ(corner->sharedMaterial()->GetFloat("_SampleValue"), 0.5f);
    EXPECT_NE(outline->sharedMaterial(), corner->sharedMaterial()) << "the outline corner has its own copy";
    ASSERT_NE(hidden.currentIcon.get(), nullptr);
    EXPECT_EQ(hidden.currentIcon->gameObject().name(), "Icon0");

    auto& shown = MakeBubble(false, 0);
    EXPECT_EQ(shown.pivot->localScale(), Vector3::one());
    EXPECT_EQ(shown.currentIcon.get(), nullptr);
    e.step(1);
    EXPECT_EQ(hidden.pivot->localScale(), Vector3::zero()) << "invisible from its first frame";
}

namespace {

// A bubble whose closing is overridden, to see that OpenAndClose closes through the override.
class RecordingBubble : public BaseMangaBubble {
public:
    ENGINE_TYPE_NAME(RecordingBubble)
    std::vector<float> hideDelays;
    std::vector<bool> hideKills;
    void HideBubble(float delay, bool killTweens, engine::LiveHandler<void()> onHidden) override {
        hideDelays.push_back(delay);
        hideKills.push_back(killTweens);
        BaseMangaBubble::HideBubble(delay, killTweens, std::move(onHidden));
    }
};

}  // namespace

// OpenAndClose(2): opens over 0.2 s, closes from 2 s to 2.2 s through the virtual close without
// killing the opening, onClosing at 2.0 s and onClosed at 2.2 s.
TEST(MangaBubble, OpenAndCloseTimesItsCallbacksFromTheOpeningsStart) {
    engine::HeadlessEngine e;
    auto& bubble = MakeBubble<RecordingBubble>();
    e.step(1);
    float closing = -1, closed = -1;
    const float start = engine::Time::time();
    bubble.OpenAndClose(2.0f, [&] { closing = engine::Time::time() - start; }, [&] { closed = engine::Time::time() - start; });
    ASSERT_EQ(bubble.hideDelays, std::vector<float>{2.0f});
    EXPECT_EQ(bubble.hideKills, std::vector<bool>{false});
    StepTo(e, start, 0.1f);
    EXPECT_GT(Scale(bubble), 0.0f);
    StepTo(e, start, 0.2f);
    EXPECT_FLOAT_EQ(Scale(bubble), 1.0f);
    StepTo(e, start, 1.98f);
    EXPECT_FLOAT_EQ(Scale(bubble), 1.0f);
    EXPECT_LT(closing, 0.0f);
    StepTo(e, start, 2.1f);
    EXPECT_NEAR(closing, 2.0f, 1e-3f);
    EXPECT_LT(closed, 0.0f);
    EXPECT_GT(Scale(bubble), 0.0f);
    EXPECT_LT(Scale(bubble), 1.0f);
    StepTo(e, start, 2.3f);
    EXPECT_NEAR(closed, 2.2f, 1e-3f);
    EXPECT_EQ(bubble.pivot->localScale(), Vector3::zero());
}

// A show time shorter than the opening starts the closing while the opening still runs: both
// tweens stay alive and the bubble ends closed.
TEST(MangaBubble, AShortShowTimeClosesDuringTheOpening) {
    engine::HeadlessEngine e;
    auto& bubble = MakeBubble();
    e.step(1);
    const float start = engine::Time::time();
    bubble.OpenAndClose(0.1f);
    StepTo(e, start, 0.15f);
    EXPECT_EQ(engine::tween::TweensOf(*bubble.pivot).size(), 2u);
    StepTo(e, start, 0.5f);
    EXPECT_EQ(bubble.pivot->localScale(), Vector3::zero());
}

// A bubble reopened before its pending onHidden still sees the callback, at the time it was
// scheduled for; the reopening starts from the partly shrunk scale.
TEST(MangaBubble, ReopeningKeepsThePendingCloseCallback) {
    engine::HeadlessEngine e;
    auto& bubble = MakeBubble(false);
    e.step(1);
    float hidden = -1;
    const float start = engine::Time::time();
    bubble.HideBubble(0.0f, true, [&] { hidden = engine::Time::time() - start; });
    StepTo(e, start, 0.1f);
    const float partial = Scale(bubble);
    EXPECT_GT(partial, 0.0f);
    EXPECT_LT(partial, 1.0f);
    bubble.OpenBubble();
    e.step(1);
    EXPECT_EQ(engine::tween::TweensOf(*bubble.pivot).size(), 1u) << "the closing was killed";
    EXPECT_LT(std::abs(Scale(bubble) - partial), 0.2f) << "the opening goes on from where the closing stopped";
    StepTo(e, start, 0.35f);
    EXPECT_NEAR(hidden, 0.2f, 1e-3f);
    EXPECT_FLOAT_EQ(Scale(bubble), 1.0f) << "the callback ran on an open bubble";
}

// A bubble destroyed while its callbacks wait never runs them; neither does a callback bound to
// a component that is gone.
TEST(MangaBubble, CallbacksDieWithTheBubbleOrTheirOwner) {
    engine::HeadlessEngine e;
    auto& bubble = MakeBubble();
    auto& other = MakeBubble();
    auto& listener = GameObject::Create("Listener");
    e.step(1);
    int runs = 0;
    bubble.OpenAndClose(0.5f, [&] { ++runs; }, [&] { ++runs; });
    other.HideBubble(0.1f, true, engine::LiveHandler<void()>::Bind(&listener, [&] { ++runs; }));
    engine::Destroy(bubble.gameObject());
    engine::Destroy(listener);
    e.step(60);
    EXPECT_EQ(runs, 0);
}

// Icons: without a current icon nothing changes; with one, the old is hidden in the container
// and the new one joins the container at its origin, shown. OpenBubble(icon) opens only when
// asked.
TEST(MangaBubble, ChangingTheIcon) {
    engine::HeadlessEngine e;
    auto& empty = MakeBubble(true, 0);
    auto& loose = GameObject::Create("Loose");
    loose.transform().SetLocalPosition(Vector3(5, 5, 0));
    empty.ChangeBubbleIcon(&loose.transform());
    EXPECT_EQ(loose.transform().parent(), nullptr);
    EXPECT_EQ(empty.currentIcon.get(), nullptr);

    auto& bubble = MakeBubble(true, 1);
    engine::Transform* old = bubble.currentIcon.get();
    auto& star = GameObject::Create("Star");
    star.SetActive(false);
    star.transform().SetLocalPosition(Vector3(3, -2, 0));
    bubble.OpenBubble(&star.transform());
    EXPECT_FALSE(old->gameObject().activeSelf());
    EXPECT_EQ(old->parent(), bubble.inBubbleContainer.get());
    EXPECT_EQ(bubble.currentIcon.get(), &star.transform());
    EXPECT_EQ(star.transform().parent(), bubble.inBubbleContainer.get());
    EXPECT_EQ(star.transform().localPosition(), Vector3::zero());
    EXPECT_TRUE(star.activeSelf());
    e.step(30);
    EXPECT_EQ(bubble.pivot->localScale(), Vector3::zero()) << "open = false leaves the bubble closed";

    bubble.OpenBubble(&loose.transform(), true);
    e.step(30);
    EXPECT_EQ(bubble.pivot->localScale(), Vector3::one());
    EXPECT_FALSE(star.activeSelf());
}
