// Level "L026" played headless and seeded: the flow's timeline, the parents' sleep countdown and
// their sight, the spot lockout, the input routing over Adam's states, the box disguise and the
// cut-away, the end request, Adam's skeleton (ground count, jump pose, walk threshold), the doors
// and the phone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Codes/Levels/L026/Container/SneakOutContainer.h"
#include "Codes/Levels/L026/Container/ViewController/HallControllers.h"
#include "Codes/Levels/L026/Container/ViewController/ParentsController.h"
#include "Codes/Levels/L026/Gameplay/Locators/SneakOutLocators.h"
#include "Codes/Levels/L026/L026LevelFlow.h"
#include "Codes/Levels/L026/SneakOutMainActorController.h"
#include "Codes/Levels/L026/Spine/SneakOutSpineController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "support/TextContrast.h"
#include "engine/frame/FrameRender.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Screen.h"
#include "engine/text/WorldText.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "scenes/L026/L026Scene.h"

namespace {

using namespace Codes::Levels::L026;
using namespace Codes::Levels::L026::Container;
using namespace Codes::Levels::L026::Container::ViewController;
using Codes::Levels::Common::Characters::Spine::EAnimationControlMode;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;

// Every test builds its level through this fixture. Load or LoadSceneWithoutFlow comes first, then
// the test sends commands or calls controller methods directly and steps simulated time between
// checks. The cached pointers belong to the loaded scene, so a second Load in one test must
// refresh them, which it does by looking everything up again.
class L026ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    // An ASSERT in a helper like this one returns from the helper alone, so the calling test still
    // runs its next line after a failure here.
    void Load() {
        LoadLevel("L026");
        flow = &Find<L026LevelFlow>();
        adam = &Find<SneakOutMainActorController>();
        parents = &Find<ParentsController>();
        box = &Find<BoxController>();
        cover = &Find<CoverBodyItemController>();
        phone = &Find<PhoneController>();
        spine = adam->SneakOutSpine();
        ASSERT_TRUE(spine) << "Adam's figure carries the level's skeleton controller";
        model = SneakOutContainer::LiveModel();
        ASSERT_TRUE(model);
    }
    // Waits up to 12 s of stepped time for the play state. Tests that steer Adam or the parents
    // call it first, so the walk-in's tween is no longer moving him.
    void ToInteraction() { ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 12)); }
    template <class C>
    void Send(C&& command) {
        // The parameter has a name here, so the container receives an lvalue even when the test
        // passes a temporary command.
        SneakOutContainer::Container()->SendCommand(command);
    }
    // Registers a listener that counts events of type T from this moment on and returns an index
    // to give to Heard. With two counters registered, the third call returns 2. T cannot be
    // deduced and must be written out at the call.
    template <class T>
    int Count() {
        // The integer lives on the heap because the listener keeps its address, which has to stay
        // the same while the vector of counters grows.
        auto* n = new int(0);
        counters_.emplace_back(n);
        SneakOutContainer::Container()->RegisterEvent(SimpleEvent<T>::Create([n](Sender, const T&) { ++*n; }));
        return static_cast<int>(counters_.size()) - 1;
    }
    int Heard(int counter) const { return *counters_[counter]; }
    // Tests hand this collider straight to the parents' sight handlers, so a visit lasts exactly
    // as long as they choose, without walking Adam into the trigger.
    engine::Collider2D* AdamReach() { return adam->gameObject().GetComponent<engine::CircleCollider2D>(); }
    // Reads the clip on track 0, where the idle, walk and smoke bomb animations are checked.
    std::string Clip() const {
        return spine->skeletonAnimation->state().GetCurrent(0)->animationName();
    }
    float ClipY() const { return adam->adamRenderer->material()->GetFloat("_ClipY"); }
    // Holds the walk key for half a second: whether Adam went right (his input and body are his).
    bool WalksRight() {
        // Half a second of walking must carry him more than 0.5 units: from x = 1.0 he has to pass
        // 1.5. The last 0.1 s lets the queued key release take effect before the caller goes on.
        const float from = adam->transform().position().x;
        engine::InputSystem::Current().QueueKey(engine::Key::D, true);
        StepSeconds(0.5);
        engine::InputSystem::Current().QueueKey(engine::Key::D, false);
        StepSeconds(0.1);
        return adam->transform().position().x - from > 0.5f;
    }
    // Returns null when no child has that name. It also finds inactive children, which the
    // countdown test needs: the closed door is looked up while it is still hidden.
    engine::GameObject* Child(engine::Component* under, const char* name) {
        auto* t = under->transform().Find(name);
        return t ? &t->gameObject() : nullptr;
    }
    // The time since the scene was loaded at which `predicate` first holds (or -1).
    double WhenSinceLoad(const std::function<bool()>& predicate, double within) {
        // The limit counts from the call, while the result counts from the load. A timeout gives
        // -1, which lies far from every time the callers compare it with, so it shows up as a
        // failed check.
        return StepUntil(predicate, within) ? SinceLoad(Now()) : -1;
    }

    // These pointers own nothing and stay null until Load has run.
    L026LevelFlow* flow = nullptr;
    SneakOutMainActorController* adam = nullptr;
    Spine::SneakOutSpineController* spine = nullptr;
    ParentsController* parents = nullptr;
    BoxController* box = nullptr;
    CoverBodyItemController* cover = nullptr;
    PhoneController* phone = nullptr;
    Model::SneakOutModel* model = nullptr;

private:
    // Each counter has its own allocation, so growing the vector moves the pointers to the
    // integers and not the integers that the listeners write to.
    std::vector<std::unique_ptr<int>> counters_;
};

// ---- the flow

