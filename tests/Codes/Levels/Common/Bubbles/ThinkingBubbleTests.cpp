// The thought clouds: the staggered cloud, the scalable one with its enlarge and shrink, and the
// waiting hint that opens while its level waits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Codes/Levels/Common/Bubbles/Base/ScalableThinkingBubble.h"
#include "Codes/Levels/Common/Bubbles/Base/ThinkingBubble.h"
#include "Codes/Levels/Common/Bubbles/Base/WaitingHintBubble.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/tween/Tweens.h"
#include "engine/time/Time.h"

using Codes::Levels::Common::Bubbles::Base::ScalableThinkingBubble;
using Codes::Levels::Common::Bubbles::Base::ThinkingBubble;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

const Vector3 kSub0(1, 1, 1);
const Vector3 kSub1(1.5f, 1.5f, 2);
const Vector3 kMain(3, 2, 0.5f);

Transform& Part(const char* name, Transform& parent, const Vector3& scale) {
    auto& go = GameObject::Create(name, &parent);
    go.transform().SetLocalScale(scale);
    return go.transform();
}

void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

struct Clock {
    engine::HeadlessEngine& e;
    float start = 0;
    void Reset() { start = engine::Time::time(); }
    float Now() const { return engine::Time::time() - start; }
    void At(float seconds) {
        e.stepUntil([&] { return Now() >= seconds - 1e-4f; });
    }
};

template <class Bubble>
void SetParts(Bubble& b, Transform& parent, Transform& mainParent) {
    b.subBubble0 = &Part("Sub0", parent, kSub0);
    b.subBubbleOutline0 = &Part("Sub0Outline", parent, kSub0);
    b.subBubble1 = &Part("Sub1", parent, kSub1);
    b.subBubbleOutline1 = &Part("Sub1Outline", parent, kSub1);
    b.mainBubble = &Part("Main", mainParent, kMain);
    b.mainBubbleOutline = &Part("MainOutline", mainParent, kMain);
}

ThinkingBubble& MakeCloud(bool closeInitially = true) {
    auto& go = GameObject::Create("Cloud");
    auto& cloud = go.AddComponent<ThinkingBubble>();
    SetParts(cloud, go.transform(), go.transform());
    cloud.closeInitially = closeInitially;
    return cloud;
}

}  // namespace

// Opening: the small bubble over 0.2 s, the middle one from 0.5 s, the main one from 1.0 s to
// 1.2 s; outlines at the bubble's scale plus (0.3, 0.3, 0). Closing is the reverse.
TEST(ThinkingBubble, OpensSmallestFirstAndClosesInReverse) {
    engine::HeadlessEngine e;
    auto& cloud = MakeCloud();
    e.step(1);
    EXPECT_EQ(cloud.mainBubbleOutline->localScale(), Vector3::zero());
    const Vector3 w(0.3f, 0.3f, 0);
    Clock c{e};
    c.Reset();
    cloud.OpenBubbles();
    c.At(0.2f);
    ExpectNear(cloud.subBubble0->localScale(), kSub0, "small bubble open");
    ExpectNear(cloud.subBubbleOutline0->localScale(), kSub0 + w, "small outline open");
    EXPECT_EQ(cloud.subBubble1->localScale(), Vector3::zero());
    c.At(0.48f);
    EXPECT_EQ(cloud.subBubble1->localScale(), Vector3::zero());
    c.At(0.7f);
    ExpectNear(cloud.subBubbleOutline1->localScale(), kSub1 + w, "middle outline open");
    c.At(0.98f);
    EXPECT_EQ(cloud.mainBubble->localScale(), Vector3::zero());
    c.At(1.2f);
    ExpectNear(cloud.mainBubble->localScale(), kMain, "main open");
    ExpectNear(cloud.mainBubbleOutline->localScale(), Vector3(3.3f, 2.3f, 0.5f), "main outline keeps the bubble's z");

    c.Reset();
    cloud.CloseBubbles();
    c.At(0.2f);
    EXPECT_EQ(cloud.mainBubble->localScale(), Vector3::zero());
    ExpectNear(cloud.subBubble1->localScale(), kSub1, "middle still open");
    c.At(0.7f);
    EXPECT_EQ(cloud.subBubbleOutline1->localScale(), Vector3::zero());
    ExpectNear(cloud.subBubble0->localScale(), kSub0, "small still open");
    c.At(1.2f);
    EXPECT_EQ(cloud.subBubble0->localScale(), Vector3::zero());
    EXPECT_EQ(cloud.subBubbleOutline0->localScale(), Vector3::zero());
}

