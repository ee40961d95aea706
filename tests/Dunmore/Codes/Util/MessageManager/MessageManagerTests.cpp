// The string-keyed message channel, driven by hand: `Pass()` does what the dispatcher system does
// each frame (advance the frame index, then the per-frame pass).
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Codes/MessageDispatcher/Message.h"
#include "Dunmore/Codes/Util/MessageManager/MessageManager.h"
#include "Dunmore/Core/Collection/MessageDispatcher/Interface/IMessenger.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/time/Time.h"

using namespace Dunmore::Codes::Util::MessageManager;
using Codes::MessageDispatcher::Message;

namespace {

// Shared by the handlers in these tests, so its order is the order of the calls. Tests clear it
// between steps to check only what the last step delivered.
std::vector<std::string> g_log;

// A plain handler target that writes "<name>:<type>" for every message.
struct Recorder {
    std::string name;
    void On(IMessage& m) { g_log.push_back(name + ":" + m.Type()); }
    // Binds a plain pointer to this recorder, which must therefore outlive any message sent to it.
    // Two calls on one recorder give equal handlers, and that is how a removal with a fresh
    // handler finds the earlier subscription.
    MsgAction Handler() { return MsgAction::Bind(this, &Recorder::On); }
};

// A component that subscribes when it wakes and unsubscribes when destroyed, both queued, as the
// levels' listeners do.
class MailListener : public engine::Component, public Dunmore::Core::Collection::MessageDispatcher::Interface::IMessenger {
public:
    ENGINE_TYPE_NAME(MailListener)
    int received = 0;
    // Without the final true argument the subscription only joins a queue, so a listener that has
    // just woken hears nothing until the next pass.
    void Awake() override { AddMessageListeners(); }
    void OnDestroy() override { RemoveMessageListeners(); }
    void AddMessageListeners() override { MessageManager::AddListener("OnButtonClicked", MsgAction::Bind(this, &MailListener::On)); }
    void RemoveMessageListeners() override {
        // The bound action is built anew but equals the one that was added; object, method and
        // message type must all stay the same in both places.
        MessageManager::RemoveListener("OnButtonClicked", MsgAction::Bind(this, &MailListener::On));
    }
    void On(IMessage& m) {
        ++received;
        g_log.push_back(name() + ":" + m.Type());
    }
};

// The manager's state is static and would leak from one test into the next, so it is reset on both
// sides. The engine member outlives TearDown, and listeners destroyed with it may still queue
// their removals; the reset in SetUp covers those.
struct MessageManagerTest : ::testing::Test {
    engine::HeadlessEngine e;
    void SetUp() override {
        g_log.clear();
        MessageManager::ResetForTests();
    }
    void TearDown() override { MessageManager::ResetForTests(); }

    // The index goes up before the messages are looked at, so a NextUpdate message sent earlier is
    // due in this pass, while one sent from inside it waits for the next. Engine time does not
    // move here; timed delays need a step of the engine as well.
    static void Pass() {
        MessageManager::FrameIndex += 1;
        MessageManager::ProcessFrame();
    }
    // Runs the handlers inside the call, so the log can be checked directly afterwards without a
    // pass.
    static void Send(const char* type) { MessageManager::SendMessage(type, MessageDelayType::Immediate); }
};

}  // namespace

TEST_F(MessageManagerTest, QueuedSubscriptionsWaitForThePassImmediateOnesDoNot) {
    Recorder queued{"queued"}, at_once{"now"};
    MessageManager::AddListener("Ping", queued.Handler());
    // The subscription is still queued, so the type has no entry in the table yet and the message
    // reaches nobody.
    Send("Ping");
    EXPECT_TRUE(g_log.empty());
    EXPECT_EQ(MessageManager::Handlers().count("Ping"), 0u);

    MessageManager::AddListener("Ping", at_once.Handler(), true);
    Send("Ping");
    EXPECT_EQ(g_log, (std::vector<std::string>{"now:Ping"}));

    // The queued handler is added behind the one subscribed at once, although it was asked for
    // first.
    Pass();
    g_log.clear();
    Send("Ping");
    EXPECT_EQ(g_log, (std::vector<std::string>{"now:Ping", "queued:Ping"}));
}