TEST_F(L026ScenarioTest, TheFlowSwapsTheMasksSplitsThenWalksAdamInAndLeavesEndByItsOwnTimer) {
    Load();
    EXPECT_TRUE(flow->cutsceneControl.frameOutlineGroupControl->maskMeshStencilIsFlipped) << "swapped at \"Entry\"";
    EXPECT_TRUE(phone->introAnimation->enabled()) << "the phone rings from \"Introduction\" on";
    // The two steps bracket the start of the split: not yet at 3.4 s, running at 3.6 s. A 2 s
    // split from there ends between 5.4 and 5.6 s, which matches the 5.5 expected below.
    StepSeconds(3.4);
    EXPECT_FALSE(flow->cutsceneControl.IsInSplittingAnimation()) << "the split waits introTime";
    StepSeconds(0.2);
    EXPECT_TRUE(flow->cutsceneControl.IsInSplittingAnimation());
    EXPECT_FALSE(flow->vCamInteraction->activeSelf());
    ASSERT_TRUE(StepUntil([&] { return flow->vCamInteraction->activeSelf(); }, 3));
    EXPECT_NEAR(Now(), 5.5, 0.1) << "the play camera once the 2 s split ended";
    EXPECT_TRUE(adam->IsInTween()) << "the walk-in has begun";
    ToInteraction();
    EXPECT_FALSE(adam->IsInTween());
    EXPECT_NEAR(adam->transform().position().x, Scenes::L026::kWalkInEnd.x, 0.05);

    // "End": one request however many grounded frames follow, vCamEnd, "Exit" 4 s later.
    Send(Command::SwitchAdamStateCommand(EAdamState::ReadyToEnd));
    // A full second leaves room for many grounded frames, so a request repeated on each of them
    // would show up as a second "enter End" line.
    StepSeconds(1.0);
    ASSERT_EQ(LinesWith("enter End").size(), 1u);
    EXPECT_TRUE(flow->vCamEnd->activeSelf());
    EXPECT_EQ(model->AdamState.Value(), EAdamState::DefaultWalk) << "\"End\" puts Adam back to walking";
    ASSERT_TRUE(StepUntil([&] { return Logged("enter Exit"); }, 5));
    // Both times come from the log, so the 4 s do not depend on where the test's own steps
    // happened to stop.
    EXPECT_NEAR(LinesWith("enter Exit")[0].time - LinesWith("enter End")[0].time, 4.0, 0.05);
    EXPECT_EQ(LinesWith("enter End").size(), 1u);
}

// The first spot falls at 0 s and the second at 1.0 s. The camera must still show at 1.95 s and be
// gone at 2.05 s; had the second spot restarted the timer, it would stay until 3.0 s.
TEST_F(L026ScenarioTest, EverySpotShowsTheSpotCameraForTwoSecondsOnItsOwnTimer) {
    Load();
    ToInteraction();
    Send(Command::ResetAdamCommand(false, false));  // the parents' reaction to a shattered pot
    EXPECT_TRUE(flow->vCamSpot->activeSelf());
    StepSeconds(1.0);
    Send(Command::ResetAdamCommand(false, false));
    StepSeconds(0.95);
    EXPECT_TRUE(flow->vCamSpot->activeSelf());
    StepSeconds(0.1);
    EXPECT_FALSE(flow->vCamSpot->activeSelf()) << "hidden 2 s after the first spot, not extended by the second";
    EXPECT_FALSE(Logged("Spot lockout started!")) << "no lockout without spotLockout";
}

// ---- the parents' countdown and sight

enum class Visit { None, OneCatch, TwoCatches, CatchDuringWalk, QuickCrossing };
// One kind of visit to the parents' sight, and the moment they should fall asleep, in seconds
// since the scene was loaded.
struct CountdownCase {
    Visit visit;
    double asleepAt;
};
// The scenario fixture already provides the test class, so the second base only adds GetParam.
class L026CountdownTest : public L026ScenarioTest, public ::testing::WithParamInterface<CountdownCase> {};

// Each case runs the whole night: a visit starting at 10 s, the wait for sleep, the light and
// television at once, then the door 2 s later and a single "End".
TEST_P(L026CountdownTest, TheParentsFallAsleepOnTimeAndCloseTheirDoorTwoSecondsLater) {
    const CountdownCase c = GetParam();
    Load();
    int asleepNotices = 0;
    // Only notices carrying true are counted, so a false passed to the subscriber would not
    // disturb the expected total of one.
    model->ParentsAsleep.Subscribe(*adam, [&](bool asleep) { asleepNotices += asleep ? 1 : 0; });
    ToInteraction();
    auto* reach = AdamReach();
    ASSERT_TRUE(reach);
    // Plays one stay in sight by calling the enter and leave handlers around a measured wait.
    // Setting inTween stands for Adam being moved by a tween, during which even a long stay must
    // not catch him; it is cleared afterwards so that the next visit starts normally.
    auto visit = [&](double stay, bool walking) {
        adam->inTween = walking;
        parents->OnAdamEnterSight(*reach);
        StepSeconds(stay);
        parents->OnLeaveSight(*reach);
        adam->inTween = false;
    };
    // Steps to the same clock time in every case, so the visits start at 10 s however long the way
    // to "Interaction" took.
    StepSeconds(10.0 - Now());
    switch (c.visit) {
        case Visit::None: break;
        case Visit::OneCatch: visit(1.2, false); break;
        // The first visit ends at about 11.2 s and the second begins at about 21.2 s, long after
        // the first lockout, which takes 2.2 s, is over. Each catch therefore adds its full delay.
        case Visit::TwoCatches:
            visit(1.2, false);
            StepSeconds(10);
            visit(1.2, false);
            break;
        // At 1.5 s this stay is longer than the 1.2 s that catches Adam elsewhere, so the walk is
        // what protects him here and not the timing.
        case Visit::CatchDuringWalk: visit(1.5, true); break;
        // 0.8 s is too short for a catch while 1.2 s is enough; the parents' spotTime has to lie
        // between the two for these cases to hold.
        case Visit::QuickCrossing: visit(0.8, false); break;
    }
    const bool caught = c.visit == Visit::OneCatch || c.visit == Visit::TwoCatches;
    EXPECT_EQ(Logged("Spot lockout started!"), caught);
    // The 160 s limit leaves room for the latest case, at 142 s, even when counted from the load.
    const double asleep = WhenSinceLoad([&] { return model->ParentsAsleep.Value(); }, 160);
    EXPECT_NEAR(asleep, c.asleepAt, 0.1);
    EXPECT_FALSE(parents->parentSpotTrigger->gameObject().activeSelf()) << "their sight is gone";
    EXPECT_FALSE(parents->tickTimer) << "the countdown stops for good";
    EXPECT_EQ(parents->parentRenderer->sprite(), parents->watchTVSprite) << "asleep in front of the television";
    auto* closedDoor = Child(parents->doorAnimator.get(), "ClosedDoor");
    auto* screen = Child(parents->televisionAnimator.get(), "Screen");
    ASSERT_TRUE(closedDoor && screen);
    // 0.35 s is just past the light's 0.3 s fade and well before the door closes at 2 s, so the
    // dark room and the open door can be checked together.
    StepSeconds(0.35);
    // With the three channels summed, one check covers them all. Alpha is checked apart, because
    // the light must turn black and not transparent.
    const engine::Color light = parents->parentRoomLightRenderer->color();
    EXPECT_NEAR(light.r + light.g + light.b, 0.0f, 1e-3) << "the room light is black after 0.3 s";
    EXPECT_NEAR(light.a, 1.0f, 1e-3);
    EXPECT_TRUE(parents->televisionAnimator->GetCurrentAnimatorStateInfo(0).IsName("L026Television_After")) << "the TV is off";
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_TRUE(parents->doorAnimator->GetCurrentAnimatorStateInfo(0).IsName("L026BedroomDoor_Before")) << "the door still open";
    EXPECT_FALSE(closedDoor->activeSelf());
    EXPECT_EQ(model->AdamState.Value(), EAdamState::DefaultWalk) << "the door has not closed yet";
    // Adam's state leaving DefaultWalk marks the moment of the door closing, so the wait watches
    // the model and not the animator.
    const double door = WhenSinceLoad([&] { return model->AdamState.Value() != EAdamState::DefaultWalk; }, 5);
    EXPECT_NEAR(door - asleep, 2.0, 0.05);
    // The animator and the door's picture are read two frames after the state change and not in
    // the same frame.
    e.step(2);
    EXPECT_TRUE(parents->doorAnimator->GetCurrentAnimatorStateInfo(0).IsName("L026BedroomDoor_After")) << "the door closes";
    EXPECT_TRUE(closedDoor->activeSelf());
    // Another second gives a repeated sleep notice or a second "End" the time to appear before the
    // counts are read.
    StepSeconds(1);
    EXPECT_EQ(asleepNotices, 1) << "asleep once";
    EXPECT_EQ(LinesWith("enter End").size(), 1u) << "Adam stood on the floor: \"End\" once";
}

