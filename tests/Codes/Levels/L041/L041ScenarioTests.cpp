// Level "L041" played headless and seeded: the queue's line moving up and its join filters, a
// call that finds the front free kept owed, Adam joining once, the force-walk zones, the back
// turn, the cooks' serve delays (the first four at the middle of the range, Adam in 3 s, the
// slow and medium ranges after a change of side, the away countdown at 0.2x while Adam serves),
// the burger orders with a scripted draw stream, the rating table, the plate, the tong hand's
// interaction table, the orderless and studentless burgers, the tray slots, "Exit" when Adam's
// exit path ends before its delay, and the queues' pooled students (a student sent in again is
// a fresh copy of its template; none is sent in while it still stands in a queue).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "Codes/Levels/L041/Container/ViewController/CafeteriaKitchen.h"
#include "Codes/Levels/L041/Container/ViewController/Queue/CafeteriaQueue.h"
#include "Codes/Levels/L041/Container/WaitInCafeteriaContainer.h"
#include "Codes/Levels/L041/Gameplay/BurgerGame.h"
#include "Codes/Levels/L041/Interaction/CafeteriaInteractables.h"
#include "Codes/Levels/L041/L041LevelFlow.h"
#include "Codes/Levels/L041/WaitInCafeteriaMainActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenPath.h"
#include "scenes/L041/L041Scene.h"

namespace {

using namespace Codes::Levels::L041;
using namespace Codes::Levels::L041::Container;
using namespace Codes::Levels::L041::Container::ViewController;
using namespace Codes::Levels::L041::Container::ViewController::Queue;
using namespace Codes::Levels::L041::Gameplay;
using namespace Codes::Levels::L041::Interaction;
using P = EBurgerPart;
using Action = BurgerGameHandController::EAction;
using Zone = BurgerGameHandController::EHoveredZone;

class L041ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void Load() {
        LoadLevel("L041", [] { Codes::Modules::AchievementSystem::AchievementManager::Instance(); });
        flow = &Find<L041LevelFlow>();
        adam = &Find<WaitInCafeteriaMainActorController>();
        figure = &Find<CafeteriaQueueAdamController>();
        for (auto* q : engine::FindObjectsOfType<CafeteriaQueueController>()) (q->side == EQueueSide::Left ? left : right) = q;
        for (auto* c : engine::FindObjectsOfType<ServerController>()) (c->side == EQueueSide::Left ? leftCook : rightCook) = c;
        plate = &Find<BurgerPlateController>();
        game = &Find<BurgerGameController>();
        hand = &Find<BurgerGameHandController>();
    }
    void ToInteraction() { ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 5)); }
    template <class C>
    void Send(C&& command) {
        WaitInCafeteriaContainer::Container()->SendCommand(command);
    }
    static Model::WaitInCafeteriaModel& TheModel() { return *WaitInCafeteriaContainer::LiveModel(); }
    // A member of `queue`'s kind made for a test, standing at `at`.
    CafeteriaQueueStudentController& NewStudent(const std::string& name, const engine::Vector3& at) {
        auto& go = engine::GameObject::Create(name);
        go.transform().SetPosition(at);
        auto& m = go.AddComponent<CafeteriaQueueStudentController>();
        return m;
    }
    // A burger part stacked by hand at world x (the plate's landing with the test's part).
    BurgerPart& NewPart(P type, float x) {
        auto& go = engine::GameObject::Create("TestPart");
        go.transform().SetPosition({x, Scenes::L041::kPlate.y + 0.3f, 0});
        auto& body = go.AddComponent<engine::Rigidbody2D>();
        body.SetSimulated(false);
        auto& part = go.AddComponent<BurgerPart>();
        part.partType = type;
        part.rb2d = &body;
        return part;
    }

    engine::Ref<L041LevelFlow> flow;
    engine::Ref<WaitInCafeteriaMainActorController> adam;
    engine::Ref<CafeteriaQueueAdamController> figure;
    engine::Ref<CafeteriaQueueController> left, right;
    engine::Ref<ServerController> leftCook, rightCook;
    engine::Ref<BurgerPlateController> plate;
    engine::Ref<BurgerGameController> game;
    engine::Ref<BurgerGameHandController> hand;
};

// ---------------------------------------------------------------- the queue

// The line moves up one step at a time: a member with two free slots ahead takes both at once,
// the ones behind follow a step later each; free slots at the end are dropped down to index 1,
// and the joining areas are shown from the member count on.
TEST_F(L041ScenarioTest, TheLineMovesUpAGapAStepAndShowsTheAreasBehindItsEnd) {
    Load();
    auto& q = *left;
    q.spawnStudents = false;
    auto& a = NewStudent("A", {-8, -3, 0});
    auto& b = NewStudent("B", {-8, -4, 0});
    auto& c = NewStudent("C", {-8, -5, 0});
    // Slots: 0 free, 1 free, 2 A, 3 B, 4 C, 5 free.
    q.queueMembers = {nullptr, nullptr, &a, &b, &c, nullptr};
    q.AdvanceLine();
    // A takes both free slots ahead of it; B, tested before A moved, waits; slot 5 is dropped.
    ASSERT_EQ(q.MemberCount(), 5);
    EXPECT_EQ(q.queueMembers[0].get(), &a);
    EXPECT_EQ(q.queueMembers[1].get(), nullptr);
    EXPECT_EQ(q.queueMembers[2].get(), nullptr);
    EXPECT_EQ(q.queueMembers[3].get(), &b);
    EXPECT_EQ(q.queueMembers[4].get(), &c);
    EXPECT_EQ(a.GetState(), EQueueMemberState::Walking);
    q.AdvanceLine();
    EXPECT_EQ(q.queueMembers[1].get(), &b);
    EXPECT_EQ(q.queueMembers[4].get(), &c);
    q.AdvanceLine();
    ASSERT_EQ(q.MemberCount(), 3);
    EXPECT_EQ(q.queueMembers[2].get(), &c);
    for (int i = 0; i < Scenes::L041::kSlotCount; ++i)
        EXPECT_EQ(q.enterQueueTriggers[static_cast<size_t>(i)]->gameObject().activeSelf(), i >= 3) << "area " << i;
    // Slot 0 stays when everyone has gone.
    q.queueMembers = {nullptr, nullptr};
    q.AdvanceLine();
    EXPECT_EQ(q.MemberCount(), 1);
}

