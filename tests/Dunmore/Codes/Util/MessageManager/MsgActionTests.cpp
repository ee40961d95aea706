/*
 * Covers how MsgAction handlers combine with +, come off with -, compare by target and method, and
 * drop out once their component is gone. Handlers record themselves in the shared g_calls log when
 * invoked, so a test invokes a chain and compares the log with the order it expects. The fixture
 * empties the log before a test starts, and a test that invokes twice has to clear it in between.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Codes/MessageDispatcher/Message.h"
#include "Dunmore/Codes/Util/MessageManager/MsgAction.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"

using namespace Dunmore::Codes::Util::MessageManager;

namespace {

std::vector<std::string> g_calls;

struct Target {
    std::string name;
    void A(IMessage&) { g_calls.push_back(name + ".A"); }
    void B(IMessage&) { g_calls.push_back(name + ".B"); }
};

void Free(IMessage&) { g_calls.push_back("free"); }

class Owner : public engine::Component {
public:
    ENGINE_TYPE_NAME(Owner)
    void On(IMessage&) { g_calls.push_back("owner"); }
};

struct MsgActionTest : ::testing::Test {
    Codes::MessageDispatcher::Message message;
    void SetUp() override { g_calls.clear(); }
};

}  // namespace

TEST_F(MsgActionTest, AppendsInOrderAndRemovesTheLastOccurrence) {
    Target t{"t"}, u{"u"};
    MsgAction a = MsgAction::Bind(&t, &Target::A);
    // The handler a goes in twice and both copies stay, so the chain counts 5 and t.A runs twice.
    // The sum keeps the order of the operands from left to right.
    MsgAction h = a + MsgAction::Bind(&t, &Target::B) + a + MsgAction(&Free) + MsgAction::Bind(&u, &Target::A);
    EXPECT_EQ(h.Count(), 5u);
    h.Invoke(message);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"t.A", "t.B", "t.A", "free", "u.A"}));

    // Same target and method is the same handler; another target or method is not.
    EXPECT_EQ(MsgAction::Bind(&t, &Target::A), a);
    EXPECT_FALSE(MsgAction::Bind(&u, &Target::A) == a);
    EXPECT_FALSE(MsgAction::Bind(&t, &Target::B) == a);

    h = h - a;  // the second t.A goes
    g_calls.clear();
    h.Invoke(message);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"t.A", "t.B", "free", "u.A"}));
    h = h - MsgAction::Bind(&u, &Target::B);  // not there: unchanged
    EXPECT_EQ(h.Count(), 4u);
    // Four handlers are left and four are taken off, in an order unlike the one they were added
    // in. A chain that loses its last handler becomes null.
    h = h - a - MsgAction::Bind(&t, &Target::B) - MsgAction(&Free) - MsgAction::Bind(&u, &Target::A);
    EXPECT_TRUE(h.IsNull());
    EXPECT_TRUE((MsgAction() + MsgAction()).IsNull());
    EXPECT_EQ((MsgAction() + a), a);
}

// The component alone, its object staying: its handler is dead as well.
TEST_F(MsgActionTest, AHandlerOfAComponentDestroyedAloneIsDeadAndSkipped) {
    engine::HeadlessEngine e;
    auto& go = engine::GameObject::Create("Holder");
    auto& owner = go.AddComponent<Owner>();
    MsgAction h = MsgAction::Bind(&owner, &Owner::On) + MsgAction(&Free);
    engine::Destroy(owner);
    // The checks for a dead handler come after one engine step that follows Destroy.
    e.step();
    h.Invoke(message);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"free"}));
    EXPECT_EQ(h.WithoutDeadHandlers(), MsgAction(&Free));
}

TEST_F(MsgActionTest, AHandlerOfADestroyedObjectIsDeadAndSkipped) {
    engine::HeadlessEngine e;
    auto& go = engine::GameObject::Create("Owner");
    auto& owner = go.AddComponent<Owner>();
    Target t{"t"};
    MsgAction h = MsgAction::Bind(&owner, &Owner::On) + MsgAction::Bind(&t, &Target::A);
    h.Invoke(message);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"owner", "t.A"}));
    // With the owner still alive the answer is false, so the later true can only come from its
    // destruction.
    EXPECT_FALSE(h.HasDeadHandlers());

    engine::Destroy(go);
    e.step();
    g_calls.clear();
    h.Invoke(message);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"t.A"}));
    EXPECT_TRUE(h.HasDeadHandlers());
    EXPECT_EQ(h.WithoutDeadHandlers(), MsgAction::Bind(&t, &Target::A));
}