// Without a catch the parents sleep at 120 s. Each catch costs 11 s, 1 s of stopped countdown
// during the startle plus 10 s added: 120 + 11 = 131 for one and 120 + 22 = 142 for two. The walk
// and the quick crossing cost nothing.
INSTANTIATE_TEST_SUITE_P(Visits, L026CountdownTest,
                         ::testing::Values(CountdownCase{Visit::None, 120.0}, CountdownCase{Visit::OneCatch, 131.0},
                                           CountdownCase{Visit::TwoCatches, 142.0}, CountdownCase{Visit::CatchDuringWalk, 120.0},
                                           CountdownCase{Visit::QuickCrossing, 120.0}));

// Adam is in sight from 0 to 0.4 s and the pot from 0.2 s on. At the check at 1.4 s the pot has
// been seen for 1.2 s, enough to break it, while Adam's own timer was cancelled when he left.
TEST_F(L026ScenarioTest, EachColliderInSightHasItsOwnTimerAndNoneCatchesOnceTheParentsSleep) {
    Load();
    ToInteraction();
    auto& potObject = engine::GameObject::Create("TestPot");
    // The pot stands far down the hall at x = 20, so Adam's jump to it cannot be mistaken for
    // where he already was.
    potObject.transform().SetPosition({20, 0, 0});
    auto& pot = potObject.AddComponent<engine::BoxCollider2D>();
    pot.SetIsTrigger(true);
    potObject.AddComponent<Gameplay::Locators::PotLocator>();
    const int shatters = Count<Event::NotifyShatterPotArgs>();
    // Adam's position is taken inside the event, because right afterwards he runs back and a later
    // reading would miss the move to the pot.
    float adamXOnShatter = 0;
    SneakOutContainer::Container()->RegisterEvent(SimpleEvent<Event::NotifyShatterPotArgs>::Create(
        [&](Sender, const Event::NotifyShatterPotArgs&) { adamXOnShatter = adam->transform().position().x; }));
    const int resets = Count<Event::NotifyResetAdamArgs>();

    // Adam, then the pot, enter; Adam leaves: his timer alone is cancelled, the pot still breaks.
    parents->OnAdamEnterSight(*AdamReach());
    StepSeconds(0.2);
    parents->OnPotEnterSight(pot);
    EXPECT_EQ(parents->PendingSpots(), 2);
    StepSeconds(0.2);
    parents->OnLeaveSight(*AdamReach());
    EXPECT_EQ(parents->PendingSpots(), 1);
    StepSeconds(1.0);
    EXPECT_EQ(Heard(shatters), 1) << "the pot stayed in sight for spotTime";
    EXPECT_EQ(Heard(resets), 1) << "the shatter startles them once";
    EXPECT_FALSE(Logged("Spot lockout started!")) << "Adam left in time";
    EXPECT_NEAR(adamXOnShatter, 20.0f, 1e-3) << "Adam is moved to the pot, then runs back";
    EXPECT_TRUE(adam->IsInTween());

    // A timer started just before they fall asleep does not fire a catch after it.
    ASSERT_TRUE(StepUntil([&] { return parents->tickTimer; }, 2)) << "the startle is over";
    // Sleep is now due in 0.5 s, but a catch needs more than 0.8 s in sight. The parents therefore
    // fall asleep while Adam's timer is still running, and the 1.5 s step passes both moments.
    parents->timeUntilSleep = 0.5f;
    parents->OnAdamEnterSight(*AdamReach());
    StepSeconds(1.5);
    EXPECT_TRUE(model->ParentsAsleep.Value());
    EXPECT_EQ(Heard(resets), 1);
    StepSeconds(3);
    // Either answer is right: ReadyToEnd means the request still waits for a grounded frame, and
    // once "End" is entered Adam's state goes back to walking, so the flow has to be asked as
    // well.
    EXPECT_EQ(model->AdamState.Value() == EAdamState::ReadyToEnd || flow->IsInState("End"), true);
    EXPECT_FALSE(Logged("Spot lockout started!"));
    EXPECT_EQ(LinesWith("enter End").size(), 1u);
}

