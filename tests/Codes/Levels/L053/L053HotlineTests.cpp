// Level "L053"'s phone and hotline, in the scene the player runs: the handset's display, the
// number check, two failed calls in a row, the leave zone, the map's keys during a transit, the
// robot's reading times, and the map's refusal of bad links and doubled nodes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Codes/Levels/L053/Container/WaitForNetworkContainer.h"
#include "Codes/Levels/L053/L053LevelFlow.h"
#include "Codes/Levels/L053/Phone/Hotline.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "engine/scene/GameObject.h"

namespace {

using namespace Codes::Levels::L053;
using namespace Codes::Levels::L053::Container;
using namespace Codes::Levels::L053::Phone;

class L053HotlineTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void Load(const std::function<void()>& before = {}) {
        if (before)
            LoadLevel("L053", before);
        else
            LoadLevel("L053");
        ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Interaction"); }, 3));
        phone = engine::FindObjectOfType<PhoneController>(true);
        map = engine::FindObjectOfType<CustomerServiceMapController>(true);
        ASSERT_NE(phone, nullptr);
        ASSERT_NE(map, nullptr);
    }
    template <class C>
    void Send(C&& command) {
        WaitForNetworkContainer::Container()->SendCommand(command);
    }
    Model::WaitForNetworkModel& M() const { return *WaitForNetworkContainer::LiveModel(); }
    void Key(EPhoneButton b) { Send(Command::PressPhoneKeyCommand(b)); }
    void Dial(const std::string& digits) {
        for (char c : digits) Key(static_cast<EPhoneButton>(c - '0'));
    }
    bool Shown(const engine::Ref<engine::Transform>& t) const { return t && t->gameObject().activeSelf(); }
    PhoneController* phone = nullptr;
    CustomerServiceMapController* map = nullptr;
};

// The display: numbers of 6 and 7 characters get their hyphen, others none; the monospace
// prefix writes its width with "#.00".
TEST_F(L053HotlineTest, TheDisplayHyphenatesSixAndSevenCharacters) {
    Load();
    const struct {
        const char* number;
        const char* shown;
    } plain[] = {{"12345", "12345"}, {"123456", "12-3456"}, {"1234567", "123-4567"}, {"12345678", "12345678"}, {"", ""}};
    for (const auto& c : plain) EXPECT_EQ(phone->DisplayText(c.number), c.shown) << c.number;
    phone->useMonoSpace = true;
    phone->charSpacing = 1.0f;
    EXPECT_EQ(phone->DisplayText("1234567"), "<mspace=1.00em>123-4567</mspace>");
    phone->charSpacing = 0.35f;
    EXPECT_EQ(phone->DisplayText("12345"), "<mspace=.35em>12345</mspace>");
}