// Who a joining area takes in: Adam at once before "Interaction" and as a standby after it,
// Johnny, the queue's own joining student; a student of the other queue or any other, and a
// member already in the line, are left out.
TEST_F(L041ScenarioTest, TheJoiningAreasTakeInAdamJohnnyAndTheQueuesOwnNewcomerOnly) {
    Load();
    auto& q = *right;
    auto collider = [](engine::Component& member) {
        auto* c = member.gameObject().GetComponent<engine::Collider2D>();
        return c ? c : &member.gameObject().AddComponent<engine::CircleCollider2D>();
    };
    auto& stranger = NewStudent("Stranger", {8, -5, 0});
    auto& newcomer = NewStudent("Newcomer", {8, -5, 0});
    q.joiningMember = &newcomer;
    const int before = q.MemberCount();
    q.OnMemberEnterQueueTrigger(collider(stranger));
    EXPECT_EQ(q.MemberCount(), before) << "a student not joining this queue";
    q.OnMemberEnterQueueTrigger(collider(*left->queueMembers[0]));
    EXPECT_EQ(q.MemberCount(), before) << "the other queue's student";
    q.OnMemberEnterQueueTrigger(collider(newcomer));
    EXPECT_EQ(q.MemberCount(), before + 1);
    EXPECT_EQ(q.joiningMember.get(), nullptr);
    q.OnMemberEnterQueueTrigger(collider(newcomer));
    EXPECT_EQ(q.MemberCount(), before + 1) << "a member already in the line";
    EXPECT_TRUE(Logged("(Newcomer) joined the Right queue."));

    // Before "Interaction": Adam joins at once, and the side follows.
    q.interactionStarted = false;
    q.OnMemberEnterQueueTrigger(adam->gameObject().GetComponent<engine::Collider2D>());
    EXPECT_TRUE(q.Contains(figure.get()));
    EXPECT_EQ(TheModel().AdamQueueSide.Value(), EQueueSide::Right);
    EXPECT_TRUE(adam->inQueue);
}

// From "Interaction" on Adam entering an area is only held as standby; he joins when he stops,
// and a second stop while he is in the line adds him no second time.
TEST_F(L041ScenarioTest, AdamJoinsWhenHeStopsAndOnlyOnce) {
    Load();
    ToInteraction();
    auto& q = *left;
    auto* body = adam->gameObject().GetComponent<engine::Collider2D>();
    q.OnMemberEnterQueueTrigger(body);
    EXPECT_EQ(q.adamQueueStandby.get(), figure.get());
    EXPECT_FALSE(q.Contains(figure.get()));
    Send(Command::AdamEnterQueueCommand());
    ASSERT_TRUE(q.Contains(figure.get()));
    const int count = q.MemberCount();
    Send(Command::AdamEnterQueueCommand());
    EXPECT_EQ(q.MemberCount(), count);
    EXPECT_EQ(LinesWith("(Adam) joined the Left queue.").size(), 1u);
    // Leaving the queue's area frees his slot and ends the standby.
    q.OnAdamExitQueueTrigger(body);
    EXPECT_FALSE(q.Contains(figure.get()));
    EXPECT_EQ(q.adamQueueStandby.get(), nullptr);
    EXPECT_FALSE(adam->inQueue);
}

// A call that finds the front slot free stays owed: the next member to reach slot 0 is sent to
// the counter, so the counter never stops. Adam, leaving from the front just before a call and
// joining again, is served in his turn.
TEST_F(L041ScenarioTest, ACallThatFindsTheFrontFreeIsKeptForTheNextMemberThere) {
    Load();
    ToInteraction();
    auto& q = *left;
    q.spawnStudents = false;
    auto& a = NewStudent("Waiting", {-8, -2, 0});
    q.beingServedMember = nullptr;
    q.queueMembers = {nullptr, &a};
    Send(Command::CallStudentCommand(EQueueSide::Left));
    EXPECT_TRUE(q.callOwed);
    EXPECT_EQ(q.beingServedMember.get(), nullptr);
    q.AdvanceLine();  // A moves into slot 0 and is sent on at once
    EXPECT_FALSE(q.callOwed);
    EXPECT_EQ(q.beingServedMember.get(), &a);
    EXPECT_EQ(q.queueMembers[0].get(), nullptr);
}

// ---------------------------------------------------------------- Adam

// The force walk: a Right zone sends Adam to its x - 4 facing Left and leaves him facing Right,
// a Left zone the mirror; no walk while he is in a queue, outside the zones, or for the other side.
TEST_F(L041ScenarioTest, TheForceWalkZonesTable) {
    Load();
    ToInteraction();
    using Dir = Codes::Levels::Common::Characters::Spine::SpineBaseController::Direction;
    struct Case {
        const char* name;
        EQueueSide zone;
        EQueueSide call;
        bool inZone, inQueue;
        bool walks;
        float targetX;
        Dir endFacing;
    };
    const float zoneX = 5.0f;
    const Case cases[] = {
        {"right zone", EQueueSide::Right, EQueueSide::Right, true, false, true, zoneX - 4, Dir::Right},
        {"left zone", EQueueSide::Left, EQueueSide::Left, true, false, true, zoneX + 4, Dir::Left},
        {"other side's call", EQueueSide::Left, EQueueSide::Right, true, false, false, 0, Dir::Left},
        {"in a queue", EQueueSide::Right, EQueueSide::Right, true, true, false, 0, Dir::Left},
        {"outside the zones", EQueueSide::Right, EQueueSide::Right, false, false, false, 0, Dir::Left},
    };
    for (const Case& c : cases) {
        adam->transform().SetPosition({zoneX + 0.3f, -2.0f, 0});
        adam->inForceWalkZone = c.inZone;
        adam->forceWalkZoneX = zoneX;
        adam->forceWalkSide = c.zone;
        adam->inQueue = c.inQueue;
        const float before = adam->transform().position().x;
        adam->OnCallStudent(c.call);
        StepSeconds(2.0);
        const float after = adam->transform().position().x;
        if (c.walks) {
            EXPECT_NEAR(after, c.targetX, 0.05f) << c.name;
            EXPECT_EQ(adam->GetAdamSpineController()->FacingDirection(), c.endFacing) << c.name;
        } else {
            EXPECT_NEAR(after, before, 0.3f) << c.name;
        }
    }
}