// The first half follows a single startle from start to finish, the second half lets two overlap
// while the countdown runs out.
TEST_F(L026ScenarioTest, AStartleMarksPulsesShakesAndSwapsThePictureThenTheParentsWatchOn) {
    Load();
    ToInteraction();
    auto* picture = parents->parentRenderer.get();
    auto* mark = parents->parentSurpriseVfxControl->exclamation.get();
    auto* pulse = parents->parentIdleScaleControl.get();
    // The shake moves the picture itself, so its resting place is stored first, to prove both that
    // it moves and that it comes back.
    const engine::Vector3 rest = picture->transform().position();
    EXPECT_FALSE(pulse->enabled());
    const float before = parents->timeUntilSleep;
    parents->SpotAdam(true);
    StepSeconds(0.3);
    EXPECT_EQ(picture->sprite(), parents->spotSprite) << "the startled picture";
    EXPECT_GT(mark->localScale().x, 0.5f) << "the surprise mark shows";
    EXPECT_TRUE(pulse->enabled());
    EXPECT_GT(pulse->multiply, 0.5f) << "the pulse faded in over 0.1 s";
    EXPECT_GT((picture->transform().position() - rest).magnitude(), 1e-4f) << "the picture shakes";
    EXPECT_FALSE(parents->tickTimer);
    StepSeconds(1.0);
    EXPECT_EQ(picture->sprite(), parents->watchTVSprite) << "back to the television after 1 s";
    EXPECT_LT(mark->localScale().x, 0.05f) << "the mark is gone";
    EXPECT_FALSE(pulse->enabled()) << "the pulse faded out";
    EXPECT_NEAR((picture->transform().position() - rest).magnitude(), 0.0f, 1e-3) << "the shake ended where it began";
    EXPECT_TRUE(parents->tickTimer);
    // Of the 1.3 s stepped, the countdown stood still for 1 s and ran for 0.3 s. From 110 s left
    // it would read 110 - 0.3 + 10 = 119.7.
    EXPECT_NEAR(parents->timeUntilSleep, before - 0.3f + 10.0f, 0.05f) << "paused 1 s of the 1.3, then 10 s more";

    // Two startles half a second apart, the countdown running out between their ends: the second
    // end leaves them asleep (no countdown again, no second sleep).
    parents->SpotAdam(true);
    // From the first of the two startles: the second starts at 0.5 s, the first ends at 1.0 s, the
    // parents are put to sleep between 1.1 and 1.2 s, and the second ends at 1.5 s, before the
    // check at 1.7 s.
    StepSeconds(0.5);
    parents->SpotAdam(true);
    StepSeconds(0.6);
    ASSERT_TRUE(parents->tickTimer) << "the first startle is over";
    // The end of the first startle has already restarted the countdown, so this short rest runs
    // out while the second startle is still going on.
    parents->timeUntilSleep = 0.01f;
    StepSeconds(0.1);
    ASSERT_TRUE(model->ParentsAsleep.Value());
    StepSeconds(0.5);
    EXPECT_FALSE(parents->tickTimer) << "the second startle's end does not restart the countdown";
    // The bonus must not arrive after sleep either: 10 s added to what is left would put the value
    // far above 1.
    EXPECT_LT(parents->timeUntilSleep, 1.0f);
    StepSeconds(3.0);
    EXPECT_EQ(LinesWith("enter End").size(), 1u);
}

// ---- the spot lockout

TEST_F(L026ScenarioTest, TheSpotLockoutFollowsItsTimelineAndPutsAdamBack) {
    Load();
    ToInteraction();
    // Adam is moved away from the walk-in's end, so finding him there after the lockout proves
    // that he was put back.
    adam->transform().SetPosition({-5.0f, 0, 0});
    StepSeconds(0.5);
    Send(Command::ResetAdamCommand(true, true));
    const double t0 = Now();
    // Steps to a moment counted from the catch and not from the previous check, so small step
    // errors do not add up. After at(0.05), at(0.35) steps about 0.3 s. The moments must be given
    // in rising order.
    auto at = [&](double s) { StepSeconds(t0 + s - Now()); };
    EXPECT_TRUE(Logged("Spot lockout started!"));
    // Most checks below sit 0.05 s after the event they test, which leaves a few frames of slack
    // without reaching the next event.
    at(0.05);
    EXPECT_EQ(spine->AnimControlMode(), EAnimationControlMode::Manual);
    EXPECT_EQ(Clip(), SneakOutMainActorController::kSmokeBombAnimation);
    EXPECT_FALSE(adam->smokeBomb->gameObject().activeSelf());
    at(0.35);
    EXPECT_TRUE(adam->smokeBomb->gameObject().activeSelf()) << "thrown at 0.3 s";
    at(1.05);
    EXPECT_FALSE(adam->smokeBomb->gameObject().activeSelf()) << "arrived at 1.0 s";
    // The bomb's resting place is local x = 0, so this shows that the throw ran to its end before
    // the bomb was hidden.
    EXPECT_NEAR(adam->smokeBomb->localPosition().x, 0.0f, 1e-4);
    EXPECT_EQ(adam->poofContainer->childCount(), 1) << "the first puff";
    EXPECT_TRUE(adam->gameObject().activeSelf());
    at(1.25);
    // The lockout goes on while Adam's object is inactive: its end at 2.0 s and his return at 2.2
    // s both come after this, so its timeline must not depend on his object being active.
    EXPECT_FALSE(adam->gameObject().activeSelf()) << "hidden at 1.2 s";
    EXPECT_TRUE(flow->vCamSpot->activeSelf());
    at(2.05);
    EXPECT_TRUE(Logged("Spot lockout ended!"));
    // He is moved while still hidden, so the jump across the hall is never seen.
    EXPECT_NEAR(adam->transform().position().x, Scenes::L026::kWalkInEnd.x, 1e-3) << "put back at the walk-in's end";
    EXPECT_EQ(adam->poofContainer->childCount(), 2) << "the second puff";
    EXPECT_EQ(spine->AnimControlMode(), EAnimationControlMode::Velocity);
    EXPECT_FALSE(adam->gameObject().activeSelf());
    EXPECT_FALSE(flow->vCamSpot->activeSelf()) << "the spot camera lasts 2 s";
    at(2.25);
    EXPECT_TRUE(adam->gameObject().activeSelf()) << "shown at 2.2 s";
    EXPECT_NEAR(LinesWith("Spot lockout ended!")[0].time - LinesWith("Spot lockout started!")[0].time, 2.0, 0.05);
}

// ---- input routing over the six states

struct RoutingCase {
    EAdamState state;
    // When true, a move is sent as climbing input in place of the cover's movement notice; each
    // move raises one of the two and not both.
    bool moveBecomesClimbInput;
    // When true, the interact key makes Adam break out of what he is doing.
    bool interactIsBreakout;
    // When true, pressing up shows the jump pose; in the other states it must leave the hands
    // hidden.
    bool jumps;
};
class L026RoutingTest : public L026ScenarioTest, public ::testing::WithParamInterface<RoutingCase> {};

