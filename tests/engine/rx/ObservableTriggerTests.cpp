/*
 * Checks that engine callbacks on an object can be listened to as streams: frame passes, enabling,
 * destruction and 2D contacts. Asking an object for a stream puts a trigger component on it, and
 * that component's callbacks feed the subscribers. The frame and lifetime tests drive this through
 * `SetActive`, `Destroy` and `e.step`, while the contact test calls the trigger components
 * directly. `Stepper` writes to the same trace as the stream handlers, so one list shows how the
 * two interleave.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/rx/ObservableTriggers.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/time/Time.h"
#include "support/Trace.h"

using namespace engine;

namespace {

using testsupport::g_trace;

class Stepper : public Component {
public:
    ENGINE_TYPE_NAME(Stepper)
    int fixed = 0;
    void Update() override {
        if (g_trace) g_trace->push_back("Update");
    }
    void LateUpdate() override {
        if (g_trace) g_trace->push_back("LateUpdate");
    }
    void FixedUpdate() override { ++fixed; }
};

struct TriggerStreams : ::testing::Test {
    std::vector<std::string> trace;  // outlives the engine, whose teardown still disables objects
    HeadlessEngine e;
    void SetUp() override { g_trace = &trace; }
    // Runs before the members are destroyed, so a `Stepper` callback during engine teardown finds
    // null and records nothing. The stream handlers bypass this pointer and write to `trace`
    // directly.
    void TearDown() override { g_trace = nullptr; }
};

TEST_F(TriggerStreams, FrameStreamFiresEveryActiveFrameAndEndsWithTheObject) {
    GameObject& go = GameObject::Create("Ticker");
    int ticks = 0;
    bool ended = false;
    (void)UpdateAsObservable(go).Subscribe([&] { ++ticks; }, [&] { ended = true; });
    (void)EveryUpdate(go).Subscribe([&] { ++ticks; });  // the same stream, a second subscriber
    // Two subscriptions through two differently named functions still share one trigger component.
    EXPECT_EQ(go.GetComponents<ObservableUpdateTrigger>().size(), 1u) << "one trigger per kind of call";
    e.step(3);
    // Two subscribers times three frames; the two frames after reactivation below add four more,
    // giving 10.
    EXPECT_EQ(ticks, 6);
    go.SetActive(false);
    e.step(5);
    EXPECT_EQ(ticks, 6) << "no frames while the object is inactive";
    go.SetActive(true);
    e.step(2);
    EXPECT_EQ(ticks, 10) << "the subscription was kept and goes on";
    Destroy(go);
    e.step(1);
    EXPECT_TRUE(ended);
}

TEST_F(TriggerStreams, FixedAndLateStreamsFollowTheirPasses) {
    GameObject& go = GameObject::Create("Body");
    Stepper& stepper = go.AddComponent<Stepper>();
    int fixedTicks = 0;
    (void)FixedUpdateAsObservable(go).Subscribe([&] { ++fixedTicks; });
    (void)UpdateAsObservable(go).Subscribe([&] { trace.push_back("update stream"); });
    (void)LateUpdateAsObservable(go).Subscribe([&] { trace.push_back("late stream"); });
    e.step(60);
    EXPECT_EQ(fixedTicks, stepper.fixed);
    // 60 frames of 1/60 s make one second, about 50 fixed steps of 0.02 s; the bound leaves room
    // for rounding at the edge.
    EXPECT_GE(fixedTicks, 49);
    trace.clear();
    e.step(1);
    // `Stepper` was added before the streams were asked for, so its own callback comes first in
    // each pass.
    EXPECT_EQ(trace, (std::vector<std::string>{"Update", "update stream", "LateUpdate", "late stream"}));
    go.SetActive(false);
    int before = fixedTicks;
    e.step(10);
    EXPECT_EQ(fixedTicks, before);
}

TEST_F(TriggerStreams, EnableAndDisableStreams) {
    GameObject& go = GameObject::Create("Lamp");
    (void)OnEnableAsObservable(go).Subscribe([&] { trace.push_back("enable"); });
    (void)OnDisableAsObservable(go).Subscribe([&] { trace.push_back("disable"); });
    go.SetActive(false);
    go.SetActive(true);
    // There is no leading "enable" because the object was already active when the handlers
    // subscribed. Both calls arrive inside `SetActive`, with no frame stepped.
    EXPECT_EQ(trace, (std::vector<std::string>{"disable", "enable"}));
}

TEST_F(TriggerStreams, DestroyStreamFiresOnceAtDestruction) {
    GameObject& go = GameObject::Create("Doomed");
    Stepper& part = go.AddComponent<Stepper>();
    std::vector<std::string> seen;
    (void)OnDestroyAsObservable(go).Subscribe([&] { seen.push_back("object"); }, [&] { seen.push_back("end"); });
    (void)OnDestroyAsObservable(part).Subscribe([&] { seen.push_back("component"); });
    // Deactivation alone must not count as destruction, even after a full frame.
    go.SetActive(false);
    e.step(1);
    EXPECT_TRUE(seen.empty());
    Destroy(go);
    e.step(1);
    // The component's stream fires before the object's although it was subscribed later, and the
    // object's value comes before its completion.
    EXPECT_EQ(seen, (std::vector<std::string>{"component", "object", "end"}));
}

TEST_F(TriggerStreams, AStreamAskedOnAComponentEndsWithThatComponent) {
    GameObject& go = GameObject::Create("Host");
    Stepper& part = go.AddComponent<Stepper>();
    int ticks = 0;
    bool ended = false;
    (void)UpdateAsObservable(part).Subscribe([&] { ++ticks; }, [&] { ended = true; });
    e.step(2);
    EXPECT_EQ(ticks, 2);
    Destroy(part);  // takes effect at the end of the next frame, which still updates
    e.step(3);
    EXPECT_EQ(ticks, 3) << "the handler may use the component: it must not run after it is gone";
    EXPECT_TRUE(ended);
}

TEST_F(TriggerStreams, ContactStreamsCarryTheOtherColliderOfEachCall) {
    GameObject& go = GameObject::Create("Sensor");
    std::vector<std::string> seen;
    // The physics step calls these on every component of the object; stand-ins do here.
    alignas(16) unsigned char storageA[64] = {}, storageB[64] = {};
    // Only the addresses matter: the handlers compare these pointers and read nothing through
    // them. `hit` can share storage with `a` because the two are never compared with each other.
    Collider2D* a = reinterpret_cast<Collider2D*>(storageA);
    Collider2D* b = reinterpret_cast<Collider2D*>(storageB);
    Collision2D* hit = reinterpret_cast<Collision2D*>(storageA);
    (void)OnTriggerEnter2DAsObservable(go).Where([a](Collider2D* c) { return c == a; }).Subscribe([&](Collider2D*) {
        seen.push_back("enter a");
    });
    (void)OnTriggerStay2DAsObservable(go).Subscribe([&](Collider2D*) { seen.push_back("stay"); });
    (void)OnTriggerExit2DAsObservable(go).Subscribe([&](Collider2D* c) {
        seen.push_back(c == b ? "exit b" : "exit ?");
    });
    (void)OnCollisionEnter2DAsObservable(go).Subscribe([&](Collision2D* c) {
        seen.push_back(c == hit ? "hit" : "hit ?");
    });
    (void)OnCollisionExit2DAsObservable(go).Subscribe([&](Collision2D*) { seen.push_back("unhit"); });
    // The subscriptions above created these components; enter, stay and exit share one, collisions
    // use another. The asserts stop the test before a null pointer is dereferenced.
    auto* triggers = go.GetComponent<ObservableTrigger2D>();
    auto* collisions = go.GetComponent<ObservableCollision2D>();
    ASSERT_NE(triggers, nullptr);
    ASSERT_NE(collisions, nullptr);
    triggers->OnTriggerEnter2D(*a);
    // Dropped by the `Where` above, so the expected list has no second enter entry.
    triggers->OnTriggerEnter2D(*b);
    triggers->OnTriggerStay2D(*a);
    triggers->OnTriggerExit2D(*b);
    collisions->OnCollisionEnter2D(*hit);
    collisions->OnCollisionExit2D(*hit);
    EXPECT_EQ(seen, (std::vector<std::string>{"enter a", "stay", "exit b", "hit", "unhit"}));
}

}  // namespace