// The number check: the three numbers connect (the customer service at node 0 first) and free
// the keys; "" and an unknown number leave the state as it was and end the call 3 s later.
TEST_F(L053HotlineTest, TheDialledNumberDecidesTheCall) {
    Load();
    const struct {
        const char* number;
        EPhoneState state;
        int node;
        bool connects;
    } cases[] = {{"3605917", EPhoneState::CallingCustomerService, 0, true},
                 {"4130872", EPhoneState::CallingJessi, -1, true},
                 {"6047351", EPhoneState::CallingAd, -1, true},
                 {"", EPhoneState::Dialing, -1, false},
                 {"3605918", EPhoneState::Dialing, -1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        Send(Command::SwitchPhoneStateCommand(EPhoneState::Dialing));
        phone->numberString = c.number;
        phone->blockPhoneNumberInputs = true;
        phone->CheckDialledNumber();
        EXPECT_EQ(M().PhoneState.Value(), c.state);
        EXPECT_EQ(M().ActiveNodeId.Value(), c.node);
        EXPECT_EQ(phone->blockPhoneNumberInputs, !c.connects);
        if (!c.connects) {
            StepSeconds(2.9);
            EXPECT_EQ(M().PhoneState.Value(), EPhoneState::Dialing);
            StepSeconds(0.2);
            EXPECT_EQ(M().PhoneState.Value(), EPhoneState::EndingCall);
            EXPECT_FALSE(phone->blockPhoneNumberInputs);
        }
        Send(Command::SwitchPhoneStateCommand(EPhoneState::EndingCall));
        StepSeconds(0.1);
    }
}

// Two unknown numbers called one after the other: each call ends with the whole reset (Call key
// back, HangUp and Backspace hidden, the number empty), and the phone can call again.
TEST_F(L053HotlineTest, TwoFailedCallsInARowEachResetThePhone) {
    Load();
    Send(Command::SwitchPhoneStateCommand(EPhoneState::Dialing));
    for (const char* number : {"12", "34"}) {
        SCOPED_TRACE(number);
        Dial(number);
        EXPECT_TRUE(Shown(phone->backspaceButtonTransform));
        Key(EPhoneButton::Call);
        EXPECT_FALSE(Shown(phone->callButtonTransform));
        EXPECT_TRUE(Shown(phone->endCallButtonTransform));
        StepSeconds(0.45);
        EXPECT_EQ(phone->ShownText(), "");
        StepSeconds(5.7);
        EXPECT_EQ(M().PhoneState.Value(), EPhoneState::EndingCall);
        EXPECT_TRUE(Shown(phone->callButtonTransform));
        EXPECT_FALSE(Shown(phone->endCallButtonTransform));
        EXPECT_FALSE(Shown(phone->backspaceButtonTransform));
        EXPECT_EQ(phone->numberString, "");
    }
    Dial("3605917");
    Key(EPhoneButton::Call);
    StepSeconds(3.1);
    EXPECT_EQ(M().PhoneState.Value(), EPhoneState::CallingCustomerService);
}

// The leave zone: entering it without having left it first leaves the phone up; out and back in
// puts it down, and a second later the phone is Off and the hand free.
TEST_F(L053HotlineTest, TheLeaveZoneNeedsAnExitFirst) {
    Load();
    Send(Command::SwitchHandStateCommand(EHandState::Dialing));
    StepSeconds(1.2);
    ASSERT_EQ(M().PhoneState.Value(), EPhoneState::Dialing);
    phone->canLeave = false;
    phone->OnLeaveZoneEnter();
    EXPECT_EQ(M().PhoneState.Value(), EPhoneState::Dialing);
    phone->OnLeaveZoneExit();
    phone->OnLeaveZoneEnter();
    EXPECT_EQ(M().PhoneState.Value(), EPhoneState::PhoneDown);
    EXPECT_FALSE(phone->canLeave);
    StepSeconds(1.1);
    EXPECT_EQ(M().PhoneState.Value(), EPhoneState::Off);
    EXPECT_EQ(M().HandState.Value(), EHandState::FreeMoving);
}

// Putting the phone down while a call is being placed drops that call: the number check that was
// due never comes (no map over the desk, no call with the phone on the desk), and the next pick-up
// finds the phone as after any call: keys free, the Call key back, the number empty. A connected
// call put down stays as it was (its node too).
TEST_F(L053HotlineTest, PuttingThePhoneDownDropsTheCallBeingPlaced) {
    Load();
    Send(Command::SwitchHandStateCommand(EHandState::Dialing));
    StepSeconds(1.2);
    ASSERT_EQ(M().PhoneState.Value(), EPhoneState::Dialing);
    const struct {
        const char* name;
        double before;  // seconds between Call and the put-down
    } cases[] = {{"before the check", 1.0}, {"after a failed check", 3.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Dial(c.before > 3.0 ? "12" : "3605917");
        Key(EPhoneButton::Call);
        StepSeconds(c.before);
        phone->OnLeaveZoneExit();
        phone->OnLeaveZoneEnter();
        ASSERT_EQ(M().PhoneState.Value(), EPhoneState::PhoneDown);
        StepSeconds(7.0);
        EXPECT_EQ(M().PhoneState.Value(), EPhoneState::Off);
        EXPECT_EQ(M().ActiveNodeId.Value(), Defines::NoNodeId);
        EXPECT_FALSE(phone->blockPhoneNumberInputs);
        EXPECT_EQ(phone->numberString, "");
        EXPECT_TRUE(Shown(phone->callButtonTransform));
        EXPECT_FALSE(Shown(phone->endCallButtonTransform));
        Send(Command::SwitchHandStateCommand(EHandState::Dialing));
        StepSeconds(1.2);
        ASSERT_EQ(M().PhoneState.Value(), EPhoneState::Dialing);
    }
    Dial("3605917");
    Key(EPhoneButton::Call);
    StepSeconds(3.1);
    ASSERT_EQ(M().PhoneState.Value(), EPhoneState::CallingCustomerService);
    phone->OnLeaveZoneExit();
    phone->OnLeaveZoneEnter();
    StepSeconds(1.1);
    EXPECT_EQ(M().ActiveNodeId.Value(), 0);
    EXPECT_TRUE(Shown(phone->endCallButtonTransform));
}

// The map: a key with a link sends the call on its way; a second key while the camera travels
// is ignored; the camera's arrival makes node 1 the active node; keys outside the customer
// service's call do nothing.
TEST_F(L053HotlineTest, MapKeysDuringATransitAreIgnored) {
    Load();
    Key(EPhoneButton::One);
    EXPECT_FALSE(map->inTransit);
    Send(Command::SwitchActiveNodeCommand(0));
    Send(Command::SwitchPhoneStateCommand(EPhoneState::CallingCustomerService));
    StepSeconds(2.5);
    Key(EPhoneButton::Two);  // node 0 has no link for 2
    EXPECT_FALSE(map->inTransit);
    Key(EPhoneButton::One);
    EXPECT_TRUE(map->inTransit);
    StepSeconds(0.5);
    Key(EPhoneButton::One);
    StepSeconds(5.0);
    EXPECT_EQ(LinesWith("L053: the hotline's map camera arrives at node 1").size(), 1u);
    EXPECT_EQ(M().ActiveNodeId.Value(), 1);
    EXPECT_FALSE(map->inTransit);
}

// The representative: arrived at its node it shows the instructions 1.5 s later and ends the
// call 7.5 s after that ("L053_A2"). Hung up early, it still unlocks "L053_A2" when its time
// comes, but it no longer ends the new call the player placed in the meantime.
TEST_F(L053HotlineTest, TheRepresentativeEndsOnlyItsOwnCall) {
    Load();
    Send(Command::SwitchHandStateCommand(EHandState::Dialing));
    StepSeconds(1.2);
    Send(Command::SwitchActiveNodeCommand(1));
    Send(Command::SwitchPhoneStateCommand(EPhoneState::CallingCustomerService));
    StepSeconds(5.0);
    EXPECT_EQ(LinesWith("L053: the representative shows the instructions").size(), 1u);
    Key(EPhoneButton::HangUp);
    ASSERT_EQ(M().ActiveNodeId.Value(), Defines::NoNodeId);
    StepSeconds(2.5);
    Dial("3605917");
    Key(EPhoneButton::Call);  // its check comes 3 s later, after the representative's time is up
    StepSeconds(2.0);
    EXPECT_EQ(LinesWith("Achievement: L053_A2 is unlocked!").size(), 1u);
    StepSeconds(1.1);
    EXPECT_EQ(M().PhoneState.Value(), EPhoneState::CallingCustomerService);
    EXPECT_EQ(M().ActiveNodeId.Value(), 0);
    EXPECT_EQ(LinesWith("L053: the call to \"3605917\" is answered").size(), 1u);
}

// The robot's reading: with blabberTimes [1, 2] and four options they come 1, 3, 6 and 9 s
// after its node became active; its single line grows once.
TEST_F(L053HotlineTest, TheRobotReadsItsOptionsAtItsBlabberTimes) {
    Load([] {
        auto* node = engine::FindObjectOfType<CustomerServiceNode>(true);
        for (auto* n : engine::FindObjectsOfType<CustomerServiceNode>(true))
            if (n->nodeId == 0) node = n;
        for (int key : {2, 3, 4}) node->keyLinks.push_back({key, 1, {}});
        engine::FindObjectOfType<CustomerServiceBotController>(true)->blabberTimes = {1.0f, 2.0f};
    });
    Send(Command::SwitchActiveNodeCommand(0));
    const double at = Now();
    StepSeconds(9.5);
    const auto reads = LinesWith("L053: the robot of node 0 reads key");
    ASSERT_EQ(reads.size(), 4u);
    const double expected[4] = {1.0, 3.0, 6.0, 9.0};
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(reads[i].time - at, expected[i], 0.05) << i;
    EXPECT_NE(reads[3].text.find("key 4"), std::string::npos);
}

// The map is checked when it is made: a second node of one id, a link back to its own node and
// a link to no node are refused with an error line each; the refused links lead nowhere.
TEST_F(L053HotlineTest, TheMapRefusesDoubledNodesAndLinksToItselfOrNowhere) {
    Load([] {
        for (auto* n : engine::FindObjectsOfType<CustomerServiceNode>(true))
            if (n->nodeId == 0) {
                n->keyLinks.push_back({5, 0, {}});
                n->keyLinks.push_back({6, 9, {}});
            }
    });
    auto* zero = CustomerServiceMapController::GetNode(0);
    auto* one = CustomerServiceMapController::GetNode(1);
    ASSERT_NE(zero, nullptr);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(zero->GetLinkedNodeId(5), -1);
    EXPECT_EQ(zero->GetLinkedNodeId(6), -1);
    EXPECT_EQ(zero->GetLinkedNodeId(1), 1);
    EXPECT_EQ(CustomerServiceMapController::GetNode(9), nullptr);
    // A map made with those nodes and a second node 1 tells each fault.
    auto& object = engine::GameObject::Create("CheckedMap");
    object.SetActive(false);
    auto& checked = object.AddComponent<CustomerServiceMapController>();
    auto& twin = engine::GameObject::Create("TwinNode").AddComponent<CustomerServiceNode>();
    twin.nodeId = 1;
    checked.nodes = {zero, one, &twin};
    object.SetActive(true);
    auto errorWith = [this](const std::string& f) {
        for (const auto& e : Errors())
            if (e.find(f) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(errorWith("has two nodes 1"));
    EXPECT_TRUE(errorWith("key 5 leads back to itself"));
    EXPECT_TRUE(errorWith("key 6 leads to no node (9)"));
    EXPECT_EQ(CustomerServiceMapController::GetNode(1), one);
}

}  // namespace