TEST_P(L026RoutingTest, MoveInteractAndUpAreReadByAdamsState) {
    const RoutingCase c = GetParam();
    Load();
    ToInteraction();
    StepSeconds(0.5);
    // Adam has to stand before the up key is tried, otherwise a missing jump could come from the
    // air and not from his state.
    ASSERT_TRUE(spine->IsGrounded());
    const int covers = Count<Event::NotifyMoveCoverArgs>();
    const int climbs = Count<Event::NotifyGettingOverItInputArgs>();
    const int breakouts = Count<Event::NotifyBreakoutArgs>();
    bool lastMoving = true;
    SneakOutContainer::Container()->RegisterEvent(
        SimpleEvent<Event::NotifyMoveCoverArgs>::Create([&](Sender, const Event::NotifyMoveCoverArgs& e) { lastMoving = e.isMoving; }));
    // No time is stepped from here to the end of the test. The flow gets no frame in which to
    // answer ReadyToEnd with "End", so the state under test stays as it was set.
    Send(Command::SwitchAdamStateCommand(c.state));
    adam->PerformMove({1, 0});
    EXPECT_EQ(Heard(climbs), c.moveBecomesClimbInput ? 1 : 0);
    EXPECT_EQ(Heard(covers), c.moveBecomesClimbInput ? 0 : 1);
    // The vertical move is tried only where moves reach the cover. In the climbing state no such
    // notice is sent and lastMoving would say nothing.
    if (!c.moveBecomesClimbInput) {
        EXPECT_TRUE(lastMoving);
        adam->PerformMove({0, 1});
        EXPECT_FALSE(lastMoving) << "a purely vertical move is not moving";
    }
    adam->PerformInteraction();
    EXPECT_EQ(Heard(breakouts), c.interactIsBreakout ? 1 : 0);
    // The first hand target is hidden at rest and shown in the jump pose, which makes its active
    // flag the sign of a jump.
    auto* ik = spine->ikOverrides[0].get();
    ASSERT_TRUE(ik);
    Send(Command::SwitchAdamStateCommand(c.state));  // a breakout may have changed it
    adam->OnStartPerformUp(false);
    EXPECT_FALSE(ik->gameObject().activeSelf()) << "a release does nothing";
    adam->OnStartPerformUp(true);
    EXPECT_EQ(ik->gameObject().activeSelf(), c.jumps) << "the jump pose shows the hands";
}

// DefaultWalk is the one state that jumps and the one whose interact key is no breakout. InPot is
// the one state that turns moves into climbing input.
INSTANTIATE_TEST_SUITE_P(States, L026RoutingTest,
                         ::testing::Values(RoutingCase{EAdamState::DefaultWalk, false, false, true},
                                           RoutingCase{EAdamState::RunningBack, false, true, false},
                                           RoutingCase{EAdamState::WearingPot, false, true, false},
                                           RoutingCase{EAdamState::WearingBox, false, true, false},
                                           RoutingCase{EAdamState::InPot, true, true, false},
                                           RoutingCase{EAdamState::ReadyToEnd, false, true, false}));

// ---- the box disguise

TEST_F(L026ScenarioTest, TheBoxFliesOntoAdamCutsHimAwayAndComesBackWithTwoPuffsOnABreakout) {
    Load();
    ToInteraction();
    const int drops = Count<Event::NotifyDropCoverItemArgs>();
    // The place is stored in local space, as the box must return to it under its own parent after
    // flying to Adam.
    const engine::Vector3 home = box->boxTransform->localPosition();
    Send(Command::InteractHallItemCommand(EHallItemType::Box));
    // The state changes with the command itself, before the flight has moved the box; the worn box
    // appears only with the drop.
    EXPECT_EQ(model->AdamState.Value(), EAdamState::WearingBox);
    EXPECT_TRUE(Logged("Adam is wearing box!"));
    // 0.45 s and 0.55 s bracket the end of the 0.5 s flight: no drop before it, exactly one after
    // it.
    StepSeconds(0.45);
    EXPECT_EQ(Heard(drops), 0);
    EXPECT_TRUE(box->boxTransform->gameObject().activeSelf());
    StepSeconds(0.1);
    EXPECT_EQ(Heard(drops), 1) << "dropped at the end of the 0.5 s flight";
    EXPECT_FALSE(box->boxTransform->gameObject().activeSelf());
    EXPECT_TRUE(cover->itemTransform->gameObject().activeSelf()) << "the worn box shows on Adam";
    EXPECT_NEAR(box->boxTransform->position().x, adam->transform().position().x, 1e-3);
    // Read about 0.05 s after the drop, the cut should have just begun: below 12 but still above
    // 10, far from the 2 it reaches by 1.0 s. A cut that jumped straight to its end would fail
    // here.
    const float clipStart = ClipY();
    EXPECT_LT(clipStart, 12.0f);
    EXPECT_GT(clipStart, 10.0f);
    EXPECT_EQ(adam->adamRenderer->material()->GetFloat("_EnableClip"), 1.0f);
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(ClipY(), 2.0f) << "cut away down to the legs by 1.0 s";
    EXPECT_NEAR(cover->itemTransform->localPosition().y, cover->idleY, 1e-3) << "dropped to idleY";

    // The worn box lifts and sways while Adam walks, and settles when he stops.
    adam->PerformMove({1, 0});
    StepSeconds(0.25);
    EXPECT_NEAR(cover->itemTransform->localPosition().y, cover->hoverY, 1e-3);
    EXPECT_TRUE(cover->idleSwingControl->enabled());
    // A move of zero is how the cover learns that Adam stopped. The 0.25 s after it is enough for
    // the box to sink back from hoverY to idleY.
    adam->PerformMove({0, 0});
    StepSeconds(0.25);
    EXPECT_NEAR(cover->itemTransform->localPosition().y, cover->idleY, 1e-3);
    EXPECT_FALSE(cover->idleSwingControl->enabled());

    // The breakout: the box back in its place, unturned and shown, its puff played by the return
    // to DefaultWalk and once more by the breakout, in the same frame (a listener after the box's
    // stops the first play; the second leaves it playing).
    box->boxPoof->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    // Set by the listener below when it finds the puff playing at the return to walking. Since the
    // listener then clears the puff, finding it playing after the breakout proves a second play.
    bool playedOnReturn = false;
    model->AdamState.Subscribe(*adam, [&](EAdamState s) {
        if (s != EAdamState::DefaultWalk || !box->boxPoof->isPlaying()) return;
        playedOnReturn = true;
        box->boxPoof->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    });
    // Everything below is read without a step in between, so the breakout must do all of it within
    // this call.
    adam->PerformInteraction();
    EXPECT_EQ(model->AdamState.Value(), EAdamState::DefaultWalk);
    EXPECT_TRUE(playedOnReturn);
    EXPECT_TRUE(box->boxPoof->isPlaying()) << "the breakout's own puff";
    EXPECT_TRUE(box->boxTransform->gameObject().activeSelf());
    EXPECT_NEAR((box->boxTransform->localPosition() - home).magnitude(), 0.0f, 1e-4);
    EXPECT_NEAR(box->boxTransform->localEulerAngles().z, 0.0f, 1e-3);
    EXPECT_FALSE(cover->itemTransform->gameObject().activeSelf()) << "the worn box vanished";
    EXPECT_TRUE(cover->resetPoof->isPlaying()) << "with a puff where it was";
    EXPECT_EQ(adam->adamRenderer->material()->GetFloat("_EnableClip"), 0.0f) << "the figure shows whole again";
    // Breaking out by choice earns nothing; the achievement belongs to being caught in disguise.
    EXPECT_FALSE(Logged("Achievement: L026_A0"));
}