// Stopping in a queue turns Adam's back 0.1 s later; moving again in time keeps him facing
// forward. Stopping outside a queue asks the queues to take him in, every time.
TEST_F(L041ScenarioTest, TheBackTurnComesAfterItsDelayUnlessAdamMovesOn) {
    Load();
    ToInteraction();
    auto* spine = adam->GetAdamSpineController();
    adam->inQueue = true;
    adam->PerformMove({1, 0});
    adam->PerformMove({0, 0});
    StepSeconds(0.05);
    EXPECT_EQ(spine->skinAction, "");
    StepSeconds(0.1);
    EXPECT_EQ(spine->skinAction, "_Back");
    EXPECT_TRUE(figure->facingBack);

    adam->PerformMove({1, 0});
    adam->PerformMove({0, 0});
    StepSeconds(0.05);
    adam->PerformMove({0, 1});
    StepSeconds(0.2);
    EXPECT_EQ(spine->skinAction, "");
    EXPECT_FALSE(figure->facingBack);

    // Serving: a zero move goes to the burger game alone.
    Send(Command::SwitchAdamStateCommand(EAdamState::Serving));
    adam->PerformMove({0, 0});
    StepSeconds(0.2);
    EXPECT_EQ(spine->skinAction, "");
    Send(Command::SwitchAdamStateCommand(EAdamState::FreeWalking));
}

// ---------------------------------------------------------------- the cooks

// The first four serves of other students take the middle of the range (7.5 s on the right, 12.5
// s on the left at the start), Adam is served in 3 s without using one up, later serves are
// random within the range; the side Adam holds at the start changes nothing, a change makes his
// side's cook slow (20 s) and the other medium (12.5 s).
TEST_F(L041ScenarioTest, TheCooksServeDelays) {
    Load();
    auto& l = *leftCook;
    auto& r = *rightCook;
    l.constantServesLeft = 4;
    r.constantServesLeft = 4;
    EXPECT_FLOAT_EQ(r.NextServeDelay(true), 3.0f);
    EXPECT_EQ(r.constantServesLeft, 4);
    Send(Command::SwitchAdamQueueSideCommand(EQueueSide::Left));  // the value it already holds
    EXPECT_FLOAT_EQ(r.NextServeDelay(false), 7.5f);
    EXPECT_FLOAT_EQ(l.NextServeDelay(false), 12.5f);
    Send(Command::SwitchAdamQueueSideCommand(EQueueSide::Right));
    EXPECT_FLOAT_EQ(r.NextServeDelay(false), 20.0f);
    EXPECT_FLOAT_EQ(l.NextServeDelay(false), 12.5f);
    EXPECT_FLOAT_EQ(r.NextServeDelay(false), 20.0f);
    EXPECT_FLOAT_EQ(l.NextServeDelay(false), 12.5f);
    EXPECT_FLOAT_EQ(r.NextServeDelay(false), 20.0f);  // the fourth
    EXPECT_EQ(r.constantServesLeft, 0);
    for (int i = 0; i < 20; ++i) {
        const float d = r.NextServeDelay(false);
        EXPECT_GE(d, 15.0f);
        EXPECT_LE(d, 25.0f);
    }
    EXPECT_FLOAT_EQ(r.NextServeDelay(true), 3.0f);
}

// The moving cook's away countdown: 24 s, counted at 0.2x while Adam serves, so 24 s of serving
// use up 4.8 s of it; he walks back once it is over, and Adam, serving then, is sent away 2 s
// later unless he leaves first.
TEST_F(L041ScenarioTest, TheAwayCountdownRunsAtAFifthWhileAdamServes) {
    Load();
    ToInteraction();
    auto* mover = dynamic_cast<MovingServerController*>(rightCook.get());
    ASSERT_NE(mover, nullptr);
    mover->OnCratesToppled();
    EXPECT_FALSE(mover->inStation);
    ASSERT_TRUE(StepUntil([&] { return mover->tickTimer; }, 10));
    EXPECT_FLOAT_EQ(mover->timeLeftBeforeReturn, 24.0f);
    Send(Command::SwitchAdamStateCommand(EAdamState::Serving));
    EXPECT_FLOAT_EQ(mover->tickMult, 0.2f);
    StepSeconds(24.0);
    EXPECT_NEAR(mover->timeLeftBeforeReturn, 24.0f - 4.8f, 0.1f);
    EXPECT_TRUE(mover->tickTimer);
    // Counted in full from here: the countdown ends, the walk back starts and the kick-out waits.
    mover->timeLeftBeforeReturn = 0.01f;
    StepSeconds(0.2);
    EXPECT_FALSE(mover->tickTimer);
    EXPECT_TRUE(mover->kickOutPending);
    StepSeconds(2.0);
    EXPECT_EQ(TheModel().AdamState.Value(), EAdamState::FreeWalking);

    // A second time, Adam leaves before the kick-out: it is cancelled.
    mover->OnCratesToppled();
    ASSERT_TRUE(StepUntil([&] { return mover->tickTimer; }, 10));
    Send(Command::SwitchAdamStateCommand(EAdamState::Serving));
    mover->timeLeftBeforeReturn = 0.01f;
    StepSeconds(0.2);
    ASSERT_TRUE(mover->kickOutPending);
    Send(Command::SwitchAdamStateCommand(EAdamState::InLine));
    EXPECT_FALSE(mover->kickOutPending);
}