TEST_F(MessageManagerTest, QueuedChangesApplyRemovalsFirstThenAddsLastQueuedFirst) {
    Recorder a{"a"}, b{"b"}, c{"c"};
    // The three adds are queued as a, b, c and applied from the end of the queue, so the calls
    // come in the order c, b, a.
    MessageManager::AddListener("T", a.Handler());
    MessageManager::AddListener("T", b.Handler());
    MessageManager::AddListener("T", c.Handler());
    Pass();
    Send("T");
    EXPECT_EQ(g_log, (std::vector<std::string>{"c:T", "b:T", "a:T"}));

    // An add and a remove of one handler queued before one pass leave it subscribed: the removal
    // finds nothing, then the add applies.
    Recorder x{"x"};
    MessageManager::AddListener("X", x.Handler());
    MessageManager::RemoveListener("X", x.Handler());
    Pass();
    g_log.clear();
    Send("X");
    EXPECT_EQ(g_log, (std::vector<std::string>{"x:X"}));
    // Both queues must be empty after the pass, including the removal that found nothing to
    // remove.
    EXPECT_EQ(MessageManager::PendingAddCount() + MessageManager::PendingRemovalCount(), 0u);
}

TEST_F(MessageManagerTest, SameHandlerTwiceRunsTwiceAndOneRemovalTakesOne) {
    Recorder r{"r"};
    // Subscriptions are not checked for duplicates: each add makes its own entry, so it takes as
    // many removals as there were adds to silence a handler.
    MessageManager::AddListener("T", r.Handler(), true);
    MessageManager::AddListener("T", r.Handler(), true);
    Send("T");
    EXPECT_EQ(g_log.size(), 2u);
    MessageManager::RemoveListener("T", r.Handler(), true);
    g_log.clear();
    Send("T");
    EXPECT_EQ(g_log.size(), 1u);
    MessageManager::RemoveListener("T", r.Handler(), true);
    EXPECT_EQ(MessageManager::Handlers().count("T"), 0u);  // the empty type leaves the table

    // Removing what was never there changes nothing and gives the record back.
    const int before = MessageListener::Pool().Allocated();
    Recorder other{"o"};
    // The pool count was taken before this add, so the check below covers three calls: the add and
    // both fruitless removals must each return their record.
    MessageManager::AddListener("T", r.Handler(), true);
    MessageManager::RemoveListener("T", other.Handler(), true);
    MessageManager::RemoveListener("Nothing", other.Handler(), true);
    EXPECT_EQ(MessageListener::Pool().Allocated(), before);
    g_log.clear();
    Send("T");
    // The failed removal named the same type with another handler, and r is still subscribed.
    EXPECT_EQ(g_log, (std::vector<std::string>{"r:T"}));
}

TEST_F(MessageManagerTest, AnEmptyTypeIsTheTextOfTheId) {
    Recorder five{"five"}, none{"none"};
    MessageManager::AddListener("5", five.Handler(), true);
    MessageManager::AddListener("", none.Handler(), true);
    // The messages have an id but no type text. Id 5 reads as "5", while id 0 reads as an empty
    // text and so reaches the listener of the empty type.
    for (int id : {5, 0}) {
        Message* m = Message::Allocate();
        m->SetId(id);
        MessageManager::SendMessage(m, false);
        // The test allocated this message itself, so it also gives it back to the pool.
        m->Release();
    }
    EXPECT_EQ(g_log, (std::vector<std::string>{"five:5", "none:"}));
}

TEST_F(MessageManagerTest, FiltersMatchTheRecipientNameIgnoringCase) {
    // The two objects differ only in the case of their names, so the filter taken from one has to
    // match the other as recipient.
    auto& mailBox = engine::GameObject::Create("MAILBOX");
    auto& mailBoxListener = mailBox.AddComponent<MailListener>();
    auto& lower = engine::GameObject::Create("mailbox");

    struct Case {
        const char* what;
        // A callable, because the recipient is given through different overloads: a text, an
        // object or a component.
        std::function<void()> send;
        std::vector<std::string> expected;
    };
    Recorder all{"all"}, bob{"bob"}, box{"box"};
    // This one has no filter and appears in every row below, whether the message names a recipient
    // or not.
    MessageManager::AddListener("T", all.Handler(), true);
    MessageManager::AddListener("T", "Bob", bob.Handler(), true);
    // The owner form takes the owner's name as the filter.
    MessageManager::AddListener(engine::Ref<engine::Object>(&mailBox), "T", box.Handler(), true);
    // The whole name must match: "Bobby" does not reach the filter "Bob". An empty text and a null
    // object count as no recipient, and filtered listeners are then passed over. A component
    // stands for the object it sits on.
    const std::vector<Case> cases = {
        {"text, other case", [] { MessageManager::SendMessage("T", "bOB", 0.0f); }, {"all:T", "bob:T"}},
        {"text, longer", [] { MessageManager::SendMessage("T", "Bobby", 0.0f); }, {"all:T"}},
        {"empty text", [] { MessageManager::SendMessage("T", "", 0.0f); }, {"all:T"}},
        {"null object", [] { MessageManager::SendMessage(nullptr, static_cast<engine::Object*>(nullptr), "T", {}, 0.0f); }, {"all:T"}},
        {"scene object", [&] { MessageManager::SendMessage(nullptr, &lower, "T", {}, 0.0f); }, {"all:T", "box:T"}},
        {"component", [&] { MessageManager::SendMessage(nullptr, &mailBoxListener, "T", {}, 0.0f); }, {"all:T", "box:T"}},
        {"no recipient", [] { Send("T"); }, {"all:T"}},
    };
    for (const Case& c : cases) {
        g_log.clear();
        // A delay of 0 delivers inside the call, so the log is complete when it returns.
        c.send();
        EXPECT_EQ(g_log, c.expected) << c.what;
    }
    // A null or destroyed owner means every recipient.
    MessageManager::ClearListeners();
    Recorder anyone{"anyone"};
    engine::Ref<engine::Object> gone(&lower);
    engine::Destroy(lower);
    // Destruction takes effect during the step; only then does the reference read as empty.
    e.step();
    ASSERT_FALSE(gone);
    MessageManager::AddListener(gone, "T", anyone.Handler(), true);
    g_log.clear();
    // This message names no recipient, which a listener filtered by "mailbox" would not receive.
    // Its arrival shows that the destroyed owner left no filter behind.
    Send("T");
    EXPECT_EQ(g_log, (std::vector<std::string>{"anyone:T"}));
}