TEST_F(L026ScenarioTest, AReturnToWalkingDuringTheFlightStopsItAndTheBoxStaysInTheHall) {
    Load();
    ToInteraction();
    // Counted from before the first flight, so the later check for exactly one drop also covers
    // the flight that was cut off.
    const int drops = Count<Event::NotifyDropCoverItemArgs>();
    const engine::Vector3 home = box->boxTransform->localPosition();
    Send(Command::InteractHallItemCommand(EHallItemType::Box));
    // 0.25 s is halfway through the 0.5 s flight, so the catch meets a box that is still moving.
    StepSeconds(0.25);
    EXPECT_TRUE(box->IsFlying());
    Send(Command::ResetAdamCommand(true, true));  // caught 0.25 s after putting it on
    EXPECT_EQ(model->AdamState.Value(), EAdamState::DefaultWalk);
    EXPECT_FALSE(box->IsFlying());
    // Far beyond the moment the flight would have ended, so a drop that was left scheduled would
    // have been counted by now.
    StepSeconds(1.0);
    EXPECT_EQ(Heard(drops), 0) << "no drop onto an Adam who is no longer disguised";
    EXPECT_TRUE(box->boxTransform->gameObject().activeSelf());
    EXPECT_NEAR((box->boxTransform->localPosition() - home).magnitude(), 0.0f, 1e-4);
    EXPECT_EQ(adam->adamRenderer->material()->GetFloat("_EnableClip"), 0.0f);
    // Together with the second above, 2.3 s have passed since the catch, just after the lockout
    // shows Adam again at 2.2 s. Walking him any earlier would test the lockout and not his body.
    StepSeconds(1.3);
    EXPECT_TRUE(WalksRight()) << "after the lockout Adam walks: his body is not left frozen";

    // Caught in disguise again: the achievement is this actor's once.
    Send(Command::InteractHallItemCommand(EHallItemType::Box));
    // This time the flight is allowed to finish, so Adam is caught with the box already worn.
    StepSeconds(1.2);
    EXPECT_EQ(Heard(drops), 1);
    Send(Command::ResetAdamCommand(true, true));
    StepSeconds(3.0);
    EXPECT_TRUE(adam->CoverAchievementDone());
    // He was caught in disguise twice, once during the flight and once with the box on, and the
    // log must still hold a single unlock line.
    EXPECT_EQ(LinesWith("Achievement: L026_A0 is unlocked!").size(), 1u);
    EXPECT_TRUE(Unlocked("L026_A0"));
    EXPECT_TRUE(box->boxTransform->gameObject().activeSelf()) << "back after the catch";
}

TEST_F(L026ScenarioTest, AnyChangeOfStateDuringTheFlightStopsItAndGivesAdamBackHisBody) {
    Load();
    ToInteraction();
    // One counter spans both flights of this test, so the final zero says that neither of them
    // dropped the box.
    const int drops = Count<Event::NotifyDropCoverItemArgs>();
    const engine::Vector3 home = box->boxTransform->localPosition();

    // Straight back to walking mid-flight: the box home and shown, Adam walks at once.
    Send(Command::InteractHallItemCommand(EHallItemType::Box));
    StepSeconds(0.25);
    // The state is switched directly, without a catch, so no lockout hides Adam and he must be
    // able to walk in the very next frame.
    Send(Command::SwitchAdamStateCommand(EAdamState::DefaultWalk));
    EXPECT_FALSE(box->IsFlying());
    EXPECT_TRUE(WalksRight());
    EXPECT_TRUE(box->boxTransform->gameObject().activeSelf());
    EXPECT_NEAR((box->boxTransform->localPosition() - home).magnitude(), 0.0f, 1e-4);

    // The parents' door closing mid-flight (ReadyToEnd): the flight stops short of its drop and
    // the box hides as at its end; "End" follows on the ground, its return to walking brings the
    // box back, and the end walk moves Adam.
    Send(Command::InteractHallItemCommand(EHallItemType::Box));
    StepSeconds(0.25);
    Send(Command::SwitchAdamStateCommand(EAdamState::ReadyToEnd));
    EXPECT_FALSE(box->IsFlying());
    EXPECT_FALSE(box->boxTransform->gameObject().activeSelf());
    // The box still counts as being on Adam although its flight was cut short, and it is the later
    // return to walking that puts it back in the hall.
    EXPECT_TRUE(box->onAdam);
    // His place is noted before "End" begins, so the distance checked at the bottom is covered by
    // the end walk.
    const float x = adam->transform().position().x;
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("End"); }, 2));
    StepSeconds(1.0);
    EXPECT_EQ(Heard(drops), 0) << "no drop onto Adam after he left the box";
    EXPECT_FALSE(cover->itemTransform->gameObject().activeSelf());
    EXPECT_EQ(adam->adamRenderer->material()->GetFloat("_EnableClip"), 0.0f);
    EXPECT_TRUE(box->boxTransform->gameObject().activeSelf()) << "back with the return to walking";
    EXPECT_NEAR((box->boxTransform->localPosition() - home).magnitude(), 0.0f, 1e-4);
    EXPECT_GT(adam->transform().position().x - x, 1.0f) << "the end walk moves him";
}

TEST_F(L026ScenarioTest, AMissingSceneReferenceIsAnErrorNamingItAndSkipsOnlyThatStep) {
    Load();
    ToInteraction();
    // The reference is cleared after the level has reached play, so the spot is the first step
    // here to miss it.
    flow->vCamSpot = nullptr;
    const int resets = Count<Event::NotifyResetAdamArgs>();
    Send(Command::ResetAdamCommand(true, true));
    EXPECT_EQ(Heard(resets), 1);
    EXPECT_TRUE(Logged("Spot lockout started!")) << "the rest of the spot goes on";
    // Must stop the test when the list is empty, because back() on an empty vector is undefined.
    ASSERT_FALSE(Errors().empty());
    EXPECT_NE(Errors().back().find("vCamSpot is not set"), std::string::npos) << Errors().back();
    // 2.5 s outlasts the whole lockout, so Adam is visible and free again before the next part
    // begins.
    StepSeconds(2.5);
    EXPECT_TRUE(Logged("Spot lockout ended!"));

    // Adam's figure without a material: the cut-away is skipped with an error, the worn box still
    // drops and Adam walks under it at once.
    const size_t errorsBefore = Errors().size();
    // The material goes missing before the box is put on, so the cut-away that starts with the
    // drop finds nothing to change.
    adam->adamRenderer->SetMaterial(nullptr);
    Send(Command::InteractHallItemCommand(EHallItemType::Box));
    StepSeconds(0.6);
    EXPECT_TRUE(cover->itemTransform->gameObject().activeSelf());
    // Guards the index below: errorsBefore is the position of the first error added since the
    // material was removed. With three errors before, the new one is at index 3.
    ASSERT_GT(Errors().size(), errorsBefore);
    EXPECT_NE(Errors()[errorsBefore].find("adamRenderer has no material"), std::string::npos) << Errors()[errorsBefore];
    EXPECT_TRUE(WalksRight());
    EXPECT_EQ(model->AdamState.Value(), EAdamState::WearingBox);
}

