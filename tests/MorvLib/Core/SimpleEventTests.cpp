/*
 * Tests typed events: handlers are registered on a SimpleEvent, directly or through a
 * SimpleEventManager that finds the event by its argument type, and dispatch calls them in order
 * of registration. The tests record calls in a vector or counter to check duplicates, removal,
 * changes made during a dispatch, exceptions, and handlers whose component has been destroyed.
 */
#include <gtest/gtest.h>

#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"

using namespace MorvLib::Module::SimpleEvent;

namespace {
struct NotifyPingArgs : SimpleEventArgs {
    int n = 0;
};
// Logs id * 100 + n, so 201 means listener 2 received n = 1. The vector is borrowed and must
// outlive the listener.
struct Listener {
    std::vector<int>* log;
    int id;
    void OnPing(Sender, const NotifyPingArgs& a) { log->push_back(id * 100 + a.n); }
};
}  // namespace

TEST(SimpleEventTest, DuplicatesAndLastOccurrenceRemoval) {
    std::vector<int> log;
    Listener l1{&log, 1}, l2{&log, 2};
    auto h1 = EventHandler<NotifyPingArgs>::Bind(&l1, &Listener::OnPing);
    auto h2 = EventHandler<NotifyPingArgs>::Bind(&l2, &Listener::OnPing);
    SimpleEvent<NotifyPingArgs> ev;
    // Register returns the event, which allows chaining, and keeps duplicates: h1 is called twice.
    ev.Register(h1).Register(h2).Register(h1);
    NotifyPingArgs args;
    args.n = 1;
    ev.DispatchEvent(nullptr, args);
    EXPECT_EQ(log, (std::vector<int>{101, 201, 101}));
    // Of the two equal entries the last one goes, turning 1,2,1 into 1,2. Removing the first would
    // have left 2,1.
    ev.UnRegister(EventHandler<NotifyPingArgs>::Bind(&l1, &Listener::OnPing));  // equal by target + method
    log.clear();
    ev.DispatchEvent(nullptr, args);
    EXPECT_EQ(log, (std::vector<int>{101, 201}));
    ev.UnRegister(EventHandler<NotifyPingArgs>::Bind(&l2, &Listener::OnPing));
    ev.UnRegister(h2);  // absent now: nothing
    log.clear();
    ev.DispatchEvent(nullptr, args);
    EXPECT_EQ(log, (std::vector<int>{101}));
}

TEST(SimpleEventTest, DispatchWalksASnapshot) {
    SimpleEventManager manager, other;
    std::vector<std::string> log;
    SimpleEvent<NotifyPingArgs>* own = nullptr;
    EventHandler<NotifyPingArgs> late([&](Sender, const NotifyPingArgs&) { log.push_back("late"); });
    // Declared before it is assigned so that the lambda can refer to its own handler and remove
    // it.
    EventHandler<NotifyPingArgs> self;
    self = EventHandler<NotifyPingArgs>([&](Sender, const NotifyPingArgs&) {
        log.push_back("self");
        own->UnRegister(self);
        own->Register(late);
    });
    // Register returns the event the manager holds. The handler changes that one through own,
    // which has to be set before the first dispatch.
    own = &manager.Register(SimpleEvent<NotifyPingArgs>::Create(self));
    // The handler removes itself and adds late while running, but late is not called until the
    // next dispatch.
    manager.Dispatch(nullptr, NotifyPingArgs{});
    EXPECT_EQ(log, (std::vector<std::string>{"self"}));
    log.clear();
    manager.Dispatch(nullptr, NotifyPingArgs{});
    EXPECT_EQ(log, (std::vector<std::string>{"late"}));
    log.clear();
    other.Dispatch(nullptr, NotifyPingArgs{});  // another manager keeps its own lists
    EXPECT_TRUE(log.empty());
}

TEST(SimpleEventTest, ThrowingHandlerStopsDispatch) {
    SimpleEvent<NotifyPingArgs> ev;
    int after = 0;
    ev.Register(EventHandler<NotifyPingArgs>([](Sender, const NotifyPingArgs&) { throw std::runtime_error("x"); }));
    ev.Register(EventHandler<NotifyPingArgs>([&](Sender, const NotifyPingArgs&) { ++after; }));
    // The exception reaches the caller of DispatchEvent, and the handler registered behind the
    // throwing one is not run.
    EXPECT_THROW(ev.DispatchEvent(nullptr, NotifyPingArgs{}), std::runtime_error);
    EXPECT_EQ(after, 0);
}

namespace {
struct ComponentListener : engine::Component {
    int got = 0;
    void OnPing(Sender, const NotifyPingArgs& a) { got += a.n; }
};
}  // namespace

// A handler of a component, by method or by callable, is never called once the component is
// destroyed (alone, its object staying), and the event drops it; other handlers go on.
TEST(SimpleEventTest, HandlersOfADestroyedComponentAreSkippedAndDropped) {
    engine::HeadlessEngine e;
    auto& go = engine::GameObject::Create("Holder");
    auto& listener = go.AddComponent<ComponentListener>();
    ComponentListener* l = &listener;
    std::vector<int> log;
    Listener plain{&log, 1};
    SimpleEvent<NotifyPingArgs> event;
    event.Register(EventHandler<NotifyPingArgs>::Bind(l, &ComponentListener::OnPing));
    // Here the component is passed along with a callable, which ties the lambda to its lifetime.
    // The raw pointer l would dangle if the lambda ran after the component was destroyed.
    event.Register(EventHandler<NotifyPingArgs>::Bind(l, [l](Sender, const NotifyPingArgs& a) { l->got += 10 * a.n; }));
    event.Register(EventHandler<NotifyPingArgs>::Bind(&plain, &Listener::OnPing));
    NotifyPingArgs args;
    args.n = 1;
    event.DispatchEvent(nullptr, args);
    // The bound method adds 1 and the callable adds 10 * 1.
    EXPECT_EQ(listener.got, 11);

    engine::Destroy(listener);
    e.step();
    // The object itself must still be there, so that only the component's end can explain the
    // dropped handlers.
    ASSERT_NE(go.transform().gameObject().name(), "");
    event.DispatchEvent(nullptr, args);
    EXPECT_EQ(log, (std::vector<int>{101, 101}));
    // Both component handlers have left the list, and the plain listener is the one that remains.
    ASSERT_EQ(event.Handlers().size(), 1u);
    EXPECT_TRUE(event.Handlers()[0] == EventHandler<NotifyPingArgs>::Bind(&plain, &Listener::OnPing));
}
