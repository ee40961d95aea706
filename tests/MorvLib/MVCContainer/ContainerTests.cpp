/*
 * Checks when a container is built, in what order it initialises its models, how listeners leave
 * it, and when it is freed. Each container class has one instance, which its static Container()
 * builds on first use and Clear() drops, so a mere read after Clear() makes a new one. Models are
 * attached to the container, commands run through SendCommand, and views are components that
 * register event listeners in Awake. A container that a test leaves uncleared passes its models
 * and listeners on to the next test that uses it.
 */
#include <gtest/gtest.h>

#include "MorvLib/MVCContainer/MVCContainer.h"
#include "engine/testing/HeadlessEngine.h"

using namespace MorvLib::MVCContainer;
using MorvLib::Module::SimpleEvent::EventHandler;
using MorvLib::Module::SimpleEvent::SimpleEventArgs;

namespace {
// Shared by the tests, and some leave entries behind, so a test that compares the log has to clear
// it first.
std::vector<std::string> g_log;

struct CountModel : AbstractModel {
    std::string id;
    explicit CountModel(std::string i = "m") : id(std::move(i)) {}
    void OnInit() override { g_log.push_back("init " + id); }
};
struct BaseModel : AbstractModel {
    void OnInit() override {}
};
// Adds nothing to BaseModel; the separate type shows which of the two a model is filed under.
struct DerivedModel : BaseModel {};

struct TestContainer : AbstractGameContainer<TestContainer> {
    void Init() override {
        g_log.push_back("container init");
        // Attached while Init is running, so the model's own initialisation waits until Init has
        // returned. That is why "container init end" is logged before "init first".
        AttachModel<CountModel>(std::make_shared<CountModel>("first"));
        g_log.push_back("container init end");
    }
};

struct NotifyDoneArgs : SimpleEventArgs {
    int value = 0;
};

struct InnerCommand : AbstractCommand {
    void OnExecute() override { g_log.push_back("inner"); }
};
struct OuterCommand : AbstractCommand {
    void OnExecute() override {
        g_log.push_back("outer start");
        InnerCommand inner;
        // Runs to its end before the next line, so "inner" is logged between the two outer
        // entries.
        Container()->SendCommand(inner);
        g_log.push_back("outer end");
        NotifyDoneArgs args;
        args.value = 7;
        Container()->DispatchEvent(this, args);
    }
};

class View : public engine::Component, public IViewController {
public:
    IFrameworkContainer* Container() override { return TestContainer::Container(); }
    // A running sum and not the last value, so that a listener called twice for one event shows
    // up.
    int got = 0;
    void Awake() override {
        // Registering asks for the container, so the first view added builds it if none exists.
        ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
            *this, MorvLib::Module::SimpleEvent::SimpleEvent<NotifyDoneArgs>::Create(this, &View::OnDone));
    }
    void OnDone(const void*, const NotifyDoneArgs& a) { got += a.value; }
};
}  // namespace

TEST(ContainerTest, InitOrderLateAttachAndTypeKeys) {
    g_log.clear();
    auto* c = TestContainer::Container();
    EXPECT_EQ(g_log, (std::vector<std::string>{"container init", "container init end", "init first"}));
    g_log.clear();
    // Takes the place of the first CountModel, and is initialised at once because the container's
    // Init is long over.
    c->AttachModel<CountModel>(std::make_shared<CountModel>("second"));
    EXPECT_EQ(g_log, (std::vector<std::string>{"init second"}));
    EXPECT_EQ(c->GetModel<CountModel>()->id, "second");
    // Filed under BaseModel, the type named in the call, and not under the type of the object; a
    // lookup by DerivedModel therefore finds nothing.
    c->AttachModel<BaseModel>(std::make_shared<DerivedModel>());
    EXPECT_EQ(c->GetModel<DerivedModel>(), nullptr);
    EXPECT_NE(c->GetModel<BaseModel>(), nullptr);
    // The container is freed here as nothing runs in it, so c must not be used afterwards.
    c->Clear();
    g_log.clear();
    auto* fresh = TestContainer::Container();
    EXPECT_EQ(g_log, (std::vector<std::string>{"container init", "container init end", "init first"})) << "a new one";
    EXPECT_EQ(fresh->GetModel<CountModel>()->id, "first");
    fresh->Clear();
}

TEST(ContainerTest, NestedCommandsAndListenersClearedOnDestroy) {
    engine::HeadlessEngine e;
    g_log.clear();
    auto& a = engine::GameObject::Create("A").AddComponent<View>();
    auto& b = engine::GameObject::Create("B").AddComponent<View>();
    OuterCommand cmd;
    TestContainer::Container()->SendCommand(cmd);
    EXPECT_EQ(g_log, (std::vector<std::string>{"container init", "container init end", "init first", "outer start",
                                               "inner", "outer end"}));
    EXPECT_EQ(a.got, 7);
    EXPECT_EQ(b.got, 7);
    engine::Ref<View> bRef(b);
    // A's listener has to go with it. The second command then reaches B alone, which gets 7 + 7 =
    // 14.
    engine::Destroy(a.gameObject());
    e.step();
    OuterCommand again;
    TestContainer::Container()->SendCommand(again);
    ASSERT_TRUE(bRef);
    EXPECT_EQ(bRef->got, 14);
    TestContainer::Container()->Clear();
}