// ---- Adam's skeleton

TEST_F(L026ScenarioTest, GroundIsCountedTheJumpCompletesALandingAndTheWalkFollowsTheSpeed) {
    Load();
    ToInteraction();
    StepSeconds(0.5);
    ASSERT_TRUE(spine->IsGrounded());
    // The count Adam has from standing still is the baseline, as he may touch more than one floor
    // collider.
    const int contacts = spine->GroundContacts();
    EXPECT_GE(contacts, 1);
    // Standing across two floors and leaving one of them is still standing.
    spine->OnGroundEnter();
    // One entry and one exit cancel out. A plain on/off flag would report him in the air here,
    // although he still stands on the other floor.
    spine->OnGroundExit();
    EXPECT_TRUE(spine->IsGrounded());
    EXPECT_EQ(spine->GroundContacts(), contacts);

    // A jump pressed while the landing's tweens run completes them first (rest, all hidden),
    // then shows the jump pose.
    auto* first = spine->ikOverrides[0].get();
    auto* second = spine->ikOverrides[1].get();
    // With true the pose is set at once, so its position can be checked without stepping; with
    // false, further down, it is reached over time and checked after 0.3 s.
    spine->PlayJumpAnim(true);
    EXPECT_TRUE(first->gameObject().activeSelf());
    EXPECT_NEAR(first->localPosition().y, spine->jumpIkPositions[0]->localPosition().y, 1e-4);
    spine->OnGroundEnter();  // a landing: back to rest over resetTime
    // One frame puts the landing's tweens in the middle of their run. If the next jump did not
    // finish them first, their end could still hide the hands or pull them back to rest.
    e.step(1);
    spine->PlayJumpAnim(false);
    EXPECT_TRUE(first->gameObject().activeSelf());
    EXPECT_TRUE(second->gameObject().activeSelf());
    // Long enough for the move into the pose, and for anything left over from the landing to show
    // itself by disturbing it.
    StepSeconds(0.3);
    EXPECT_NEAR(first->localPosition().x, spine->jumpIkPositions[0]->localPosition().x, 1e-3);
    EXPECT_NEAR(first->localPosition().y, spine->jumpIkPositions[0]->localPosition().y, 1e-3);
    EXPECT_NEAR(second->localPosition().y, spine->jumpIkPositions[1]->localPosition().y, 1e-3);
    spine->ResetJumpAnim(true);
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_NEAR(first->localPosition().y, spine->baseIkPositions[0]->localPosition().y, 1e-4);

    // The walk clip from a horizontal speed of 0.1, the idle one below.
    spine->OnMoveSpinePlatformUpdate({0.1f, 0}, false);
    EXPECT_EQ(Clip(), "Walk");
    // The vertical speed of 3.0 must not count: a falling or jumping Adam with hardly any sideways
    // speed shows the idle clip.
    spine->OnMoveSpinePlatformUpdate({0.05f, 3.0f}, true);
    EXPECT_EQ(Clip(), "Idle");
    spine->ChangeControlMode(EAnimationControlMode::Manual);
    spine->OnMoveSpinePlatformUpdate({2.0f, 0}, false);
    EXPECT_EQ(Clip(), "Idle") << "Manual leaves the clip alone";
}

// ---- doors and phone

TEST_F(L026ScenarioTest, ADoorOpensForItsOwnRequestsDropsOthersMeanwhileAndClosesToScaleOne) {
    Load();
    // The search promises no order, so the two doors are told apart by their type and not by their
    // index.
    std::vector<DoorController*> doors = engine::FindObjectsOfType<DoorController>();
    ASSERT_EQ(doors.size(), 2u);
    DoorController* hall = doors[0]->doorType == EDoor::HallDoor ? doors[0] : doors[1];
    DoorController* front = hall == doors[0] ? doors[1] : doors[0];
    hall->doorTransform->SetLocalScale({0.8f, 1, 1});  // a door whose scene scale is not 1
    Send(Command::OpenDoorCommand(EDoor::HallDoor));
    EXPECT_TRUE(hall->inTween);
    EXPECT_FALSE(front->inTween) << "only doors of that type";
    // Timeline from the first request: open by 0.3 s, held for 2 s, closed by about 2.6 s. The
    // checks fall at 0.35, 2.25 and 2.65 s, and the second request at 1.35 s, while the door is
    // held open.
    StepSeconds(0.35);
    EXPECT_NEAR(hall->doorTransform->localScale().x, 0.5f, 1e-3) << "open in 0.3 s";
    StepSeconds(1.0);
    Send(Command::OpenDoorCommand(EDoor::HallDoor));  // dropped: the door is busy
    StepSeconds(0.9);
    EXPECT_NEAR(hall->doorTransform->localScale().x, 0.5f, 1e-3) << "held 2 s";
    StepSeconds(0.4);
    EXPECT_NEAR(hall->doorTransform->localScale().x, 1.0f, 1e-3) << "closed to 1, not to the scene's 0.8";
    EXPECT_FALSE(hall->inTween);
    // At 4.65 s a request that had been kept would have reopened the door at about 2.6 s and would
    // still be holding it at 0.5, so a scale of 1 proves that it was dropped.
    StepSeconds(2.0);
    EXPECT_NEAR(hall->doorTransform->localScale().x, 1.0f, 1e-3) << "the busy request was not kept";
}

TEST_F(L026ScenarioTest, ThePhoneStaysStillUntilIntroduction) {
    // Load is not used here, because the running flow would start the phone; the controller is
    // therefore looked up by hand.
    LoadSceneWithoutFlow("L026");
    e.step(2);
    auto* still = engine::FindObjectOfType<PhoneController>();
    ASSERT_TRUE(still);
    EXPECT_FALSE(still->introAnimation->enabled()) << "disabled at its start though the scene saved it enabled";
}