// Opening during a closing stops the closing where it is: the main bubble stays at its
// partial scale until the opening reaches it at 1.0 s.
TEST(ThinkingBubble, OpeningDuringAClosingTakesOverFromWhereItStopped) {
    engine::HeadlessEngine e;
    auto& cloud = MakeCloud(false);
    e.step(1);
    Clock c{e};
    c.Reset();
    cloud.CloseBubbles();
    c.At(0.1f);
    const Vector3 partial = cloud.mainBubble->localScale();
    EXPECT_LT(partial.x, kMain.x);
    EXPECT_GT(partial.x, 0.0f);
    c.Reset();
    cloud.OpenBubbles();
    c.At(0.9f);
    EXPECT_EQ(cloud.mainBubble->localScale(), partial);
    ExpectNear(cloud.subBubble0->localScale(), kSub0, "the small bubble never closed");
    c.At(1.2f);
    ExpectNear(cloud.mainBubble->localScale(), kMain, "main open");
}

// Without closeInitially the cloud is visible at once and opening it changes nothing seen.
TEST(ThinkingBubble, AnOpenCloudOpenedAgainStaysAsItIs) {
    engine::HeadlessEngine e;
    auto& cloud = MakeCloud(false);
    e.step(1);
    EXPECT_EQ(cloud.mainBubble->localScale(), kMain);
    cloud.OpenBubbles();
    for (int i = 0; i < 80; ++i) {
        e.step(1);
        ExpectNear(cloud.subBubble0->localScale(), kSub0, "small");
        ExpectNear(cloud.mainBubble->localScale(), kMain, "main");
    }
}

namespace {

// Records the hooks with the time they ran.
class RecordingCloud : public ScalableThinkingBubble {
public:
    ENGINE_TYPE_NAME(RecordingCloud)
    std::vector<std::string> calls;
    // Also told of every hook when set: outlives the component.
    std::vector<std::string>* outside = nullptr;

protected:
    void OnBubbleInitialize() override { Record("init"); }
    void OnBubbleSequenceStart() override { Record("start"); }
    void OnBubbleSequenceComplete() override { Record("complete"); }

private:
    void Record(const char* call) {
        calls.push_back(call);
        if (outside) outside->push_back(call);
    }
};

const Vector3 kHome(0, 0, 0);
const Vector3 kMarker(5, 3, 0);
const Vector3 kEnlarged(10, 10, 1);

struct Scalable : ::testing::Test {
    engine::HeadlessEngine e;
    Clock c{e};
    RecordingCloud* cloud = nullptr;

    void SetUp() override {
        auto& go = GameObject::Create("Cloud");
        cloud = &go.AddComponent<RecordingCloud>();
        auto& container = GameObject::Create("Container", &go.transform());
        auto& marker = GameObject::Create("Marker", &go.transform());
        marker.transform().SetLocalPosition(kMarker);
        SetParts(*cloud, go.transform(), container.transform());
        cloud->mainBubbleContainer = &container.transform();
        cloud->enlargedMainBubbleTarget = &marker.transform();
        e.step(1);
    }
    Vector3 Container() const { return cloud->mainBubbleContainer->localPosition(); }
    Vector3 Main() const { return cloud->mainBubble->localScale(); }
    void OpenFully() {
        c.Reset();
        cloud->OpenBubbles();
        c.At(1.25f);
    }
};

}  // namespace

// An enlargement asked while closed moves nothing; the next opening puts the container at the
// marker just before the main bubble grows to (10, 10, 1) over the enlarged tween time.
TEST_F(Scalable, EnlargedWhileClosedOpensEnlarged) {
    EXPECT_EQ(cloud->calls, std::vector<std::string>{"init"});
    cloud->EnlargeBubble();
    EXPECT_TRUE(cloud->enlarged);
    e.step(30);
    EXPECT_EQ(Container(), kHome);
    EXPECT_EQ(Main(), Vector3::zero());
    c.Reset();
    cloud->OpenBubbles();
    EXPECT_TRUE(cloud->open);
    c.At(0.98f);
    EXPECT_EQ(Container(), kHome);
    c.At(1.02f);
    EXPECT_EQ(Container(), kMarker);
    c.At(1.2f);
    ExpectNear(Main(), kEnlarged, "enlarged main");
    ExpectNear(cloud->mainBubbleOutline->localScale(), Vector3(10.3f, 10.3f, 1), "enlarged outline");
    EXPECT_EQ(cloud->calls, (std::vector<std::string>{"init", "start", "complete"}));

    // Closing leaves the container at the marker.
    c.Reset();
    cloud->CloseBubbles();
    c.At(1.25f);
    EXPECT_EQ(Main(), Vector3::zero());
    EXPECT_EQ(Container(), kMarker);
}