// The crates: Adam's bump topples them once (a second bump while they are down does nothing),
// the right cook storms off and "L041_A1" unlocks 3 s later; they stand again only once the
// cook's countdown is over.
TEST_F(L041ScenarioTest, TheCratesToppleOnceAndTheStickerComesThreeSecondsLater) {
    Load();
    ToInteraction();
    auto& crates = Find<OrangeCrateController>();
    auto* mover = dynamic_cast<MovingServerController*>(rightCook.get());
    crates.Topple();
    crates.Topple();
    EXPECT_EQ(LinesWith("L041: the orange crates topple").size(), 1u);
    EXPECT_FALSE(mover->inStation);
    EXPECT_TRUE(Find<CounterInteractable>().activated);
    StepSeconds(2.9);
    EXPECT_FALSE(Unlocked("L041_A1"));
    StepSeconds(0.2);
    EXPECT_TRUE(Unlocked("L041_A1"));
    EXPECT_TRUE(crates.toppled);
    Send(Command::ReturnToCookingCommand());
    EXPECT_FALSE(crates.toppled);
    EXPECT_FALSE(Find<CounterInteractable>().activated);
}

// ---------------------------------------------------------------- the burger rules

// Orders from a scripted stream of draws (a chance is taken when the draw is below it): all
// chances 0 give the plain burger, a wrap has no inner lettuce, cheese and a double patty give
// Patty Cheese Patty Cheese, and a draw equal to its chance is not taken.
TEST_F(L041ScenarioTest, BurgerOrdersFromAScriptedDrawStream) {
    Load();
    struct Case {
        const char* name;
        std::vector<float> draws;  // wrap, random, tomato, cheese, double, onion, pickle
        float chance;              // every chance of the order
        std::vector<P> expected;
    };
    const Case cases[] = {
        {"all chances 0", {0, 0, 0, 0, 0, 0, 0}, 0.0f, {P::BottomBun, P::Lettuce, P::Patty, P::TopBun}},
        {"a draw at its chance is not taken", {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, 0.5f,
         {P::BottomBun, P::Lettuce, P::Patty, P::TopBun}},
        {"a wrap with only a patty", {0.1f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f}, 0.5f, {P::Lettuce, P::Patty, P::Lettuce}},
        {"cheese on a double", {0.9f, 0.9f, 0.9f, 0.1f, 0.1f, 0.9f, 0.9f}, 0.5f,
         {P::BottomBun, P::Lettuce, P::Patty, P::Cheese, P::Patty, P::Cheese, P::TopBun}},
        {"a double without cheese, tomato, onion and pickle", {0.9f, 0.9f, 0.1f, 0.9f, 0.1f, 0.1f, 0.1f}, 0.5f,
         {P::BottomBun, P::Lettuce, P::Tomato, P::Patty, P::Patty, P::Onion, P::Pickle, P::TopBun}},
    };
    for (const Case& c : cases) {
        auto& go = engine::GameObject::Create("Order");
        auto& order = go.AddComponent<BurgerOrder>();
        order.lettuceWrapChance = order.randomBurgerChance = order.tomatoChance = order.cheeseChance = order.doubleChance =
            order.onionChance = order.pickleChance = c.chance;
        size_t next = 0;
        std::vector<float> draws = c.draws;
        order.drawSource = [draws, next]() mutable { return next < draws.size() ? draws[next++] : 1.0f; };
        order.parts.clear();
        order.GenerateOrder();
        EXPECT_EQ(order.GetOrder(), c.expected) << c.name;
        engine::Destroy(&go);
    }
    // Random fillings: 2 + 3 to 6 parts, from the option list of the order's kind only.
    for (bool wrap : {false, true})
        for (int i = 0; i < 40; ++i) {
            auto& go = engine::GameObject::Create("RandomOrder");
            auto& order = go.AddComponent<BurgerOrder>();
            order.randomBurgerInternalPartOptionsDefault = {P::Tomato, P::Onion};
            order.randomBurgerInternalPartOptionsLettuceWrap = {P::Pickle};
            order.drawSource = [wrap, n = 0]() mutable { return n++ == 0 ? (wrap ? 0.0f : 0.99f) : 0.0f; };
            order.lettuceWrapChance = 0.5f;
            order.randomBurgerChance = 1.0f;
            order.GenerateOrder();
            const auto& parts = order.GetOrder();
            ASSERT_GE(parts.size(), 5u);
            ASSERT_LE(parts.size(), 8u);
            for (size_t k = 1; k + 1 < parts.size(); ++k)
                EXPECT_TRUE(wrap ? parts[k] == P::Pickle : (parts[k] == P::Tomato || parts[k] == P::Onion));
            engine::Destroy(&go);
        }
}

// The rating: another number of parts is Bad; the exact order within 1 is Good, within 2 Okay;
// the same parts in another order are Okay within 2, never Good; the bounds are included.
TEST(L041BurgerRating, TheScoreBurgerTable) {
    const std::vector<P> order = {P::BottomBun, P::Lettuce, P::Patty, P::TopBun};
    const std::vector<P> swapped = {P::BottomBun, P::Patty, P::Lettuce, P::TopBun};
    struct Case {
        const char* name;
        std::vector<P> burger;
        float misalignment;
        EOrderRating expected;
    };
    const Case cases[] = {
        {"one part more, aligned", {P::BottomBun, P::Lettuce, P::Patty, P::Cheese, P::TopBun}, 0.0f, EOrderRating::Bad},
        {"one part fewer, aligned", {P::BottomBun, P::Patty, P::TopBun}, 0.0f, EOrderRating::Bad},
        {"exact at 1", order, 1.0f, EOrderRating::Good},
        {"exact at 1.5", order, 1.5f, EOrderRating::Okay},
        {"exact at 2", order, 2.0f, EOrderRating::Okay},
        {"exact at 2.5", order, 2.5f, EOrderRating::Bad},
        {"swapped at 0", swapped, 0.0f, EOrderRating::Okay},
        {"swapped at 2", swapped, 2.0f, EOrderRating::Okay},
        {"swapped at 2.5", swapped, 2.5f, EOrderRating::Bad},
        {"other parts, same count", {P::BottomBun, P::Cheese, P::Patty, P::TopBun}, 0.0f, EOrderRating::Bad},
    };
    for (const Case& c : cases) EXPECT_EQ(OrderingStudent::Rate(order, c.burger, c.misalignment, 1.0f, 2.0f), c.expected) << c.name;
}

// The plate: the misalignment example (0.9), a wrap's first lettuce only spends the flag, a
// bottom bun finishes a burger before any order, a closed plate, and a pop off an empty plate.
TEST_F(L041ScenarioTest, ThePlate) {
    Load();
    auto& p = *plate;
    const float home = Scenes::L041::kPlate.x;
    // Three parts at x 0.0, 0.5 and 0.2 from the plate, the catching area at 0.1.
    p.placeTrigger->transform().SetPosition({home + 0.1f, Scenes::L041::kPlate.y, 0});
    for (float dx : {0.0f, 0.5f, 0.2f}) p.burgerParts.emplace_back(&NewPart(P::Patty, home + dx));
    EXPECT_NEAR(p.GetMisalignmentValue(), 0.9f, 1e-4f);
    p.burgerParts.clear();

    // A lettuce wrap: the first lettuce spends the flag; the second finishes the burger.
    p.SetEndingPart(P::Lettuce);
    EXPECT_TRUE(p.ignoreEndingPart);
    p.OnPartLanded(NewPart(P::Lettuce, home));
    EXPECT_FALSE(Logged("L041: a burger of"));
    EXPECT_TRUE(p.IsOpen());
    p.OnPartLanded(NewPart(P::Lettuce, home));
    EXPECT_TRUE(Logged("L041: a burger of 2 parts is finished"));
    // No student is there to rate it: it stays on the plate, which stays open.
    EXPECT_EQ(p.burgerParts.size(), 2u);
    EXPECT_TRUE(p.IsOpen());
    EXPECT_FALSE(Logged("L041: the burger is rated"));

    // Popping down to empty, and once more: none, and the count 0.
    EXPECT_NE(p.PopTopBurgerPart(), nullptr);
    EXPECT_NE(p.PopTopBurgerPart(), nullptr);
    EXPECT_EQ(p.PopTopBurgerPart(), nullptr);
    EXPECT_EQ(TheModel().PlatePartCount.Value(), 0);

    // Before any order the ending part is the bottom bun.
    p.endingPart = P::BottomBun;
    p.ignoreEndingPart = false;
    p.OnPartLanded(NewPart(P::BottomBun, home));
    EXPECT_TRUE(Logged("L041: a burger of 1 parts is finished"));
    EXPECT_EQ(TheModel().PlatePartCount.Value(), 1);
}

// An order with no student at the counter is ignored (the orderer standing at the counter from
// the start), and so is a burger finished with no student, or before its student's order came.
TEST_F(L041ScenarioTest, OrdersAndBurgersWithNobodyToTakeThemAreIgnored) {
    Load();
    game->orderingStudent = nullptr;
    Send(Command::GiveBurgerOrderCommand(std::vector<P>{P::BottomBun, P::Patty, P::TopBun}));
    EXPECT_FALSE(Logged("L041: the student orders"));
    Send(Command::CompleteBurgerOrderCommand(std::vector<P>{P::BottomBun}));
    EXPECT_FALSE(Logged("L041: the burger is rated"));
    // A student without an order yet.
    Send(Command::CallStudentCommand(EQueueSide::Right));
    ASSERT_NE(game->orderingStudent.get(), nullptr);
    Send(Command::CompleteBurgerOrderCommand(std::vector<P>{P::BottomBun}));
    EXPECT_FALSE(Logged("L041: the burger is rated"));
    // Each call replaces the kept student: one stands at the counter.
    auto* first = game->orderingStudent.get();
    Send(Command::CallStudentCommand(EQueueSide::Right));
    StepSeconds(0.1);
    EXPECT_NE(game->orderingStudent.get(), first);
    EXPECT_EQ(engine::FindObjectsOfType<OrderingStudent>().size(), 1u);
    // A call for the left never makes one.
    game->OnSkipBurgerOrder();
    Send(Command::CallStudentCommand(EQueueSide::Left));
    EXPECT_EQ(game->orderingStudent.get(), nullptr);
}

// Two students alike, part by part: the same parts, shown or hidden alike, in the same poses, and
// the icons showing the same pictures in the same order.
void ExpectStudentsAlike(engine::Transform& a, engine::Transform& b, const std::string& path) {
    EXPECT_EQ(a.gameObject().activeSelf(), b.gameObject().activeSelf()) << path;
    EXPECT_LT((a.localPosition() - b.localPosition()).magnitude(), 1e-4f) << path;
    EXPECT_LT((a.localScale() - b.localScale()).magnitude(), 1e-4f) << path;
    EXPECT_GT(std::fabs(engine::Quaternion::Dot(a.localRotation(), b.localRotation())), 1.0f - 1e-5f) << path;
    if (auto* ia = a.gameObject().GetComponent<BurgerOrderPart>()) {
        auto* ib = b.gameObject().GetComponent<BurgerOrderPart>();
        ASSERT_NE(ib, nullptr) << path;
        ASSERT_TRUE(ia->partRenderer && ib->partRenderer) << path;
        // Each copy has pictures of its own: the same picture is the same entry of the list.
        auto pictureOf = [](const BurgerOrderPart& icon) {
            const auto& list = icon.partSprites;
            return std::find(list.begin(), list.end(), icon.partRenderer->sprite()) - list.begin();
        };
        EXPECT_EQ(pictureOf(*ia), pictureOf(*ib)) << path;
        EXPECT_EQ(ia->partRenderer->sortingOrder(), ib->partRenderer->sortingOrder()) << path;
    }
    // The parts that count: not the hidden icons a pooled student keeps for its next order.
    auto shownParts = [](engine::Transform& t) {
        std::vector<engine::Transform*> parts;
        for (int i = 0; i < t.childCount(); ++i) {
            auto* child = t.GetChild(i);
            if (!child->gameObject().activeSelf() && child->gameObject().GetComponent<BurgerOrderPart>()) continue;
            parts.push_back(child);
        }
        return parts;
    };
    const auto pa = shownParts(a), pb = shownParts(b);
    ASSERT_EQ(pa.size(), pb.size()) << path;
    for (size_t i = 0; i < pa.size(); ++i) ExpectStudentsAlike(*pa[i], *pb[i], path + "/" + pa[i]->gameObject().name());
}

// A student sent away without its burger waits hidden and comes back at a later call as a new
// copy of the template would: alike part by part as called, as started, and frame by frame while
// its order's icons pop in (three of them kept from its earlier order, two new).
TEST_F(L041ScenarioTest, AnOrderingStudentCalledAgainIsLikeANewCopy) {
    Load();
    const double frame = 1.0 / 60.0;
    game->OnCallStudent(EQueueSide::Right);
    auto* first = game->orderingStudent.get();
    ASSERT_NE(first, nullptr);
    StepSeconds(2 * frame);
    game->OnGiveBurgerOrder({P::BottomBun, P::Patty, P::TopBun});
    StepSeconds(0.5);
    game->OnSkipBurgerOrder();
    EXPECT_EQ(game->WaitingStudents(), 1);
    EXPECT_FALSE(first->gameObject().activeSelf());
    StepSeconds(frame);

    game->OnCallStudent(EQueueSide::Right);
    auto* pooled = game->orderingStudent.get();
    ASSERT_EQ(pooled, first);
    EXPECT_EQ(game->WaitingStudents(), 0);
    EXPECT_TRUE(pooled->gameObject().activeSelf());
    EXPECT_FALSE(pooled->hasOrder);
    auto& freshObject = engine::Instantiate(*game->orderingStudentTemplate, game->orderingStudentContainer.get(), false);
    auto* fresh = freshObject.GetComponent<OrderingStudent>();
    ASSERT_NE(fresh, nullptr);
    fresh->SetLook(game->orderingStudentSkinNum, game->orderingStudentGender);
    ExpectStudentsAlike(pooled->transform(), fresh->transform(), "called");
    StepSeconds(frame);
    ExpectStudentsAlike(pooled->transform(), fresh->transform(), "started");

    const std::vector<P> order{P::BottomBun, P::Lettuce, P::Patty, P::Cheese, P::TopBun};
    game->OnGiveBurgerOrder(order);
    fresh->SetOrderParts(order);
    fresh->ShowOrderBubble();
    EXPECT_EQ(pooled->KeptIcons(), 5);
    ExpectStudentsAlike(pooled->transform(), fresh->transform(), "ordered");
    // Up to the icons' first wobble (its directions are drawn anew for each icon).
    for (int i = 0; i < 60 && !HasFailure(); ++i) {
        StepSeconds(frame);
        ExpectStudentsAlike(pooled->transform(), fresh->transform(), "frame " + std::to_string(i));
    }
    EXPECT_EQ(game->orderingStudent.get(), pooled);
    EXPECT_EQ(pooled->orderPartTypes, order);
}

// The tong hand's interaction table (the first matching row wins).
TEST_F(L041ScenarioTest, TheTongHandsInteractionTable) {
    Load();
    auto& h = *hand;
    IngredientBin* lettuceBin = nullptr;
    IngredientBin* cheeseLike = nullptr;
    for (auto* bin : engine::FindObjectsOfType<IngredientBin>()) {
        if (bin->GetIngredientType() == P::Lettuce) lettuceBin = bin;
        if (bin->GetIngredientType() == P::Patty) cheeseLike = bin;
    }
    ASSERT_TRUE(lettuceBin && cheeseLike);
    auto& lettuce = NewPart(P::Lettuce, 0);
    struct Case {
        const char* name;
        bool placing;
        Zone zone;
        IngredientBin* bin;
        bool holding;
        int plateCount;
        Action expected;
    };
    const Case cases[] = {
        {"placing and holding drops", true, Zone::Plate, nullptr, true, 0, Action::DropHeldPart},
        {"placing with empty tongs falls through", true, Zone::Trash, nullptr, false, 0, Action::Ignored},
        {"the plate, empty", false, Zone::Plate, nullptr, false, 0, Action::Ignored},
        {"the plate with a part", false, Zone::Plate, nullptr, false, 1, Action::TakeFromPlate},
        {"the plate while holding", false, Zone::Plate, nullptr, true, 1, Action::Ignored},
        {"its own bin, holding", false, Zone::IngredientBin, lettuceBin, true, 0, Action::ReturnToBin},
        {"another bin, holding", false, Zone::IngredientBin, cheeseLike, true, 0, Action::Ignored},
        {"a bin, empty tongs", false, Zone::IngredientBin, cheeseLike, false, 0, Action::TakeFromBin},
        {"the trash, holding", false, Zone::Trash, nullptr, true, 0, Action::TrashHeldPart},
        {"the trash, empty tongs", false, Zone::Trash, nullptr, false, 0, Action::Ignored},
        {"the tong holder", false, Zone::TongHolder, nullptr, true, 0, Action::LeaveBurgerGame},
        {"no zone", false, Zone::None, nullptr, true, 0, Action::Ignored},
    };
    for (const Case& c : cases) {
        h.placingIngredient = c.placing;
        h.hoveredZone = c.zone;
        h.hoveredIngredientBin = c.bin;
        h.heldBurgerPart = c.holding ? &lettuce : nullptr;
        TheModel().PlatePartCount.SetValue(c.plateCount);
        EXPECT_EQ(h.ChooseAction(), c.expected) << c.name;
    }
}

// The tongs' timing: taking from a bin makes the part 0.4 s in and glides to the drop point; input
// comes back when the punch ends (0.8 s) while the glide runs on to 1.1 s, when aiming begins.
TEST_F(L041ScenarioTest, TheTongPunchAndTheGlide) {
    Load();
    auto& h = *hand;
    ASSERT_TRUE(StepUntil([&] { return h.hoveredZone == Zone::IngredientBin; }, 2));
    h.heldBurgerPart = nullptr;
    h.OnBurgerGameInteract();
    EXPECT_TRUE(h.inTween);
    StepSeconds(0.35);
    EXPECT_EQ(h.heldBurgerPart.get(), nullptr);
    StepSeconds(0.1);
    EXPECT_NE(h.heldBurgerPart.get(), nullptr);
    StepSeconds(0.4);
    EXPECT_FALSE(h.inTween);
    EXPECT_FALSE(h.placingIngredient);
    StepSeconds(0.3);
    EXPECT_TRUE(h.placingIngredient);
    // An aim pushed past the drop range glides back with the part.
    h.transform().SetPosition(h.dropPoint + engine::Vector3{3.5f, 0, 0});
    StepSeconds(0.05);
    EXPECT_FALSE(h.placingIngredient);
    EXPECT_NE(h.heldBurgerPart.get(), nullptr);
}

// ---------------------------------------------------------------- trays

// A slot with a tray gives it to empty hands; an empty slot takes the tray Adam carries and sets
// it at its container's origin, unrotated, at unit scale; a full slot with a tray in hand, or
// an empty one with empty hands, does not make Adam walk.
TEST_F(L041ScenarioTest, TheTraySlots) {
    Load();
    ToInteraction();
    std::vector<TraySlotInteractable*> slots = engine::FindObjectsOfType<TraySlotInteractable>(true);
    ASSERT_EQ(slots.size(), 2u);
    TraySlotInteractable* full = slots[0]->tray ? slots[0] : slots[1];
    TraySlotInteractable* empty = full == slots[0] ? slots[1] : slots[0];
    ASSERT_NE(full->tray.get(), nullptr);
    ASSERT_EQ(empty->tray.get(), nullptr);
    engine::Transform* tray = full->tray.get();
    full->TakeTray(*adam);
    EXPECT_TRUE(adam->IsHoldingTray());
    EXPECT_EQ(full->tray.get(), nullptr);
    EXPECT_EQ(tray->parent(), adam->trayContainer.get());
    tray->SetLocalEulerAngles({0, 0, 30});
    tray->SetLocalScale({2, 2, 1});
    empty->PutTrayDown(*adam);
    EXPECT_FALSE(adam->IsHoldingTray());
    EXPECT_EQ(empty->tray.get(), tray);
    EXPECT_EQ(tray->parent(), empty->trayContainer.get());
    EXPECT_NEAR(tray->localPosition().magnitude(), 0.0f, 1e-5f);
    EXPECT_NEAR(tray->localEulerAngles().z, 0.0f, 1e-3f);
    EXPECT_NEAR(tray->localScale().x, 1.0f, 1e-5f);
    // Now the first slot is empty and Adam's hands too: touching it walks him nowhere.
    auto* actor = adam->interactableActor.get();
    const engine::Vector3 before = adam->transform().position();
    full->InteractWith({}, actor);
    StepSeconds(1.0);
    EXPECT_NEAR((adam->transform().position() - before).magnitude(), 0.0f, 0.05f);
}

// ---------------------------------------------------------------- the pooled students

// What a queue member shows and holds that a fresh copy of its template has: the skin without
// its drawn digit, the skin action, the clip on the skeleton, facing and its lock, sorting, the
// body's side, the tray (its burger hidden), the transform and the walk.
struct MemberLook {
    std::string skinBase, skinAction, clip;
    bool facingRight = false, facingLocked = false;
    int sortingOrder = 0;
    float capsuleX = 0;
    bool burgerShown = false;
    engine::Vector3 scale;
    float rotationZ = 0;
    EQueueMemberState state = EQueueMemberState::Idle;
    std::string walkAnim;
    size_t orderParts = 0;
    bool operator==(const MemberLook&) const = default;
};
std::ostream& operator<<(std::ostream& os, const MemberLook& l) {
    return os << "{" << l.skinBase << "+" << l.skinAction << " " << l.clip << " right " << l.facingRight << " locked "
              << l.facingLocked << " order " << l.sortingOrder << " capsule " << l.capsuleX << " burger " << l.burgerShown
              << " scale " << l.scale.x << "," << l.scale.y << " rot " << l.rotationZ << " state " << static_cast<int>(l.state)
              << " walk " << l.walkAnim << " parts " << l.orderParts << "}";
}

MemberLook LookOf(CafeteriaQueueMemberController& m) {
    MemberLook l;
    if (auto* spine = m.spineController.get()) {
        const std::string skin = spine->skinBaseName;
        l.skinBase = skin.empty() ? skin : skin.substr(0, skin.size() - 1);
        l.skinAction = spine->skinAction;
        l.facingRight = spine->FacingDirection() == CafeteriaQueueMemberController::Spine::Direction::Right;
        l.facingLocked = spine->facingLocked;
        if (auto* animation = spine->skeletonAnimation.get()) {
            l.sortingOrder = animation->sortingOrder();
            if (auto entry = animation->state().GetCurrent(0)) l.clip = entry->animation().name;
        }
    }
    if (auto* c = m.capsule.get()) l.capsuleX = c->offset().x;
    if (auto* tray = m.burgerOnTrayAnimator.get())
        if (auto* burger = tray->transform().Find("Burger")) l.burgerShown = burger->gameObject().activeSelf();
    l.scale = m.transform().localScale();
    l.rotationZ = m.transform().localEulerAngles().z;
    l.state = m.GetState();
    l.walkAnim = m.walkAnimName;
    if (auto* orderer = dynamic_cast<CafeteriaQueueOrdererController*>(&m))
        if (auto* order = orderer->order.get()) l.orderParts = order->GetOrder().size();
    return l;
}

// A student that has walked the whole way (to the counter, served, out along the exit path with
// its burger shown and its facing locked) is hidden at the path's end and waits in its queue's
// pool; sent in again, it is what a fresh copy of its template is at the same moment: placed at
// the spawn point, standing, started.
TEST_F(L041ScenarioTest, AStudentSentInAgainIsAFreshCopyOfItsTemplate) {
    Load();
    for (auto* q : {left.get(), right.get()}) q->studentTemplates = {q->studentTemplates.front()};
    ToInteraction();
    for (auto* q : {left.get(), right.get()}) {
        SCOPED_TRACE(q->gameObject().name());
        const auto source = q->studentTemplates.front();
        const int capacity = q->StudentPoolCapacity();
        EXPECT_EQ(q->PooledStudents(*source), capacity);
        // One copy out, the first new student: a whole life, from the spawn to the end of the
        // exit path (taken over once its walk to the line has begun).
        ASSERT_TRUE(StepUntil([&] { return q->joiningMember.get() != nullptr; }, 1.0));
        auto* member = q->joiningMember.get();
        q->spawnStudents = false;
        const int waiting = q->WaitingStudents(*source);
        EXPECT_LT(waiting, capacity);
        ASSERT_TRUE(StepUntil([&] { return member->GetState() == EQueueMemberState::Walking; }, 1.5));
        q->joiningMember = nullptr;
        member->MoveToWaitForFood(q->side, q->serveFoodPoint->localPosition());
        StepSeconds(0.2);
        member->ExitWithFood(q->exitPath.get());
        StepSeconds(1.0);
        ASSERT_EQ(member->GetState(), EQueueMemberState::LeavingWithFood);
        ASSERT_TRUE(member->spineController->facingLocked);
        ASSERT_TRUE(StepUntil([&] { return !member->gameObject().activeSelf(); }, 12.0));
        EXPECT_EQ(q->WaitingStudents(*source), waiting + 1);
        StepSeconds(0.5);
        // Sent in again (the last one back is the first out), beside a fresh copy made the same
        // way at the same spot.
        q->spawnStudents = true;
        ASSERT_TRUE(StepUntil([&] { return q->joiningMember.get() != nullptr; }, 1.0));
        q->spawnStudents = false;
        ASSERT_EQ(q->joiningMember.get(), member);
        EXPECT_TRUE(member->gameObject().activeInHierarchy());
        auto& copy = engine::Instantiate(*source, q->queueMemberContainer.get(), false);
        copy.transform().SetLocalPosition(member->transform().localPosition());
        auto& fresh = *copy.GetComponent<CafeteriaQueueMemberController>();
        fresh.InitOutOfQueue(q->springJointConnection.get());
        StepSeconds(0.1);
        EXPECT_EQ(LookOf(*member), LookOf(fresh));
        EXPECT_EQ(member->GetState(), EQueueMemberState::Idle);
        EXPECT_GE(member->speed, member->speedRange.Min);
        EXPECT_LE(member->speed, member->speedRange.Max);
        // Its walk to the line comes as a new student's does.
        ASSERT_TRUE(StepUntil([&] { return member->GetState() == EQueueMemberState::Walking; }, 1.5));
        engine::Destroy(&copy);
    }
}

// Over a long play the queues keep serving and filling with their pooled copies alone: none is
// sent in while it stands in a line, waits at the counter or is on its way, and each has been
// sent in more than once; no queue makes a copy beyond its measured capacity.
TEST_F(L041ScenarioTest, ThePoolNeverSendsInAStudentStillInAQueue) {
    Load();
    ToInteraction();
    struct Watch {
        CafeteriaQueueController* q;
        CafeteriaQueueMemberController* last = nullptr;
        std::map<const CafeteriaQueueMemberController*, int> sent;
    };
    std::vector<Watch> watches{{left.get(), nullptr, {}}, {right.get(), nullptr, {}}};
    auto inUse = [&](const CafeteriaQueueMemberController* m) {
        for (auto& w : watches)
            if (w.q->Contains(m) || w.q->beingServedMember.get() == m) return true;
        return false;
    };
    std::string fault;
    StepUntil(
        [&] {
            for (auto& w : watches) {
                auto* joining = w.q->joiningMember.get();
                if (joining && joining != w.last) {
                    if (inUse(joining)) fault = joining->gameObject().name() + " sent in while still in a queue";
                    ++w.sent[joining];
                }
                w.last = joining;
            }
            return !fault.empty();
        },
        400.0);
    EXPECT_EQ(fault, "");
    for (auto& w : watches) {
        SCOPED_TRACE(w.q->gameObject().name());
        int again = 0;
        for (auto& [member, times] : w.sent) again += times > 1;
        EXPECT_GT(again, 0) << "no copy was sent in twice";
        int made = 0;
        for (const auto& source : w.q->studentTemplates) made += w.q->PooledStudents(*source);
        EXPECT_EQ(made, w.q->StudentPoolCapacity() * static_cast<int>(w.q->studentTemplates.size()));
    }
}

// ---------------------------------------------------------------- the end

// A served member walks out along the exit path and is hidden and
// destroyed at its end; nothing walks it afterwards (its walk ends with it), and the queue has
// let it go.
TEST_F(L041ScenarioTest, AServedMemberLeavesAlongTheExitPathAndGoes) {
    Load();
    ToInteraction();
    auto* served = left->beingServedMember.get();
    ASSERT_NE(served, nullptr);
    const std::string name = served->gameObject().name();
    Send(Command::ServeFoodCommand(EQueueSide::Left));
    EXPECT_EQ(left->beingServedMember.get(), nullptr);
    EXPECT_EQ(served->GetState(), EQueueMemberState::LeavingWithFood);
    ASSERT_TRUE(StepUntil([&] { return engine::GameObject::Find(name) == nullptr; }, 9.0));
    StepSeconds(1.0);
    EXPECT_EQ(engine::GameObject::Find(name), nullptr);
}

// Adam's exit path ending before exitDelay sends "Exit" at its end: the level never stays in
// "End" for an exit walk shorter than the delay (his object goes at the path's end, and with it
// a timer tied to it).
TEST_F(L041ScenarioTest, AShortExitPathStillSendsExit) {
    Load();
    ToInteraction();
    auto& pathObject = engine::GameObject::Create("ShortExitPath");
    auto& path = pathObject.AddComponent<engine::TweenPath>();
    path.waypoints = {adam->transform().position() + engine::Vector3{1.0f, 0, 0}};
    path.speedBased = true;
    path.ease = engine::Ease::Linear;
    figure->exitDelay = 4.0f;
    ASSERT_TRUE(flow->TriggerState("End"));
    StepSeconds(0.1);
    figure->ExitWithFood(&path);
    // One unit at 3 to 4 units a second: the path ends well before the 4 s.
    ASSERT_TRUE(StepUntil([&] { return Logged("enter Exit"); }, 1.0));
    EXPECT_EQ(LinesWith("enter Exit").size(), 1u);
    // The flow's own timer, due exitDelay after the walk began, finds "Exit" already sent.
    StepSeconds(5.0);
    EXPECT_EQ(LinesWith("enter Exit").size(), 1u);
}

}  // namespace