// ---- what the player sees and reaches

// Held left or right for 10 s, Adam stops at the house's wall at that end of the hall and stays
// on its floor, in the frame.
TEST_F(L026ScenarioTest, HeldEitherWayAdamStopsAtTheHallsEndOnItsFloor) {
    // Each direction gets a freshly loaded level, so the second run does not start at the wall
    // where the first one ended.
    for (const engine::Key key : {engine::Key::A, engine::Key::D}) {
        SCOPED_TRACE(key == engine::Key::A ? "left" : "right");
        Load();
        ToInteraction();
        // Out of the parents' way: their sight would catch him on the way right.
        parents->spotTime = 1e6f;
        engine::InputSystem::Current().QueueKey(key, true);
        // Starts above any real height, so the first sample replaces it.
        float lowest = 1e9f;
        // 100 steps of 0.1 s make the 10 s. The height is sampled after each of them, so a dip
        // below the floor counts even if Adam is back up at the end.
        for (int i = 0; i < 100; ++i) {
            StepSeconds(0.1);
            lowest = std::min(lowest, adam->transform().position().y);
        }
        engine::InputSystem::Current().QueueKey(key, false);
        StepSeconds(0.5);
        const float x = adam->transform().position().x;
        EXPECT_GT(x, -Scenes::L026::kHallHalfLength);
        EXPECT_LT(x, Scenes::L026::kHallHalfLength);
        EXPECT_GT(lowest, -0.5f) << "Adam fell off the floor";
        EXPECT_TRUE(spine->StandsOnGround());
    }
}

// Once the parents sleep the level ends on Adam's first frame on the floor, also when the sensor's
// count of ground contacts has lost his footing (an exit it heard without the entry after it).
TEST_F(L026ScenarioTest, TheEndComesWhileAdamStandsOnTheFloorEvenWithItsContactCountLost) {
    Load();
    ToInteraction();
    StepSeconds(0.5);
    ASSERT_TRUE(spine->IsGrounded());
    while (spine->GroundContacts() > 0) spine->OnGroundExit();
    // Confirms that the count is really empty, so that the "End" below cannot come from it.
    ASSERT_FALSE(spine->IsGrounded());
    // StandsOnGround looks at what the sensor overlaps now and not at the count of entries and
    // exits, so it still holds when the two disagree.
    EXPECT_TRUE(spine->StandsOnGround()) << "the sensor still overlaps the floor";
    Send(Command::SwitchAdamStateCommand(EAdamState::ReadyToEnd));
    StepSeconds(0.2);
    EXPECT_EQ(LinesWith("enter End").size(), 1u);
}

// Dad at rest stands inside the parents' lit room, and their closed door, once they sleep, hides
// the whole room with him in it.
TEST_F(L026ScenarioTest, DadRestsInsideTheLitRoomAndTheClosedDoorCoversHim) {
    Load();
    ToInteraction();
    auto* dad = &Find<DadController>();
    auto* light = engine::GameObject::Find("l026_bedroom_lamplight_amber");
    ASSERT_TRUE(light);
    const auto room = light->GetComponent<engine::Renderer>()->bounds();
    // The limits start the wrong way round, so if no renderer is measured left stays greater than
    // right and the assertion after the loop fails.
    float left = 1e9f, right = -1e9f;
    for (auto* r : dad->gameObject().GetComponentsInChildren<engine::Renderer>(false)) {
        // The sparkles are left out of the measured width; the edges are meant to be those of
        // Dad's figure.
        if (r->gameObject().name() == "DadFixSparkles") continue;
        left = std::min(left, r->bounds().min().x);
        right = std::max(right, r->bounds().max().x);
    }
    ASSERT_LT(left, right) << "Dad draws nothing";
    EXPECT_GE(left, room.min().x) << "Dad stands over the room's left edge";
    EXPECT_LE(right, room.max().x) << "Dad stands over the room's right edge";
    auto* doorway = engine::GameObject::Find("BedroomDoor");
    ASSERT_TRUE(doorway);
    auto* door = doorway->transform().Find("ClosedDoor");
    ASSERT_TRUE(door) << "the closed door (hidden while the door is open)";
    const auto* doorPicture = door->gameObject().GetComponent<engine::Renderer>();
    // The door has to reach at least as far as Dad on both sides, and be sorted above him, or a
    // part of him would show once it closes.
    EXPECT_LE(doorPicture->bounds().min().x, left);
    EXPECT_GE(doorPicture->bounds().max().x, right);
    EXPECT_GT(doorPicture->sortingOrder(), dad->bedroomSortingOrder) << "the closed door is drawn over Dad at rest";
}

// The goal title reads at night: its ink against what lies behind it has a contrast of 3 or more,
// over the dark phone close-up, on the house's wall and in the closing view.
TEST_F(L026ScenarioTest, TheTitleReadsOnTheNightHouse) {
    // Set before the level loads, so the scene is framed for this picture size from its first
    // frame.
    engine::Screen::SetResolution(1280, 720, false);
    Load();
    auto* title = engine::GameObject::Find("LevelTitleText")->GetComponent<engine::WorldText>();
    ASSERT_TRUE(title);
    // A frame is rendered first, because the contrast is measured on the picture and has to show
    // the current moment and camera.
    auto check = [&](const char* moment) {
        engine::FrameRender::Render();
        auto* camera = engine::Camera::main();
        ASSERT_TRUE(camera);
        // What is behind the title: the picture just below its letters, at three places along it.
        for (const float f : {0.1f, 0.5f, 0.9f}) {
            // The fraction runs along the title, so 0.1, 0.5 and 0.9 stand near its start, at its
            // middle and near its end. Each place must pass by itself; a bright spot behind one
            // end is not averaged away.
            EXPECT_GE(testing_support::InkContrastBelow(*title, *camera, f), 3.0f) << moment << " at " << f << " of the title";
        }
    };
    // 2.5 s is still before the split, which starts after 3.4 s, so the phone close-up fills the
    // view.
    StepSeconds(2.5);
    ASSERT_TRUE(flow->IsInState("Introduction"));
    check("Introduction");
    ToInteraction();
    StepSeconds(1.0);
    check("Interaction");
    Send(Command::SwitchAdamStateCommand(EAdamState::ReadyToEnd));
    // "End" lasts 4 s before "Exit", so 2 s in the closing view is up and the level has not been
    // left yet.
    StepSeconds(2.0);
    ASSERT_TRUE(flow->IsInState("End"));
    check("End");
}

}  // namespace
