// Tween and sequence callbacks that act for a component other than the tween's target: given
// that component as their owner, they run only while it lives. The callbacks here touch their
// owner, so a call after its destruction is a use after free that AddressSanitizer reports.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/LiveHandler.h"
#include "engine/scene/Component.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/tween/Tweens.h"
#include "support/CaseName.h"

using namespace engine;

namespace {

struct Owner : Component {
    int heard = 0;
};

using Hit = std::function<void()>;

// Makes a tween of `mover` that ends with its local x at 10 after a delay of a quarter second,
// with the callback under test (`hit`, given `owner`) and an unbound `control` of the same kind.
struct OwnerCase {
    const char* name;
    std::function<Tween(Transform& mover, Owner& owner, Hit hit, Hit control)> make;
};

Tween Move(Transform& t) { return tween::LocalMoveX(t, 10.0f, 0.5f).SetDelay(0.25f).SetLoops(2); }

Sequence Timeline(Transform& t) {
    Sequence s = tween::NewSequence();
    s.AppendInterval(0.25f).Append(tween::LocalMoveX(t, 10.0f, 0.5f));
    return s;
}

const OwnerCase kCases[] = {
    {"OnStart", [](Transform& t, Owner& o, Hit hit, Hit control) { return Move(t).OnStart(o, hit).OnUpdate(control); }},
    {"OnUpdate", [](Transform& t, Owner& o, Hit hit, Hit control) { return Move(t).OnUpdate(o, hit).OnStart(control); }},
    {"OnStepComplete",
     [](Transform& t, Owner& o, Hit hit, Hit control) { return Move(t).OnStepComplete(o, hit).OnComplete(control); }},
    {"OnComplete",
     [](Transform& t, Owner& o, Hit hit, Hit control) { return Move(t).OnComplete(o, hit).OnStepComplete(control); }},
    {"OnCompleteBoundHandler",
     [](Transform& t, Owner& o, Hit hit, Hit control) {
         return Move(t).OnComplete(LiveHandler<void()>::Bind(&o, hit)).OnStepComplete(control);
     }},
    {"OnKill", [](Transform& t, Owner& o, Hit hit, Hit control) { return Move(t).OnKill(o, hit).OnComplete(control); }},
    {"WhenDone",
     [](Transform& t, Owner& o, Hit hit, Hit control) {
         return Move(t).WhenDone(o, [hit](bool) { hit(); }).WhenDone([control](bool) { control(); });
     }},
    {"OnWaypointChange",
     [](Transform& t, Owner& o, Hit hit, Hit control) {
         return tween::LocalPath(t, {{5, 0, 0}, {10, 0, 0}}, 0.5f)
             .SetDelay(0.25f)
             .OnWaypointChange(o, [hit](int) { hit(); })
             .OnComplete(control);
     }},
    {"SequenceAppendCallback",
     [](Transform& t, Owner& o, Hit hit, Hit control) {
         return Tween(Timeline(t).AppendCallback(o, hit).AppendCallback(control));
     }},
    {"SequenceInsertCallback",
     [](Transform& t, Owner& o, Hit hit, Hit control) {
         return Tween(Timeline(t).InsertCallback(o, 0.5f, hit).InsertCallback(0.5f, control));
     }},
    {"SequenceOwnCallback",
     [](Transform& t, Owner& o, Hit hit, Hit control) {
         return Tween(Timeline(t).OnComplete(o, hit).OnUpdate(control));
     }},
};

struct OwnerGoneCase {
    OwnerCase kind;
    bool wholeObject;  // the owner's object is destroyed with it; else the component alone
};
void PrintTo(const OwnerGoneCase& c, std::ostream* os) { *os << c.kind.name << (c.wholeObject ? "WithObject" : "Alone"); }

std::vector<OwnerGoneCase> AllOwnerGoneCases() {
    std::vector<OwnerGoneCase> out;
    for (const OwnerCase& c : kCases) {
        out.push_back({c, false});
        out.push_back({c, true});
    }
    return out;
}

class TweenCallbackOwnerGone : public ::testing::TestWithParam<OwnerGoneCase> {
protected:
    HeadlessEngine e;
};

}  // namespace

