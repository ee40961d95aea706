// The dispatcher system drives the message channel from the singleton registry, which the
// start-up component runs every frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Codes/Core/MessageDispatcher/Core/MessageManagerSystem.h"
#include "Codes/Core/MessageDispatcher/EventMessages/EventMessages.h"
#include "Codes/GameInit.h"
#include "Codes/Global/GlobalMessage.h"
#include "Dunmore/Codes/Util/MessageManager/MessageManager.h"
#include "MorvLib/Core/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/time/Time.h"

using namespace Dunmore::Codes::Util::MessageManager;
using Codes::Core::MessageDispatcher::Core::MessageManagerSystem;
using Codes::Core::MessageDispatcher::Core::RegisterMessageChannel;
using Codes::Core::MessageDispatcher::EventMessages::MsgEventParam;
using Codes::Global::GlobalMessage;
using MorvLib::Core::Game;

namespace {

// A mail box screen: subscribes queued when it starts, reads only the payload it expects.
class MailClicks : public engine::Component {
public:
    ENGINE_TYPE_NAME(MailClicks)
    std::vector<int> clicked;
    // Messages that arrived with a different payload type, so a test can tell "heard but skipped"
    // from "never heard".
    int ignored = 0;
    // Leaves out the third argument that the "Next" listener below passes as true, so the
    // subscription is queued and takes effect only in a later pass of the system.
    void Start() override {
        MessageManager::AddListener(GlobalMessage::OnButtonClicked, MsgAction::Bind(this, &MailClicks::On));
    }
    // The pointer form of any_cast gives null on a type mismatch instead of throwing. The match is
    // exact: a payload holding a derived component pointer would land in ignored, which is why the
    // senders here spell out engine::Component* and int.
    void On(IMessage& m) {
        if (auto* p = std::any_cast<MsgEventParam<engine::Component*, int>>(&m.Data())) {
            clicked.push_back(p->Second);
        } else {
            ++ignored;
        }
    }
};

// The channel and the registry are process-wide, so they are reset on both sides of each test. The
// GameInit object runs the registry every frame, but the system itself is registered by each test
// that wants it.
struct MessageSystemTest : ::testing::Test {
    engine::HeadlessEngine e;
    void SetUp() override {
        Codes::GameInit::ResetForTests();
        MessageManager::ResetForTests();
        engine::GameObject::Create("GameInit").AddComponent<Codes::GameInit>();
    }
    // Closes the registry first, so that the system is disposed before the static state behind it
    // is reset.
    void TearDown() override {
        Game::Close();
        MessageManagerSystem::ResetForTests();
        MessageManager::ResetForTests();
        Codes::GameInit::ResetForTests();
    }
    // Delivers within the call: a test can check the listener's list straight afterwards, without
    // a step.
    static void Click(engine::Component* item, int index) {
        MessageManager::SendMessage(item, GlobalMessage::OnButtonClicked,
                                    MsgEventParam<engine::Component*, int>{item, index}, MessageDelayType::Immediate);
    }
};

}  // namespace

TEST_F(MessageSystemTest, RegisteredOnceAndAdvancesTheFrameBeforeEachPass) {
    MessageManagerSystem& system = RegisterMessageChannel();
    EXPECT_EQ(&RegisterMessageChannel(), &system);
    EXPECT_EQ(Game::Get<MessageManagerSystem>(), &system);

    struct Seen {
        std::vector<int> frames;
        void On(IMessage&) { frames.push_back(MessageManager::FrameIndex); }
    } seen;
    // The listener is bound to a local object, so "Next" must not be sent once the test body has
    // returned.
    MessageManager::AddListener("Next", MsgAction::Bind(&seen, &Seen::On), true);
    e.step();
    EXPECT_EQ(MessageManager::FrameIndex, 1);
    // Sent while FrameIndex is 1. The next step raises it to 2 and delivers in the same pass, so
    // the handler records 2.
    MessageManager::SendMessage("Next", MessageDelayType::NextUpdate);
    e.step();
    EXPECT_EQ(seen.frames, (std::vector<int>{2}));  // due in the very next pass
}