TEST_F(MessageManagerTest, UnreceivedMessagesGoToTheCatchAllOnlyWhenForwarding) {
    Recorder catchAll{"catch"}, listener{"l"};
    MessageManager::UnhandledMessageHandler = catchAll.Handler();
    MessageManager::AddListener("Heard", listener.Handler(), true);
    // The catch-all is set, but forwarding is still off, so the message is dropped without a
    // trace.
    Send("Nobody");
    EXPECT_TRUE(g_log.empty());
    MessageManager::ForwardUnhandled = true;
    Send("Nobody");
    Send("Heard");
    MessageManager::SendMessage("Heard", "someone else", 0.0f);  // no listener matches the recipient
    // The listener has no filter, so it also takes the message addressed to someone else. That one
    // counts as received, and the catch-all hears only "Nobody".
    EXPECT_EQ(g_log, (std::vector<std::string>{"catch:Nobody", "l:Heard", "l:Heard"}));
}

TEST_F(MessageManagerTest, ImmediateMessagesAreReleasedAfterTheCall) {
    Recorder r{"r"};
    MessageManager::AddListener("T", r.Handler(), true);
    // Allocated counts the messages handed out and not yet given back, so an equal count
    // afterwards means the one just sent was returned.
    const int before = Message::Pool().Allocated();
    MessageManager::SendMessage(nullptr, "T", std::any(42), 0.0f);
    EXPECT_EQ(Message::Pool().Allocated(), before);
    EXPECT_EQ(g_log.size(), 1u);
}

TEST_F(MessageManagerTest, NextUpdateAndNegativeDelays) {
    Recorder r{"r"};
    struct Chain {
        void On(IMessage& m) {
            g_log.push_back("chain:" + m.Type());
            // Both messages are sent while the pass is still going through its list, so the list
            // grows under it.
            MessageManager::SendMessage("Next", MessageDelayType::NextUpdate);
            MessageManager::SendMessage("Neg", -2.0f);
        }
    } chain;
    MessageManager::AddListener("Start", MsgAction::Bind(&chain, &Chain::On), true);
    MessageManager::AddListener("Next", r.Handler(), true);
    MessageManager::AddListener("Neg", r.Handler(), true);
    MessageManager::AddListener("Later", r.Handler(), true);

    // Sent before the pass and in this order, these two fix the start of the expected log. The
    // first pass must then still reach "Neg", added to the end of the list by the handler.
    MessageManager::SendMessage("Later", MessageDelayType::NextUpdate);
    MessageManager::SendMessage("Start", -2.0f);
    EXPECT_TRUE(g_log.empty());
    Pass();
    // -2 is due at its first visit, also when deferred from a handler in the same pass; a
    // NextUpdate deferred during the pass waits for the next one.
    EXPECT_EQ(g_log, (std::vector<std::string>{"r:Later", "chain:Start", "r:Neg"}));
    g_log.clear();
    Pass();
    EXPECT_EQ(g_log, (std::vector<std::string>{"r:Next"}));
    EXPECT_TRUE(MessageManager::DelayedMessages().empty());
}

