// Handlers bound to a live target: the rule itself, and each engine path that keeps callbacks
// (timers, tweens, rx subscriptions) with a component destroyed alone while its object stays.
// The handlers touch the component, so a call after its destruction is a use after free that
// AddressSanitizer reports.
#include <gtest/gtest.h>

#include "engine/core/LiveHandler.h"
#include "engine/rx/Observable.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/timer/Timer.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

struct Victim : Component {
    int hits = 0;
    float value = 0;
};

class Interface {
public:
    virtual ~Interface() = default;
    virtual void Touch() = 0;
};
struct InterfacedVictim : Component, Interface {
    int hits = 0;
    void Touch() override { ++hits; }
};

struct PlainTarget {
    int hits = 0;
};

// An object holding a component that is destroyed alone at the end of a frame.
struct DestroyedAlone : ::testing::Test {
    HeadlessEngine e;
    GameObject* holder = &GameObject::Create("Holder");
    Victim* victim = &holder->AddComponent<Victim>();
    int calls = 0;

    // Destroys the component (not its object) and steps past the end of the frame.
    void DestroyVictim() {
        Ref<GameObject> object(holder);
        Destroy(*victim);
        e.step(1);
        ASSERT_TRUE(object) << "the object stays";
        ASSERT_EQ(holder->GetComponent<Victim>(), nullptr);
    }
};

}  // namespace

TEST(LiveHandler, RunsWhileItsTargetLivesAndNeverAfter) {
    HeadlessEngine e;
    auto& go = GameObject::Create("Go");
    auto& interfaced = go.AddComponent<InterfacedVictim>();
    PlainTarget plain;
    int freeCalls = 0;

    LiveHandler<void(int)> free = [&](int v) { freeCalls += v; };
    auto viaObject = LiveHandler<void()>::Bind(&go, [&go] { go.SetName(go.name() + "!"); });
    auto viaInterface = LiveHandler<void()>::Bind(static_cast<Interface*>(&interfaced), [&interfaced] { interfaced.Touch(); });
    auto notAnObject = LiveHandler<void()>::Bind(&plain, [&plain] { ++plain.hits; });
    LiveHandler<void()> empty;

    EXPECT_FALSE(free.target().bound());
    EXPECT_TRUE(viaObject.target().bound());
    EXPECT_TRUE(viaInterface.target().bound()) << "an interface of a component is watched too";
    EXPECT_FALSE(notAnObject.target().bound()) << "a plain object cannot be watched";
    EXPECT_TRUE(free(2));
    EXPECT_TRUE(viaObject());
    EXPECT_TRUE(viaInterface());
    EXPECT_TRUE(notAnObject());
    EXPECT_FALSE(empty()) << "nothing to run";
    EXPECT_FALSE(empty.dead());

    Destroy(interfaced);
    e.step(1);
    EXPECT_TRUE(viaInterface.dead());
    EXPECT_FALSE(viaInterface()) << "the component went alone";
    EXPECT_TRUE(viaObject());
    Destroy(go);
    e.step(1);
    EXPECT_TRUE(viaObject.dead());
    EXPECT_FALSE(viaObject());
    EXPECT_TRUE(free(1));
    EXPECT_EQ(freeCalls, 3);
    EXPECT_EQ(plain.hits, 1);

    // Copies share the binding.
    auto copy = viaObject;
    EXPECT_TRUE(copy.dead());
}

TEST_F(DestroyedAlone, ATimerOnTheObjectActingForTheComponentNeverFires) {
    Victim* v = victim;
    AttachTimer(*holder, 0.1f, LiveHandler<void()>::Bind(v, [this, v] {
                    ++v->hits;
                    ++calls;
                }));
    AttachTimer(*v, 0.1f, [this, v] {
        ++v->hits;
        ++calls;
    });
    int objectTimer = 0;
    AttachTimer(*holder, 0.1f, [&] { ++objectTimer; });
    DestroyVictim();
    e.step(30);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(objectTimer, 1) << "a timer of the object itself still fires";
}

TEST_F(DestroyedAlone, ATweenTargetingTheComponentEndsWithoutItsCallbacks) {
    Victim* v = victim;
    bool told = false, completed = true;
    tween::To([v] { return v->value; }, [this, v](float x) {
        v->value = x;
        ++calls;
    }, 1.0f, 1.0f)
        .SetTarget(*v)
        .OnUpdate([v] { ++v->hits; })
        .OnComplete([this] { ++calls; })
        .WhenDone([&](bool done) {
            told = true;
            completed = done;
        });
    e.step(5);
    ASSERT_GT(calls, 0);
    DestroyVictim();  // the frame of the request still updates the live component
    calls = 0;
    e.step(90);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(told);
    EXPECT_FALSE(completed);
}

TEST_F(DestroyedAlone, AnRxSubscriptionForTheComponentIsDroppedAndNeverCalled) {
    Victim* v = victim;
    Subject<int> subject;
    ReactiveProperty<int> property(0);
    subject.Subscribe(*v, [this, v](int x) {
        v->hits += x;
        ++calls;
    });
    subject.Where([](int x) { return x > 0; }).Subscribe(*v, [this, v](int) {
        ++v->hits;
        ++calls;
    });
    property.Subscribe(*v, [this, v](int) {
        ++v->hits;
        ++calls;
    });
    int unbound = 0;
    subject.Subscribe([&](int) { ++unbound; });
    subject.OnNext(1);
    EXPECT_EQ(calls, 3);  // two on the subject, one current value of the property
    calls = 0;

    DestroyVictim();
    subject.OnNext(2);
    property.SetValue(5);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(unbound, 2);
    EXPECT_TRUE(subject.HasObservers()) << "the unbound subscriber stays";
    EXPECT_FALSE(property.HasObservers());
}

TEST_F(DestroyedAlone, ABoundObserverIsDroppedEvenWhenNothingDisposedIt) {
    // A subscription bound by hand, without the destroy-time disposal: the subject still drops
    // it at the next value instead of calling it.
    Victim* v = victim;
    Subject<int> subject;
    subject.SubscribeObserver(Observer<int>{[this, v](const int&) {
                                                ++v->hits;
                                                ++calls;
                                            },
                                            nullptr, LiveTarget(v)});
    DestroyVictim();
    EXPECT_TRUE(subject.HasObservers());
    subject.OnNext(1);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(subject.HasObservers());
}