// Sends a click with the frame count in every Update (which runs after the registry's pass).
class Clicker : public engine::Component {
public:
    ENGINE_TYPE_NAME(Clicker)
    void Update() override {
        // The payload's number is the frame it was sent in, so a listener's clicked list reads as
        // the frames it heard.
        MessageManager::SendMessage(this, GlobalMessage::OnButtonClicked,
                                    MsgEventParam<engine::Component*, int>{this, engine::Time::frameCount()},
                                    MessageDelayType::Immediate);
    }
};

// Subscribes queued in its first LateUpdate, after the frame's pass.
class LateMailClicks : public MailClicks {
public:
    ENGINE_TYPE_NAME(LateMailClicks)
    void Start() override {}
    // Subscribes once only, guarded by subscribedAt. The empty Start above matters: the inherited
    // one would queue a subscription earlier and spoil the timing under test.
    void LateUpdate() override {
        if (subscribedAt >= 0) return;
        subscribedAt = engine::Time::frameCount();
        MessageManager::AddListener(GlobalMessage::OnButtonClicked, MsgAction::Bind(this, &MailClicks::On));
    }
    int subscribedAt = -1;
};

TEST_F(MessageSystemTest, AListenerQueuedInFrameNHearsFromFrameNPlusOne) {
    RegisterMessageChannel();
    engine::GameObject::Create("MailClickableItem").AddComponent<Clicker>();
    auto& screen = engine::GameObject::Create("PhoneMailClickManager").AddComponent<LateMailClicks>();
    e.step(3);
    ASSERT_EQ(screen.subscribedAt, 1);
    // Frame 1's click goes out in Update, before LateUpdate queues the listener. Frame 2's pass
    // adds it ahead of that frame's Update, so it hears 2 and then 3.
    EXPECT_EQ(screen.clicked, (std::vector<int>{2, 3}));

    // Another payload is ignored by the handler.
    MessageManager::SendMessage(nullptr, GlobalMessage::OnButtonClicked, std::any(std::string("other")), 0.0f);
    // Checked without a step, as a delay of 0.0f delivers during the send.
    EXPECT_EQ(screen.ignored, 1);
}

TEST_F(MessageSystemTest, WithoutTheSystemQueuedListenersNeverHearAnything) {
    auto& screen = engine::GameObject::Create("PhoneMailClickManager").AddComponent<MailClicks>();
    e.step(3);
    Click(nullptr, 0);
    EXPECT_TRUE(screen.clicked.empty());
    // After three frames the subscription still waits in the queue, since no system was registered
    // to run the pass that would move it out.
    EXPECT_EQ(MessageManager::PendingAddCount(), 1u);
}

TEST_F(MessageSystemTest, DisposeDropsSubscriptionsAndDeferredMessages) {
    RegisterMessageChannel();
    auto& screen = engine::GameObject::Create("PhoneMailClickManager").AddComponent<MailClicks>();
    // Start queues the listener during these steps, and the second step leaves a pass to add it
    // before the click.
    e.step(2);
    Click(nullptr, 0);
    ASSERT_EQ(screen.clicked.size(), 1u);
    // Held for the next pass, which does not come before the registry closes, so 9 is still
    // pending at that point.
    MessageManager::SendMessage(nullptr, GlobalMessage::OnButtonClicked,
                                MsgEventParam<engine::Component*, int>{nullptr, 9}, MessageDelayType::NextUpdate);
    Game::Close();  // disposes the system
    Click(nullptr, 1);
    // Registers again and runs two passes, giving a surviving message or subscription the chance
    // to show itself. The screen still exists, but its Start does not run twice, so it stays
    // unsubscribed and its list keeps only the 0 from before.
    RegisterMessageChannel();
    e.step(2);
    EXPECT_EQ(screen.clicked, (std::vector<int>{0}));
    EXPECT_TRUE(MessageManager::Handlers().empty());
}