TEST_F(MessageManagerTest, TimedDelaysCountScaledFrameTime) {
    Recorder r{"r"};
    MessageManager::AddListener("Half", r.Handler(), true);
    MessageManager::AddListener("Next", r.Handler(), true);
    MessageManager::SendMessage("Half", 0.5f);
    int frames = 0;
    while (g_log.empty() && frames < 100) {
        // The step sets the frame time that the pass then takes off the delay, so the two must
        // alternate in this order. The limit of 100 frames keeps a message that never arrives from
        // hanging the test.
        e.step();
        Pass();
        ++frames;
    }
    EXPECT_EQ(frames, 30);  // 30 frames of 1/60 s make 0.5 s

    // At time scale 0 a timed delay stands still; NextUpdate is still delivered.
    g_log.clear();
    engine::Time::SetTimeScale(0.0f);
    MessageManager::SendMessage("Half", 0.5f);
    MessageManager::SendMessage("Next", MessageDelayType::NextUpdate);
    // At normal speed 120 frames would be two seconds, four times the delay, yet only the
    // NextUpdate message may arrive.
    for (int i = 0; i < 120; ++i) {
        e.step();
        Pass();
    }
    EXPECT_EQ(g_log, (std::vector<std::string>{"r:Next"}));
    engine::Time::SetTimeScale(1.0f);
    frames = 0;
    while (g_log.size() < 2 && frames < 100) {
        e.step();
        Pass();
        ++frames;
    }
    // The full 30 frames are needed again, so none of the 120 frames at time scale 0 counted
    // towards the delay.
    EXPECT_EQ(frames, 30);
}

TEST_F(MessageManagerTest, DeferredMessagesGoBackToThePoolOnlyWhenHandled) {
    struct Marker {
        bool mark = false;
        IMessage* seen = nullptr;
        void On(IMessage& m) {
            // The address is kept only for comparison with a later allocation; the message itself
            // may be back in the pool by then.
            seen = &m;
            if (mark) m.SetIsHandled(true);
        }
    } marker;
    MessageManager::AddListener("T", MsgAction::Bind(&marker, &Marker::On), true);
    const int before = Message::Pool().Allocated();

    marker.mark = true;
    MessageManager::SendMessage("T", MessageDelayType::NextUpdate);
    // A deferred message stays out of the pool while it waits, which shows as one more allocated.
    EXPECT_EQ(Message::Pool().Allocated(), before + 1);
    Pass();
    EXPECT_EQ(Message::Pool().Allocated(), before);
    EXPECT_TRUE(MessageManager::DelayedMessages().empty());

    // Received but not marked handled: it leaves the list and stays out of the pool.
    marker.mark = false;
    MessageManager::SendMessage("T", MessageDelayType::NextUpdate);
    Pass();
    EXPECT_TRUE(MessageManager::DelayedMessages().empty());
    EXPECT_EQ(Message::Pool().Allocated(), before + 1);
    Message* next = Message::Allocate();
    // A message that was received but not marked is not up for reuse, so a new allocation must not
    // get the same address.
    EXPECT_NE(next, marker.seen);
    next->Release();

    // Nobody listening: the forced dispatch marks it handled, so it goes back.
    const int now = Message::Pool().Allocated();
    MessageManager::SendMessage("Unheard", MessageDelayType::NextUpdate);
    Pass();
    // The unmarked message from the step above is still counted in now; the unheard one must not
    // add to it.
    EXPECT_EQ(Message::Pool().Allocated(), now);
}

// A listener created and destroyed before any pass: its queued add and queued remove meet in one
// pass, removal first. Its handler must never be called (the object's memory is gone).
TEST_F(MessageManagerTest, AHandlerOfADestroyedOwnerIsNeverCalled) {
    auto& go = engine::GameObject::Create("Mail");
    go.AddComponent<MailListener>();  // queues its add
    engine::Destroy(go);
    e.step();  // destroyed: queues its remove
    // Queuing the removal does not cancel the waiting add. Both reach the pass, where the removal
    // runs first and finds nothing, leaving the add for a listener that is gone.
    EXPECT_EQ(MessageManager::PendingAddCount(), 1u);
    EXPECT_EQ(MessageManager::PendingRemovalCount(), 1u);
    Pass();
    // Sent both at once and through the pass, since either way of delivery could reach the dead
    // handler.
    MessageManager::SendMessage(nullptr, "OnButtonClicked", {}, 0.0f);
    MessageManager::SendMessage("OnButtonClicked", MessageDelayType::NextUpdate);
    Pass();
    EXPECT_TRUE(g_log.empty());
    EXPECT_EQ(MessageManager::Handlers().count("OnButtonClicked"), 0u);

    // Subscribed at once and destroyed without unsubscribing: skipped, then dropped from the table.
    auto& other = engine::GameObject::Create("Other");
    auto& listener = other.AddComponent<MailListener>();
    MessageManager::AddListener("OnButtonClicked", MsgAction::Bind(&listener, &MailListener::On), true);
    // Only one line is logged: the listener's own subscription from Awake is still queued because
    // no pass has run since.
    Send("OnButtonClicked");
    EXPECT_EQ(g_log, (std::vector<std::string>{"Other:OnButtonClicked"}));
    listener.received = 0;
    MessageManager::ClearListeners();  // forget its own queued subscription
    MessageManager::AddListener("OnButtonClicked", MsgAction::Bind(&listener, &MailListener::On), true);
    engine::Destroy(other);
    e.step();
    g_log.clear();
    // The removal queued by OnDestroy has not been applied yet, so this dispatch itself has to
    // skip the dead target. The pass after it clears the type from the table.
    Send("OnButtonClicked");
    Pass();
    EXPECT_TRUE(g_log.empty());
    EXPECT_EQ(MessageManager::Handlers().count("OnButtonClicked"), 0u);
}