// ---- listeners bound to components, and the container's own lifetime

namespace {

// The UI system's container is never cleared: its listeners must still stop with their views.
struct NeverClearedContainer : AbstractGameContainer<NeverClearedContainer> {
    void Init() override {}
};

class PlainView : public engine::Component, public IViewController {
public:
    IFrameworkContainer* Container() override { return NeverClearedContainer::Container(); }
    int got = 0;
    void Awake() override {
        // Nothing ties this listener's removal to the end of the component; it is left in the
        // event until a later drop.
        ModelViewControllerExtension::RegisterEvent(
            *this, MorvLib::Module::SimpleEvent::SimpleEvent<NotifyDoneArgs>::Create(this, &PlainView::OnDone));
    }
    void OnDone(const void*, const NotifyDoneArgs& a) { got += a.value; }
};

// Counts the containers of its class that exist.
struct CountedContainer : AbstractGameContainer<CountedContainer> {
    static inline int live = 0;
    CountedContainer() { ++live; }
    ~CountedContainer() override { --live; }
    void Init() override {}
};

// Clears its own container while it runs, then goes on using it.
struct ClearingCommand : AbstractCommand {
    // The value -1 marks a command that has not run, since a count of live containers cannot be
    // negative.
    int liveWhileRunning = -1;
    void OnExecute() override {
        // Held in a local, so that the calls after Clear() go to the very container that was
        // cleared.
        IFrameworkContainer* mine = Container();
        mine->Clear();
        liveWhileRunning = CountedContainer::live;
        NotifyDoneArgs args;
        mine->DispatchEvent(this, args);  // still a live object
        // The return of this nested command must not free the container, because the outer command
        // is still running in it.
        mine->SendCommand<InnerCommand>();
    }
};

// Attaches a second model from its own Init.
struct ChainModel : AbstractModel {
    void OnInit() override {
        g_log.push_back("init chain");
        // Runs while the container is still initialising its models, so their number grows during
        // that pass and the newcomer has to be picked up as well.
        Container()->AttachModel<CountModel>(std::make_shared<CountModel>("attached by chain"));
    }
};
struct ChainContainer : AbstractGameContainer<ChainContainer> {
    void Init() override { AttachModel<ChainModel>(std::make_shared<ChainModel>()); }
};

}  // namespace

TEST(ContainerTest, AListenerOfAComponentDestroyedAloneIsNeverCalledAndLeaves) {
    engine::HeadlessEngine e;
    auto& a = engine::GameObject::Create("A");
    auto& viewA = a.AddComponent<View>();
    auto& viewB = engine::GameObject::Create("B").AddComponent<View>();
    NotifyDoneArgs args;
    args.value = 1;
    TestContainer::Container()->DispatchEvent(nullptr, args);
    EXPECT_EQ(viewA.got, 1);

    engine::Destroy(viewA);  // the component alone; its object stays
    e.step();
    ASSERT_EQ(a.GetComponent<View>(), nullptr);
    TestContainer::Container()->DispatchEvent(nullptr, args);  // a call into viewA would touch freed memory
    EXPECT_EQ(viewB.got, 2);
    // Registering an event without a handler adds no listener and gives back the container's own
    // event of this type, whose handler list can then be read.
    auto& own = TestContainer::Container()->RegisterEvent(MorvLib::Module::SimpleEvent::SimpleEvent<NotifyDoneArgs>());
    EXPECT_EQ(own.Handlers().size(), 1u) << "only B's listener is left";
    TestContainer::Container()->Clear();
}

TEST(ContainerTest, APlainListenerOfANeverClearedContainerStopsWithItsComponent) {
    engine::HeadlessEngine e;
    auto& view = engine::GameObject::Create("Panel").AddComponent<PlainView>();
    NotifyDoneArgs args;
    args.value = 3;
    NeverClearedContainer::Container()->DispatchEvent(nullptr, args);
    EXPECT_EQ(view.got, 3);
    engine::Destroy(view.gameObject());
    e.step();
    // The view is gone and must not be read any more, so the result is checked on the event's
    // handler list instead.
    NeverClearedContainer::Container()->DispatchEvent(nullptr, args);
    auto& own = NeverClearedContainer::Container()->RegisterEvent(MorvLib::Module::SimpleEvent::SimpleEvent<NotifyDoneArgs>());
    // This container also serves other tests and keeps its listeners between them, so an empty
    // list depends on those tests leaving none behind.
    EXPECT_TRUE(own.Handlers().empty()) << "the dead listener was dropped";
}