// A kept owner's callback runs; a destroyed owner's never does, while its tween (of another
// object) plays on to its end and fires its other callbacks.
TEST_P(TweenCallbackOwnerGone, IsNeverCalledAndTheTweenGoesOn) {
    const OwnerGoneCase& c = GetParam();
    Owner* kept = &GameObject::Create("KeptOwner").AddComponent<Owner>();
    GameObject& doomedObject = GameObject::Create("DoomedOwner");
    Owner* doomed = &doomedObject.AddComponent<Owner>();
    Transform& keptMover = GameObject::Create("KeptMover").transform();
    Transform& mover = GameObject::Create("Mover").transform();

    int keptHits = 0, doomedHits = 0, controls = 0;
    c.kind.make(keptMover, *kept, [kept, &keptHits] { ++kept->heard, ++keptHits; }, [] {});
    Tween t = c.kind.make(mover, *doomed, [doomed, &doomedHits] { ++doomed->heard, ++doomedHits; },
                          [&controls] { ++controls; });

    Ref<GameObject> object(&doomedObject);
    if (c.wholeObject) {
        Destroy(doomedObject);
    } else {
        Destroy(*doomed);
    }
    e.step(1);  // still within the delay: nothing has fired
    ASSERT_EQ(static_cast<bool>(object), !c.wholeObject);
    ASSERT_EQ(doomedHits, 0);

    e.step(120);
    EXPECT_GT(keptHits, 0) << "an owned callback runs while its owner lives";
    EXPECT_EQ(kept->heard, keptHits);
    EXPECT_EQ(doomedHits, 0) << "never called once its owner is destroyed";
    EXPECT_GT(controls, 0) << "the tween's other callbacks still fire";
    EXPECT_FLOAT_EQ(mover.localPosition().x, 10.0f) << "the tween plays on to its end";
    EXPECT_FALSE(t.IsActive());
}

INSTANTIATE_TEST_SUITE_P(Kinds, TweenCallbackOwnerGone, ::testing::ValuesIn(AllOwnerGoneCases()),
                         [](const ::testing::TestParamInfo<OwnerGoneCase>& info) {
                             return testsupport::CaseName(std::string(info.param.kind.name) +
                                                          (info.param.wholeObject ? "WithObject" : "Alone"));
                         });

namespace {
struct TweenCallbackOwner : ::testing::Test {
    HeadlessEngine e;
    GameObject& holder = GameObject::Create("Holder");
    Owner* owner = &holder.AddComponent<Owner>();
    Transform& mover = GameObject::Create("Mover").transform();
};
}  // namespace

TEST_F(TweenCallbackOwner, DiesMidwayStopsTheCallsAndReleasesWhatTheCallbackHolds) {
    // An endless tween calling back for a component every frame: once the component is gone the
    // calls stop and the callback (with what it captured) is dropped, while the tween plays on.
    auto captured = std::make_shared<int>(0);
    Owner* o = owner;
    int calls = 0;
    Tween t = tween::LocalMoveX(mover, 10.0f, 0.5f).SetLoops(-1, LoopType::Yoyo).OnUpdate(*owner, [o, captured, &calls] {
        ++o->heard;
        ++calls;
    });
    e.step(5);
    ASSERT_GT(calls, 0);
    ASSERT_EQ(captured.use_count(), 2);

    Destroy(*owner);
    e.step(1);  // the frame of the request still calls the live component
    const int before = calls;
    e.step(30);
    EXPECT_EQ(calls, before);
    EXPECT_EQ(captured.use_count(), 1) << "the dead callback was dropped";
    EXPECT_TRUE(t.IsPlaying()) << "the tween is not the owner's: it goes on";
}

TEST_F(TweenCallbackOwner, AWhenDoneListenerAddedAfterTheEndIsToldAtOnceOnlyWhileItsOwnerLives) {
    Tween t = tween::LocalMoveX(mover, 1.0f, 0.1f);
    e.step(30);
    ASSERT_FALSE(t.IsActive());
    int told = 0;
    Owner* o = owner;
    auto listener = [o, &told](bool completed) {
        ++o->heard;
        told += completed ? 1 : 100;
    };
    t.WhenDone(*owner, listener);
    EXPECT_EQ(told, 1) << "told at once that it completed";

    // A handler bound while the owner lived, handed over after its destruction.
    auto late = LiveHandler<void(bool)>::Bind(owner, listener);
    Destroy(*owner);
    e.step(1);
    t.WhenDone(late);
    EXPECT_EQ(told, 1);
}