TEST_F(MessageManagerTest, AHandlerExceptionEndsTheDispatchAndReachesTheSender) {
    struct Thrower {
        void On(IMessage&) { throw std::runtime_error("handler failed"); }
    } thrower;
    Recorder later{"later"};
    // Two handlers joined in one subscription run in order, so the exception from the first keeps
    // the second from running.
    MessageManager::AddListener("T", MsgAction::Bind(&thrower, &Thrower::On) + later.Handler(), true);
    const int before = Message::Pool().Allocated();
    EXPECT_THROW(Send("T"), std::runtime_error);
    EXPECT_TRUE(g_log.empty());
    // The message goes back to the pool even though the exception left the dispatch early.
    EXPECT_EQ(Message::Pool().Allocated(), before);

    // In the pass: the failing message stays out; the queued changes wait for the next pass.
    Recorder queued{"queued"};
    MessageManager::SendMessage("T", MessageDelayType::NextUpdate);
    MessageManager::AddListener("Q", queued.Handler());
    EXPECT_THROW(Pass(), std::runtime_error);
    // The pass delivers messages before it applies queued subscriptions, so an exception from a
    // handler leaves the add of "Q" waiting.
    EXPECT_EQ(MessageManager::PendingAddCount(), 1u);
    // A joined handler is removed as a whole, by joining the same parts again in the same order.
    MessageManager::RemoveListener("T", MsgAction::Bind(&thrower, &Thrower::On) + later.Handler(), true);
    Pass();
    Send("Q");
    EXPECT_EQ(g_log, (std::vector<std::string>{"queued:Q"}));
}

TEST_F(MessageManagerTest, HandlersMayChangeTheTableAtOnceDuringADispatch) {
    Recorder late{"late"};
    struct Meddler {
        Recorder* late;
        void On(IMessage&) {
            g_log.push_back("meddler");
            // The handler adds to the type being dispatched, adds a new type and then clears the
            // table, all while the sender is still walking through the listeners of "T".
            MessageManager::AddListener("T", "x", late->Handler(), true);
            MessageManager::AddListener("Other", late->Handler(), true);
            MessageManager::ClearListeners();
        }
    } meddler{&late};
    Recorder second{"second"};
    MessageManager::AddListener("T", MsgAction::Bind(&meddler, &Meddler::On), true);
    MessageManager::AddListener("T", "Bob", second.Handler(), true);
    MessageManager::SendMessage("T", "bob", 0.0f);  // must not touch freed entries
    // Only the first entry is checked. Whether the second listener still gets the message after
    // the table was cleared is left open.
    EXPECT_EQ(g_log.front(), "meddler");
    EXPECT_TRUE(MessageManager::Handlers().empty());
}

TEST_F(MessageManagerTest, DisposeStyleClearsDropEverything) {
    Recorder r{"r"};
    MessageManager::AddListener("T", r.Handler(), true);
    // This subscription is only queued, so clearing the listeners has to empty the queue as well;
    // otherwise the pass below would add it and "U" would be heard.
    MessageManager::AddListener("U", r.Handler());
    MessageManager::SendMessage("T", MessageDelayType::NextUpdate);
    MessageManager::ClearMessages();
    MessageManager::ClearListeners();
    // The pass comes after both clears to show that nothing deferred is left to deliver or to
    // apply.
    Pass();
    Send("T");
    Send("U");
    EXPECT_TRUE(g_log.empty());
    EXPECT_TRUE(MessageManager::DelayedMessages().empty());
}