// Enlarged halfway through an opening: the opening ends at normal size with its complete hook,
// then the container glides to the marker over 0.5 s (in-out-quad: halfway at half time) and
// the main bubble grows to (10, 10, 1).
TEST_F(Scalable, AnEnlargementDuringAnOpeningWaitsForIt) {
    c.Reset();
    cloud->OpenBubbles();
    c.At(0.6f);
    cloud->EnlargeBubble();
    c.At(1.2f);
    ExpectNear(Main(), kMain, "the opening ends at normal size");
    EXPECT_EQ(cloud->calls.back(), "complete");
    EXPECT_EQ(Container(), kHome);
    c.At(1.45f);
    ExpectNear(Container(), Vector3(2.5f, 1.5f, 0), "halfway at half time");
    c.At(1.7f);
    ExpectNear(Container(), kMarker, "at the marker after 0.5 s");
    ExpectNear(Main(), kEnlarged, "grown");
    ExpectNear(cloud->mainBubbleOutline->localScale(), Vector3(10.3f, 10.3f, 1), "outline grown");
}

// After a completed opening the enlargement starts at once; a shrink brings it back home.
TEST_F(Scalable, EnlargeAndShrinkOnAnOpenCloud) {
    OpenFully();
    c.Reset();
    cloud->EnlargeBubble();
    c.At(0.25f);
    ExpectNear(Container(), Vector3(2.5f, 1.5f, 0), "moving at once");
    c.At(0.5f);
    ExpectNear(Main(), kEnlarged, "enlarged");
    c.Reset();
    cloud->ShrinkBubble();
    EXPECT_FALSE(cloud->enlarged);
    c.At(0.5f);
    ExpectNear(Container(), kHome, "home again");
    ExpectNear(Main(), kMain, "normal size again");
}

// A shrink after an enlargement that waits for the running opening withdraws it: the cloud
// stays at normal size at home.
TEST_F(Scalable, AShrinkWithdrawsAQueuedEnlargement) {
    c.Reset();
    cloud->OpenBubbles();
    c.At(0.6f);
    cloud->EnlargeBubble();
    c.At(0.8f);
    cloud->ShrinkBubble();
    c.At(2.5f);
    ExpectNear(Main(), kMain, "normal size");
    ExpectNear(Container(), kHome, "at home");
    EXPECT_FALSE(cloud->enlarged);
}

// Enlarged during a closing: only the flag changes; the cloud closes and opens enlarged next
// time. A shrink while closed only clears the flag again.
TEST_F(Scalable, AnEnlargementDuringAClosingWaitsForTheNextOpening) {
    OpenFully();
    c.Reset();
    cloud->CloseBubbles();
    EXPECT_FALSE(cloud->open);
    c.At(0.1f);
    cloud->EnlargeBubble();
    c.At(1.5f);
    EXPECT_EQ(Main(), Vector3::zero());
    EXPECT_EQ(Container(), kHome);
    OpenFully();
    ExpectNear(Main(), kEnlarged, "opened enlarged");
    EXPECT_EQ(Container(), kMarker);

    c.Reset();
    cloud->CloseBubbles();
    c.At(1.25f);
    cloud->ShrinkBubble();
    e.step(30);
    EXPECT_EQ(Container(), kMarker) << "nothing moves while closed";
    OpenFully();
    EXPECT_EQ(Container(), kHome);
    ExpectNear(Main(), kMain, "opened at normal size");
}

// Opening during an enlarge move stops the parts' scale tweens at once, while the container's
// move goes on; the killed sequence before it runs no complete hook.
TEST_F(Scalable, OpeningDuringAMoveStopsThePartsButNotTheContainer) {
    OpenFully();
    cloud->calls.clear();
    c.Reset();
    cloud->EnlargeBubble();
    c.At(0.25f);
    const Vector3 frozen = Main();
    cloud->OpenBubbles();
    c.At(0.5f);
    EXPECT_EQ(Main(), frozen) << "the main bubble's grow was stopped";
    ExpectNear(Container(), kMarker, "the container's move went on");
    cloud->CloseBubbles();  // kills that opening before its end
    c.At(2.0f);
    EXPECT_EQ(cloud->calls, (std::vector<std::string>{"start", "start", "complete"}));
    EXPECT_EQ(Main(), Vector3::zero());
}