// A view listening in another container than its own (a shared system's events).
class ForeignListener : public engine::Component, public IViewController {
public:
    IFrameworkContainer* Container() override { return TestContainer::Container(); }
    int got = 0;
    // The event in the foreign container, kept so that a test can read its handlers without
    // another dispatch, which could itself drop a dead listener.
    MorvLib::Module::SimpleEvent::SimpleEvent<NotifyDoneArgs>* heard = nullptr;
    void Awake() override {
        // The container passed as the second argument is where the listener goes in, and also
        // where it is taken out when the component ends.
        heard = &ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
            *this, *NeverClearedContainer::Container(),
            MorvLib::Module::SimpleEvent::SimpleEvent<NotifyDoneArgs>::Create(this, &ForeignListener::OnDone));
    }
    void OnDone(const void*, const NotifyDoneArgs& a) { got += a.value; }
};

TEST(ContainerTest, AListenerInAnotherContainerLeavesItWithItsComponent) {
    engine::HeadlessEngine e;
    auto& view = engine::GameObject::Create("Rider").AddComponent<ForeignListener>();
    ASSERT_NE(view.heard, nullptr);
    // Bound before the view is destroyed, because view.heard goes with it; the event itself stays
    // in its uncleared container.
    auto& shared = *view.heard;
    NotifyDoneArgs args;
    args.value = 4;
    NeverClearedContainer::Container()->DispatchEvent(nullptr, args);
    // Must not reach the view: a listener in both containers would make the sum 8.
    TestContainer::Container()->DispatchEvent(nullptr, args);
    EXPECT_EQ(view.got, 4) << "heard in the container it registered in, not in its own";
    ASSERT_EQ(shared.Handlers().size(), 1u);
    engine::Destroy(view);
    e.step();
    EXPECT_TRUE(shared.Handlers().empty()) << "taken out by the component's end, not left for a later drop";
    TestContainer::Container()->Clear();
}

TEST(ContainerTest, AModelAttachedInsideAnotherModelsInitIsInitialised) {
    g_log.clear();
    auto* c = ChainContainer::Container();
    EXPECT_EQ(g_log, (std::vector<std::string>{"init chain", "init attached by chain"}));
    ASSERT_NE(c->GetModel<CountModel>(), nullptr);
    c->Clear();
}

TEST(ContainerTest, AClearedContainerIsFreedOnceNothingRunsInIt) {
    // Cleared with nothing running: freed at once.
    CountedContainer::Container();
    EXPECT_EQ(CountedContainer::live, 1);
    CountedContainer::Container()->Clear();
    EXPECT_EQ(CountedContainer::live, 0);
    EXPECT_FALSE(CountedContainer::HasInstance());

    // Cleared by the command running in it: kept until the command returns, then freed.
    ClearingCommand command;
    CountedContainer::Container()->SendCommand(command);
    EXPECT_EQ(command.liveWhileRunning, 1);
    // Zero also shows that the dispatch and the nested command after Clear() did not build a
    // second container.
    EXPECT_EQ(CountedContainer::live, 0);
    EXPECT_FALSE(CountedContainer::HasInstance());

    // The next read makes a new one.
    CountedContainer::Container();
    EXPECT_EQ(CountedContainer::live, 1);
    CountedContainer::Container()->Clear();
    EXPECT_EQ(CountedContainer::live, 0);
}

// A level's teardown: the container is cleared first (the flow's OnDestroy), then a view that
// registered in it is destroyed. Its destroy listener has nothing left to remove and must not
// ask its getter, which would build a new container that outlives the level; a listener of a
// container that still lives is removed from that very container.
TEST(ContainerTest, AViewDestroyedAfterItsContainerWasClearedBuildsNoNewOne) {
    engine::HeadlessEngine e;
    g_log.clear();
    auto& view = engine::GameObject::Create("View").AddComponent<View>();
    ASSERT_TRUE(TestContainer::HasInstance());
    TestContainer::Container()->Clear();
    ASSERT_FALSE(TestContainer::HasInstance());
    engine::Destroy(view.gameObject());
    e.step();
    EXPECT_FALSE(TestContainer::HasInstance()) << "the destroy listener built a new container";

    // Both views register in one newly built container, so removing the listener of Gone has to
    // leave that of Kept in place.
    auto& kept = engine::GameObject::Create("Kept").AddComponent<View>();
    auto& gone = engine::GameObject::Create("Gone").AddComponent<View>();
    engine::Ref<View> keptRef(kept);
    engine::Destroy(gone.gameObject());
    e.step();
    NotifyDoneArgs args;
    args.value = 3;
    TestContainer::Container()->DispatchEvent(nullptr, args);
    ASSERT_TRUE(keptRef);
    EXPECT_EQ(keptRef->got, 3) << "only the destroyed view's handler left";
    TestContainer::Container()->Clear();
}