// Destroyed while a sequence runs: none of its callbacks reach the component.
TEST_F(Scalable, SequencesDieWithTheComponent) {
    std::vector<std::string> heard;
    cloud->outside = &heard;
    cloud->OpenBubbles();
    e.step(3);
    ASSERT_EQ(heard, std::vector<std::string>{"start"});
    ASSERT_GT(engine::tween::ActiveCount(), 0) << "the opening runs";
    engine::Destroy(cloud->gameObject());
    e.step(100);
    EXPECT_EQ(heard, std::vector<std::string>{"start"}) << "no complete hook after the destruction";
    EXPECT_EQ(engine::tween::ActiveCount(), 0) << "the sequence and its parts' tweens ended";
}

// ---- the waiting hint: a cloud that follows whether the level waits for its hero

namespace {

using Codes::Levels::Common::Bubbles::Base::WaitingHintBubble;

class TestWaitingHint : public WaitingHintBubble {
public:
    ENGINE_TYPE_NAME(TestWaitingHint)
    bool waiting = false;

protected:
    bool IsWaitingForPlayer() const override { return waiting; }
};

TestWaitingHint& MakeWaitingHint(const Vector3& at) {
    auto& go = GameObject::Create("WaitingHint");
    go.transform().SetPosition(at);
    auto& hint = go.AddComponent<TestWaitingHint>();
    SetParts(hint, go.transform(), go.transform());
    hint.mainBubble->SetLocalPosition({2, 1.5f, 0});
    hint.mainBubbleOutline->SetLocalPosition({2, 1.5f, 0});
    return hint;
}

}  // namespace

// Closed from the start; open while the level waits (a change starts the sequence, the same
// answer again does not restart it); closed again when it stops waiting.
TEST(WaitingHintBubble, OpensWhileTheLevelWaitsAndClosesWhenItStops) {
    engine::HeadlessEngine e;
    auto& hint = MakeWaitingHint({0, 0, 0});
    Clock c{e};
    c.Reset();
    c.At(1.5f);
    EXPECT_FALSE(hint.IsShown());
    ExpectNear(hint.mainBubble->localScale(), Vector3::zero(), "closed before the level waits");
    hint.waiting = true;
    c.Reset();
    c.At(0.6f);
    // (Were each frame's answer a new start, the small bubble would still be opening now.)
    ExpectNear(hint.subBubble0->localScale(), kSub0, "the small bubble has opened");
    c.At(1.5f);
    EXPECT_TRUE(hint.IsShown());
    ExpectNear(hint.mainBubble->localScale(), kMain, "open while the level waits");
    hint.waiting = false;
    c.Reset();
    c.At(1.5f);
    EXPECT_FALSE(hint.IsShown());
    ExpectNear(hint.mainBubble->localScale(), Vector3::zero(), "closed once it stops waiting");
    ExpectNear(hint.subBubble0->localScale(), Vector3::zero(), "the small bubble too");
}

// A cloud that opens with its hero in the right half of the view rises to the left (the parts'
// x mirrored); opening again on the left half puts it back. A cloud destroyed while it opens
// leaves its sequence with it.
TEST(WaitingHintBubble, RisesAwayFromTheFrameEdgeItsHeroIsNear) {
    engine::HeadlessEngine e;
    auto& cameraObject = GameObject::Create("Camera");
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(5);
    cameraObject.transform().SetPosition({0, 0, -10});
    auto& hint = MakeWaitingHint({6, 0, 0});
    Clock c{e};
    c.Reset();
    c.At(0.1f);
    hint.waiting = true;
    c.At(0.2f);
    EXPECT_NEAR(hint.mainBubble->localPosition().x, -2.0f, 1e-4f);
    EXPECT_NEAR(hint.mainBubbleOutline->localPosition().x, -2.0f, 1e-4f);
    hint.waiting = false;
    c.At(1.6f);
    hint.transform().SetPosition({-6, 0, 0});
    hint.waiting = true;
    c.At(1.8f);
    EXPECT_NEAR(hint.mainBubble->localPosition().x, 2.0f, 1e-4f);
    engine::Destroy(hint.gameObject());
    c.At(3.5f);
}
