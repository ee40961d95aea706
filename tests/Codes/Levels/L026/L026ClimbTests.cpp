// Level "L026", its second half: the climb's control law stepped on fixed values, the hooking,
// the effects' thresholds, breaking out of the pot and the two ways a shatter goes, the question
// cube and its items, the hall pot's states, Dad's visit, the shards and the fade to black.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Codes/Levels/L026/Container/SneakOutContainer.h"
#include "Codes/Levels/L026/Container/ViewController/AdamInPotViewController.h"
#include "Codes/Levels/L026/Container/ViewController/PotControllers.h"
#include "Codes/Levels/L026/Container/ViewController/QuestionCubeControllers.h"
#include "Codes/Levels/L026/Gameplay/Locators/SneakOutLocators.h"
#include "Codes/Levels/L026/L026LevelFlow.h"
#include "Codes/Levels/L026/SneakOutMainActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "scenes/L026/L026Scene.h"

namespace {

using namespace Codes::Levels::L026;
using namespace Codes::Levels::L026::Container;
using namespace Codes::Levels::L026::Container::ViewController;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using engine::Vector2;

// ---- the control law, one step a case

struct LawCase {
    const char* what;
    ClimbStepIn in;
    bool centrifugal;
    // The rows fill this struct by position, so the order of these fields is part of the table.
    // Swapping two of the vectors would still compile and would change what the rows expect.
    Vector2 hammerForce, potForce, hammerVel, potVel;
    bool impaled, anchored;
    // Three values tell the outcomes apart: 0.5 is the initial drag put back, 7 is the incoming
    // drag left alone, and 10 is the strong drag of a hanging pot.
    float potDrag;
};

// Builds a step's input with the pot at rest at the origin, so the head's position is also the
// pot-to-head vector and its length is the reach. With head (3.5, 0) the reach is 3.5, which is
// 0.5 past the outer limit of 3.
ClimbStepIn At(Vector2 head, Vector2 input, int contacts = 0, Vector2 headVel = {0, 0}) {
    ClimbStepIn in;
    in.hammerPos = head;
    in.hammerVel = headVel;
    in.potPos = {0, 0};
    in.potVel = {0, 0};
    in.forceDir = input;
    in.hammerContacts = contacts;
    // The initial and the current drag differ on purpose. With equal values a case could not show
    // whether the law restored the drag or left it untouched.
    in.initialPotDrag = 0.5f;
    in.potDrag = 7.0f;
    return in;
}
// Takes the input by value and returns the changed copy, so the helpers nest inside a table row,
// as in Hooked(At(...), point).
ClimbStepIn Hooked(ClimbStepIn in, Vector2 point) {
    in.impaled = true;
    in.impalePoint = point;
    return in;
}
// Gives the pot a velocity, which At leaves at zero. The centrifugal row needs one to have
// something to damp.
ClimbStepIn PotMoving(ClimbStepIn in, Vector2 v) {
    in.potVel = v;
    return in;
}

// Runs the control law without a scene, so a failure here points at the arithmetic and not at
// physics or level state.
class L026ClimbLaw : public ::testing::TestWithParam<LawCase> {};

// Worked row: head at (3.5, 0), input (1, 1). The outward half of the input is dropped, leaving
// (0, 1) times force 100, and the 0.5 of excess reach times pull 10 adds -5 in x, so the head gets
// (-5, 100). When anchored, the pot gets the input reversed at 0.2 of the force: input (0, 1)
// gives (0, -20).
TEST_P(L026ClimbLaw, OneStepGivesTheseForcesVelocitiesAndDrag) {
    const LawCase& c = GetParam();
    ClimbTuning tuning;  // reach 1 to 3, forces 100, torque 0.2, pull 10, drag 10
    // The one setting that varies between rows. The numbers in the table rest on the other
    // defaults, so changing a default in ClimbTuning means recomputing the rows.
    tuning.useCentrifugalDampening = c.centrifugal;
    const ClimbStepOut out = ClimbLaw(tuning, c.in);
    // Forces and velocities are compared per component within 0.001, which absorbs float rounding.
    // The velocityThreshold rows differ by only 0.0001 in speed, so there the anchored flag and
    // the pot force tell them apart, not this check.
    auto near = [](Vector2 a, Vector2 b) { return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f; };
    EXPECT_TRUE(near(out.hammerForce, c.hammerForce)) << c.what << ": head force " << out.hammerForce.x << ", " << out.hammerForce.y;
    EXPECT_TRUE(near(out.potForce, c.potForce)) << c.what << ": pot force " << out.potForce.x << ", " << out.potForce.y;
    EXPECT_TRUE(near(out.hammerVel, c.hammerVel)) << c.what << ": head velocity";
    EXPECT_TRUE(near(out.potVel, c.potVel)) << c.what << ": pot velocity " << out.potVel.x << ", " << out.potVel.y;
    // The hooked rows meet at detachForce: a speed of 1.0 away from the hook stays hooked and the
    // head's velocity becomes zero, while 1.01 frees it and the velocity is kept.
    EXPECT_EQ(out.impaled, c.impaled) << c.what;
    EXPECT_EQ(out.anchored, c.anchored) << c.what;
    EXPECT_FLOAT_EQ(out.potDrag, c.potDrag) << c.what;
}

// The head right of the pot: n = (1, 0), t = (0, -1).
INSTANTIATE_TEST_SUITE_P(
    Steps, L026ClimbLaw,
    ::testing::Values(
        LawCase{"pushing past the outer reach: only the tangential part, and the pull back",
                At({3.5f, 0}, {1, 1}), false, {-5, 100}, {0, 0}, {0, 0}, {0, 0}, false, false, 0.5f},
        LawCase{"exactly at the outer reach is not pushing past, but the pulls run (anchored)",
                At({3, 0}, {1, 0}, 1), false, {100, 0}, {-20, 0}, {0, 0}, {0, 0}, false, true, 0.5f},
        LawCase{"pushing inside the inner reach: only the tangential part",
                At({0.5f, 0}, {-1, 1}), false, {0, 100}, {0, 0}, {0, 0}, {0, 0}, false, false, 0.5f},
        LawCase{"resting exactly at velocityThreshold with a contact pushes the pot against the input",
                At({2, 0}, {0, 1}, 1, {0.001f, 0}), false, {0, 100}, {0, -20}, {0.001f, 0}, {0, 0}, false, true, 0.5f},
        LawCase{"just above velocityThreshold the pot gets nothing",
                At({2, 0}, {0, 1}, 1, {0.0011f, 0}), false, {0, 100}, {0, 0}, {0.0011f, 0}, {0, 0}, false, false, 0.5f},
        LawCase{"a resting head with no surface contact is not anchored",
                At({2, 0}, {0, 1}, 0), false, {0, 100}, {0, 0}, {0, 0}, {0, 0}, false, false, 0.5f},
        LawCase{"hooked: a pull away at detachForce stays hooked and is stopped",
                Hooked(At({2, 0}, {0, 1}, 0, {0, 1.0f}), {2, -0.5f}), false, {0, 100}, {0, -20}, {0, 0}, {0, 0}, true, true, 0.5f},
        LawCase{"hooked: a pull away above detachForce tears free (then not anchored)",
                Hooked(At({2, 0}, {0, 1}, 0, {0, 1.01f}), {2, -0.5f}), false, {0, 100}, {0, 0}, {0, 1.01f}, {0, 0}, false, false, 0.5f},
        LawCase{"no input beyond the outer reach, anchored: the pot hangs on strong drag",
                At({3.5f, 0}, {0, 0}, 1), false, {-5, 0}, {5, 0}, {0, 0}, {0, 0}, false, true, 10.0f},
        LawCase{"beyond the outer reach, not anchored: only the head is pulled back",
                At({3.5f, 0}, {0, 0}, 0, {0, 2}), false, {-5, 0}, {0, 0}, {0, 2}, {0, 0}, false, false, 0.5f},
        LawCase{"centrifugal damping: the radial part of the pot's velocity is damped, the drag kept",
                PotMoving(At({3.5f, 0}, {0, 0}, 1), {1, 2}), true, {-5, 0}, {5, 0}, {0, 0}, {0.9f, 2}, false, true, 7.0f},
        LawCase{"without centrifugal damping the drag is the first drag again inside the reach",
                At({2, 0}, {0, 0}, 0), false, {0, 0}, {0, 0}, {0, 0}, {0, 0}, false, false, 0.5f}));

TEST(L026ClimbLawAim, TheHeadTurnsAwayFromThePot) {
    // The angle is in degrees, counterclockwise from the positive x axis, and follows the line
    // from pot to head: (0, 2) gives 90 and (-2, 0) gives 180.
    ClimbTuning tuning;
    EXPECT_NEAR(ClimbLaw(tuning, At({0, 2}, {0, 0})).hammerRotation, 90.0f, 1e-3);
    EXPECT_NEAR(ClimbLaw(tuning, At({-2, 0}, {0, 0})).hammerRotation, 180.0f, 1e-3);
    // Head and pot at the same point leave no direction to normalise. The input is then not split
    // into radial and tangential parts, so (1, 0) gives the full 100 in x.
    const ClimbStepOut same = ClimbLaw(tuning, At({0, 0}, {1, 0}));
    EXPECT_FLOAT_EQ(same.hammerForce.x, 100.0f) << "no reach direction at |d| 0: the input acts whole";
}

// ---- the scene

class L026ClimbTest : public Tests::Levels::LevelScenarioFixture {
protected:
    // Has to run first in a test, since the pointers below are null until then. A failed ASSERT in
    // here returns from this helper only, not from the test that called it.
    void Load() {
        LoadLevel("L026");
        flow = &Find<L026LevelFlow>();
        adam = &Find<SneakOutMainActorController>();
        // This lookup passes true, unlike the Find calls around it: the rig's object is inactive
        // as long as Adam is out of the pot.
        climb = engine::FindObjectOfType<AdamInPotViewController>(true);
        cube = &Find<QuestionCubeController>();
        pot = &Find<PotController>();
        dad = &Find<DadController>();
        shatter = &Find<ShatterController>();
        fade = &Find<FadeToBlackController>();
        ASSERT_TRUE(climb);
        model = SneakOutContainer::LiveModel();
        ASSERT_TRUE(model);
    }
    // The level starts with an intro, so tests that depend on the playable state wait here first.
    // The limit of 12 turns a stuck intro into a failure instead of an endless loop.
    void ToInteraction() { ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 12)); }
    template <class C>
    void Send(C&& command) {
        // Inside the function the named parameter is an lvalue even if the caller passed a
        // temporary, so tests can write the command in place.
        SneakOutContainer::Container()->SendCommand(command);
    }
    // Every event of type T heard from now on, as the order of arrival among all watched ones.
    template <class T>
    void Watch(const char* label) {
        // The handler keeps the label's pointer, not a copy of the text, so the label must outlive
        // the registration. The string literals used here do.
        SneakOutContainer::Container()->RegisterEvent(SimpleEvent<T>::Create([this, label](Sender, const T&) { heard.push_back(label); }));
    }
    // Records state changes in the same list as Watch, so the order of events and state changes
    // can be compared with each other.
    void WatchStates() {
        model->AdamState.Subscribe(*adam, [this](EAdamState s) { heard.push_back(std::string("adam:") + EngineEnumName(s)); });
        model->PotState.Subscribe(*adam, [this](EPotState s) { heard.push_back(std::string("pot:") + EngineEnumName(s)); });
        // Drops whatever was recorded up to here, including values reported while subscribing.
        // Handlers registered earlier by Watch stay in place, so calling Watch first is fine.
        heard.clear();
    }
    int Count(const std::string& label) const {
        int n = 0;
        for (const auto& h : heard) n += h == label ? 1 : 0;
        return n;
    }
    // Takes the short way into the climb, without a hammer landing or a touch. The pot gets its
    // hammer before Adam goes in, the same order as in play, where touching a pot with a hammer
    // puts him in it.
    void IntoPot() {
        Send(Command::SwitchPotStateCommand(EPotState::HasHammer));
        Send(Command::SwitchAdamStateCommand(EAdamState::InPot));
    }
    // Time passes after the last press too. Press(4, 0.3) therefore returns 0.3 s after the fourth
    // press, which the timing sums in the tests have to count.
    void Press(int times, double gap) {
        for (int i = 0; i < times; ++i) {
            Send(Command::BreakoutCommand());
            StepSeconds(gap);
        }
    }
    // Searches the scene anew at each call, so a shell that has vanished is not found in a later
    // result. Tests step a little after a spawn or a poof before they look.
    std::vector<ShellController*> Shells() const { return engine::FindObjectsOfType<ShellController>(); }

    // Borrowed pointers into the loaded scene; the fixture does not own or delete them.
    L026LevelFlow* flow = nullptr;
    SneakOutMainActorController* adam = nullptr;
    AdamInPotViewController* climb = nullptr;
    QuestionCubeController* cube = nullptr;
    PotController* pot = nullptr;
    DadController* dad = nullptr;
    ShatterController* shatter = nullptr;
    FadeToBlackController* fade = nullptr;
    Model::SneakOutModel* model = nullptr;
    // One shared log in order of arrival: labels from Watch, and "adam:" or "pot:" plus the state
    // name from WatchStates.
    std::vector<std::string> heard;
};

// ---- the rig, hooking and the effects

TEST_F(L026ClimbTest, TheRigShowsOnlyInThePotAndForgetsItsClimbWhenItHides) {
    Load();
    ToInteraction();
    EXPECT_FALSE(climb->gameObject().activeSelf()) << "hidden from the start (Adam walks)";
    IntoPot();
    EXPECT_TRUE(climb->gameObject().activeSelf());
    // This flag marks the unlock as done. It has to survive the hiding of the rig, unlike the
    // climb's state, or the second entry below would unlock again.
    EXPECT_TRUE(climb->inPotAchievementDone);
    StepSeconds(0.3);
    // A climb under way: a held direction, a hook and a surface contact, the bodies moved.
    climb->forceDir = {-1, 0};
    climb->impaled = true;
    // Two contacts and not one, so that a reset to zero cannot be mistaken for a single contact
    // ending.
    climb->hammerContacts = 2;
    climb->potRigidbody->transform().SetLocalPosition({0.8f, 0.4f, 0});
    // Hides the rig in the middle of the climb. With the rig hidden, exit contacts cannot be
    // relied on to clear the hook and the count, so the checks below expect them cleared at once,
    // with no step in between.
    Send(Command::SwitchAdamStateCommand(EAdamState::RunningBack));
    EXPECT_FALSE(climb->gameObject().activeSelf());
    EXPECT_EQ(climb->forceDir, Vector2(0, 0)) << "a held direction would push the hammer on the next climb";
    EXPECT_FALSE(climb->impaled);
    EXPECT_EQ(climb->hammerContacts, 0);
    // Without this the next climb would begin at the offset of (0.8, 0.4) where the last one
    // stopped.
    EXPECT_EQ(climb->potRigidbody->transform().localPosition(), climb->initialPotLocalPosition);
    EXPECT_EQ(climb->hammerRigidBody->velocity(), Vector2(0, 0));
    IntoPot();
    StepSeconds(0.1);
    EXPECT_EQ(LinesWith("L026_A1").size(), 1u) << "a second climb into the pot unlocks nothing again";
}

// The climb's close views follow the pot over the course: at its start it stands in the middle
// stretch only, so the rig shown there shows the second view; hidden again, the pot leaves it.
TEST_F(L026ClimbTest, ThePotAtItsStartShowsTheMiddleClimbView) {
    Load();
    ToInteraction();
    ASSERT_TRUE(flow->vCamGoi1 && flow->vCamGoi2 && flow->vCamGoi3);
    EXPECT_FALSE(flow->vCamGoi2->activeSelf());
    IntoPot();
    // The view areas react to the pot's position, so time must pass after the rig appears before
    // the views are read.
    StepSeconds(0.2);
    EXPECT_FALSE(flow->vCamGoi1->activeSelf());
    EXPECT_TRUE(flow->vCamGoi2->activeSelf()) << "the pot starts over the course's middle stretch";
    EXPECT_FALSE(flow->vCamGoi3->activeSelf());
    // Hiding the rig has to count as leaving the area. Otherwise the second climb view would stay
    // on while Adam walks.
    Send(Command::SwitchAdamStateCommand(EAdamState::DefaultWalk));
    StepSeconds(0.2);
    EXPECT_FALSE(flow->vCamGoi2->activeSelf()) << "the hidden rig's pot has left the area";
}

TEST_F(L026ClimbTest, ASpikeHooksAtTheSurfacesClosestPoint) {
    Load();
    auto* floor = engine::GameObject::Find("FloorWest");
    ASSERT_TRUE(floor);
    auto* surface = floor->GetComponent<engine::BoxCollider2D>();
    // The spike hangs 0.4 above the floor's top at y = 0, so the closest point is straight below
    // it: (-10, 0).
    climb->spikeCollider1->transform().SetPosition({-10.0f, 0.4f, 0});
    // Called directly, so no physics step can move the spike between placing it and reading the
    // hook point.
    climb->Hook(*climb->spikeCollider1, *surface);
    EXPECT_TRUE(climb->impaled);
    EXPECT_NEAR(climb->impalePoint.x, -10.0f, 1e-3);
    EXPECT_NEAR(climb->impalePoint.y, 0.0f, 1e-3) << "the floor's top below the spike";
}

// The contacts reach the rig as the engine reports them: through each spike's trigger relay.
// With both spikes in the floor, either one leaving it unhooks the head; leaving a collider that
// is not a climbing surface changes nothing.
TEST_F(L026ClimbTest, EitherSpikesExitFromASurfaceUnhooks) {
    Load();
    ToInteraction();
    IntoPot();
    auto* floor = engine::GameObject::Find("FloorWest");
    auto* zone = engine::GameObject::Find("ClimbEligibleZone");
    ASSERT_TRUE(floor && zone);
    auto* surface = floor->GetComponent<engine::BoxCollider2D>();
    auto* notSurface = zone->GetComponent<engine::Collider2D>();
    ASSERT_TRUE(surface && notSurface);
    engine::Collider2D* spikes[] = {climb->spikeCollider1.get(), climb->spikeCollider2.get()};
    // Fetches the trigger component on the spike's own object. Firing its enter and exit by hand
    // follows the same path as a real contact, but with the order under the test's control.
    const auto relay = [](engine::Collider2D* spike) { return spike->gameObject().GetComponent<engine::ObservableTrigger2D>(); };
    ASSERT_TRUE(relay(spikes[0]) && relay(spikes[1]));
    for (int leaving = 0; leaving < 2; ++leaving) {
        SCOPED_TRACE(leaving == 0 ? "spike 1 leaves" : "spike 2 leaves");
        // The first round ends unhooked anyway; setting it here keeps the second round independent
        // of a failure in the first.
        climb->impaled = false;
        relay(spikes[0])->OnTriggerEnter2D(*surface);
        relay(spikes[1])->OnTriggerEnter2D(*surface);
        ASSERT_TRUE(climb->impaled) << "a spike entering the floor hooks";
        // The exit from the zone comes before the exit from the floor, while the head is still
        // hooked. After the real exit this check could no longer show anything.
        relay(spikes[leaving])->OnTriggerExit2D(*notSurface);
        EXPECT_TRUE(climb->impaled) << "leaving a zone is no unhooking";
        relay(spikes[leaving])->OnTriggerExit2D(*surface);
        EXPECT_FALSE(climb->impaled) << "unhooked while the other spike is still in the floor";
    }
}

TEST_F(L026ClimbTest, EffectThresholdsAndTheSlideLockout) {
    Load();
    // The impact speed falls into three bands: below 1 no effect, from 1 up to but not including
    // 15 the weak one, from 15 the strong one. Each limit belongs to the band above it.
    EXPECT_EQ(climb->HammerHitEffect(0.99f), nullptr);
    EXPECT_EQ(climb->HammerHitEffect(1.0f), climb->hammerImpactWeak.get());
    EXPECT_EQ(climb->HammerHitEffect(14.99f), climb->hammerImpactWeak.get());
    EXPECT_EQ(climb->HammerHitEffect(15.0f), climb->hammerImpactStrong.get());
    EXPECT_FALSE(climb->PotLands({0, -7.99f}));
    // The limit itself counts as a landing: 8 down lands, 7.99 does not.
    EXPECT_TRUE(climb->PotLands({0, -8.0f}));
    EXPECT_FALSE(climb->PotLands({8, 0})) << "only the downward speed counts";
    EXPECT_FALSE(climb->OnPotSlide({2.99f, 0}));
    // An accepted slide starts the lockout, so the checks from here on depend on the time since
    // this call.
    EXPECT_TRUE(climb->OnPotSlide({3.0f, 0}));
    StepSeconds(0.1);
    EXPECT_FALSE(climb->OnPotSlide({5.0f, 0})) << "two slides within 0.2 s make one effect";
    StepSeconds(0.15);
    // 0.25 s after the accepted slide. The refused one at 0.1 s did not restart the lockout:
    // counted from there only 0.15 s would have passed, and this slide would be refused too.
    EXPECT_TRUE(climb->OnPotSlide({5.0f, 0}));
}

// ---- breaking out and the two ways a shatter goes

TEST_F(L026ClimbTest, BreakoutPressesCountWithGapsUnderTheResetTime) {
    Load();
    ToInteraction();
    IntoPot();
    // Gaps of 0.3 s are below the 0.8 s reset time, so the four presses add up, one short of the
    // five that shatter the pot.
    Press(4, 0.3);
    EXPECT_EQ(climb->numBreakouts, 4);
    StepSeconds(0.6);  // 0.9 s since the last press
    EXPECT_EQ(climb->numBreakouts, 0) << "cleared 0.8 s after the last press";
    // If the count had survived the pause, this would be the fifth press and Adam would leave the
    // pot.
    Press(1, 0.1);
    EXPECT_EQ(climb->numBreakouts, 1);
    EXPECT_EQ(model->AdamState.Value(), EAdamState::InPot) << "the fifth press after a pause only shakes";
}

TEST_F(L026ClimbTest, AShatterWhileAwakeSendsAdamBackEmptiesThePotAndCracksIt) {
    Load();
    ToInteraction();
    IntoPot();
    Watch<Event::NotifyShatterPotArgs>("shatter");
    WatchStates();
    // Starts as true so that the false expected below can only come from the event.
    bool moveAdam = true;
    SneakOutContainer::Container()->RegisterEvent(
        SimpleEvent<Event::NotifyShatterPotArgs>::Create([&](Sender, const Event::NotifyShatterPotArgs& e) { moveAdam = e.moveAdam; }));
    Press(5, 0.3);
    // The listeners of the shatter run inside its send (the parents' startle already sends Adam
    // running back); the pot is emptied after it.
    const auto at = [&](const char* label) { return std::find(heard.begin(), heard.end(), label) - heard.begin(); };
    ASSERT_EQ(Count("shatter"), 1);
    EXPECT_EQ(Count("adam:RunningBack"), 1);
    // Asserted before the order is compared: for a missing label the position is the end of the
    // list, and the check that the shatter came first would pass without the pot ever being
    // emptied.
    ASSERT_EQ(Count("pot:Empty"), 1);
    EXPECT_LT(at("shatter"), at("pot:Empty"));
    EXPECT_FALSE(moveAdam) << "a breakout does not move Adam";
    EXPECT_EQ(climb->numBreakouts, 0);
    EXPECT_FALSE(climb->gameObject().activeSelf());
    EXPECT_EQ(pot->potRenderer->sprite(), pot->crackedSprite);
    // Set only when the pot is lost for good. Here Dad can still mend it, so the pot stays in the
    // hall with its cracked sprite.
    EXPECT_FALSE(pot->shatteredWithNoFix);
    EXPECT_FALSE(flow->IsInState("End"));
}

TEST_F(L026ClimbTest, AShatterWhileAsleepEndsTheLevelAndLeavesTheStatesAsTheyWere) {
    Load();
    ToInteraction();
    IntoPot();
    // Sent before the presses, because the shatter is what reads the flag. The same five presses
    // then end the level instead of sending Adam back.
    Send(Command::SwitchParentsAsleepCommand());
    Watch<Event::NotifyShatterPotArgs>("shatter");
    WatchStates();
    Press(5, 0.3);
    ASSERT_TRUE(StepUntil([&] { return Logged("enter End"); }, 1));
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), "shatter") << "the shatter before \"End\"";
    EXPECT_EQ(Count("adam:RunningBack"), 0);
    // The pot still counts as holding the hammer. The ending takes over, so neither Adam's flight
    // nor the emptying of the pot takes place.
    EXPECT_EQ(Count("pot:Empty"), 0);
    EXPECT_TRUE(pot->shatteredWithNoFix);
    StepSeconds(1);
    // Adam's return to walking normally shows the hall pot again, as after a breakout from wearing
    // it. The shatteredWithNoFix flag has to override that.
    EXPECT_FALSE(pot->potTransform->gameObject().activeSelf()) << "back to walking on \"End\", the pot stays gone";
    EXPECT_FALSE(dad->transform().position().x < Scenes::L026::kBedroomX) << "Dad does not come";
}

TEST_F(L026ClimbTest, AnAutoShatterUnlocksGettingOverItOnlyAfterAnEligibleZone) {
    Load();
    ToInteraction();
    IntoPot();
    // Eligibility is set by hand instead of climbing through a zone, so the three shatters test
    // only the rule: not eligible, eligible, and once more after the unlock.
    climb->eligibleForAchievement = false;
    climb->ShatterPot(true);
    EXPECT_FALSE(climb->gettingOverItAchievementDone) << "an ineligible climb";
    IntoPot();
    climb->eligibleForAchievement = true;
    climb->ShatterPot(true);
    EXPECT_TRUE(climb->gettingOverItAchievementDone);
    IntoPot();
    climb->ShatterPot(true);
    // Leaves time for the unlock to reach the log. The single line shows that the third shatter
    // did not report it again.
    StepSeconds(0.5);
    EXPECT_EQ(LinesWith("L026_A2").size(), 1u);
}

// ---- the question cube and its items

struct HitCase {
    const char* what;
    bool lockout;
    bool head;
    // Adam's vertical velocity at the moment of the hit. Only a value above zero can bump the
    // cube; 0 and -1 are the rows that must not.
    float rise;
    float dx;  // the head's x minus the cube's
    bool bumps;
    // Read only in rows that bump; the others return before it is checked.
    bool itemGoesLeft;
};
// Combines the level fixture with a parameter, so the rows can use its Load and ToInteraction
// along with GetParam.
class L026ClimbCubeTest : public L026ClimbTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(L026ClimbCubeTest, TheHeadHitRule) {
    const HitCase& c = GetParam();
    Load();
    ToInteraction();
    auto* headObject = adam->transform().Find("Head");
    ASSERT_TRUE(headObject);
    auto* head = headObject->gameObject().GetComponent<engine::Collider2D>();
    // The floor's collider serves as something that is not Adam's head.
    auto* other = engine::GameObject::Find("FloorWest")->GetComponent<engine::Collider2D>();
    engine::Vector3 at = adam->transform().position();
    at.x = cube->transform().position().x + c.dx;
    adam->transform().SetPosition(at);
    // The hit is reported by hand right after this, with no step between, so gravity cannot change
    // the speed that the rule reads.
    adam->MoverController()->rb2d->SetVelocity({0, c.rise});
    cube->spawnLockout = c.lockout;
    cube->HandleHeadHit(c.head ? head : other);
    // The lockout is on after the call if it was on before or if this hit bumped. In the row with
    // a bump under way it therefore proves only that the flag was not cleared.
    EXPECT_EQ(cube->spawnLockout, c.lockout || c.bumps) << c.what;
    if (!c.bumps) return;
    // The item comes out about halfway through the one-second bump, so at 0.55 s it exists and the
    // lockout is still on. The 0.5 s further down goes past the end.
    StepSeconds(0.55);
    const auto shells = Shells();
    // The plant is still in the pot, which rules out a hammer, so the item is a shell whatever the
    // random draw was.
    ASSERT_EQ(shells.size(), 1u) << c.what << ": the item at the top of the bump";
    EXPECT_EQ(shells[0]->movingLeft, c.itemGoesLeft) << c.what;
    EXPECT_TRUE(cube->spawnLockout) << "still bumping";
    StepSeconds(0.5);
    EXPECT_FALSE(cube->spawnLockout) << "hits count again one bump after the hit";
    EXPECT_EQ(cube->transform().localScale(), engine::Vector3(1, 1, 1));
}

INSTANTIATE_TEST_SUITE_P(Hits, L026ClimbCubeTest,
                         ::testing::Values(HitCase{"rising head from the right", false, true, 5, 0.3f, true, true},
                                           HitCase{"rising head from the left", false, true, 5, -0.3f, true, false},
                                           HitCase{"equal x counts as from the right", false, true, 5, 0, true, true},
                                           HitCase{"a falling head", false, true, -1, 0.3f, false, false},
                                           HitCase{"a head at rest", false, true, 0, 0.3f, false, false},
                                           HitCase{"not the head", false, false, 5, 0.3f, false, false},
                                           HitCase{"during a bump", true, true, 5, 0.3f, false, false}));

TEST_F(L026ClimbTest, TheHammerComesOnlyForAStrictDrawBelowTheChanceWithThePotEmptyAndNoneOut) {
    Load();
    ToInteraction();
    auto hammers = [] { return engine::FindObjectsOfType<HammerController>().size(); };
    // A draw of 0 is below any positive chance, so only the planted pot can be what stops the
    // hammer here.
    cube->SpawnItemWithDraw(false, 0.0f);
    EXPECT_EQ(hammers(), 0u) << "the plant is still in the pot";
    Send(Command::SwitchPotStateCommand(EPotState::Empty));
    // The draw equals the chance, and equal is not below, so this gives a shell as well.
    cube->SpawnItemWithDraw(false, 0.3f);
    EXPECT_EQ(hammers(), 0u) << "r < 0.3 strictly";
    cube->SpawnItemWithDraw(false, 0.29f);
    EXPECT_EQ(hammers(), 1u);
    cube->SpawnItemWithDraw(false, 0.0f);
    EXPECT_EQ(hammers(), 1u) << "no second hammer while one is out";
    // Of the four draws so far the first, second and fourth gave shells and the third the hammer,
    // which makes three. No time has passed, so none of them has vanished yet.
    EXPECT_EQ(cube->numShellsActive, 3) << "shells instead";
    EXPECT_TRUE(cube->shellAchievementDone) << "the third live shell, counting itself";
    cube->SpawnItemWithDraw(false, 0.9f);
    StepSeconds(0.5);
    EXPECT_EQ(LinesWith("L026_A3").size(), 1u) << "once";
}

TEST_F(L026ClimbTest, ShellsVanishOnceEachAndEveryWaySendsOneDestroyedCommand) {
    Load();
    ToInteraction();
    int destroyed = 0;
    SneakOutContainer::Container()->RegisterEvent(
        SimpleEvent<Event::NotifyShellDestroyedArgs>::Create([&](Sender, const Event::NotifyShellDestroyedArgs&) { ++destroyed; }));
    cube->SpawnItemWithDraw(true, 0.9f);
    // Lets the shell start before it is looked up. The same short step follows the later spawns
    // for the same reason.
    StepSeconds(0.05);
    auto* shell = Shells().at(0);
    EXPECT_FALSE(shell->movingLeft) << "thrown right, it rolls right";
    shell->Bounce();
    EXPECT_TRUE(shell->movingLeft);
    // Touching Adam's body and head in one step, and "End" in the same frame: one poof.
    shell->Poof();
    // The object is still there within this frame, so the shell itself must remember that it has
    // poofed. Otherwise the count would drop twice for one shell.
    shell->Poof();
    cube->OnEndEnter();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(cube->numShellsActive, 0);
    StepSeconds(0.05);
    EXPECT_TRUE(Shells().empty());
    // A standstill (the velocity the simulation left under minimumVelocity).
    cube->SpawnItemWithDraw(true, 0.9f);
    StepSeconds(0.05);
    // Both components are small, so the combined speed of about 0.42 is below the minimum.
    // MaintainVelocity is called right after, before a step could change it.
    Shells().at(0)->rb2d->SetVelocity({0.3f, 0.3f});
    Shells().at(0)->MaintainVelocity();
    EXPECT_EQ(destroyed, 2);
    // Adam in the pot: every shell goes, also one that starts then.
    cube->SpawnItemWithDraw(true, 0.9f);
    StepSeconds(0.05);
    IntoPot();
    // The counter runs on through the whole test: one for the poof, one for the standstill, one
    // for the pot, and the fourth for the shell that starts too late.
    EXPECT_EQ(destroyed, 3);
    cube->SpawnItemWithDraw(true, 0.9f);
    StepSeconds(0.05);
    EXPECT_EQ(destroyed, 4) << "a shell starting while Adam is in the pot";
    EXPECT_EQ(cube->numShellsActive, 0) << "the count never goes below the cube's own shells";
}

TEST_F(L026ClimbTest, EndPoofsTheItemsOutAndABumpUnderWayStillReleasesItsItem) {
    Load();
    ToInteraction();
    cube->SpawnItemWithDraw(false, 0.9f);
    cube->SpawnItemWithDraw(false, 0.9f);
    StepSeconds(0.05);
    // Starts the bump but leaves its item unborn: the item appears around 0.5 s, and the level
    // ends shortly after the 0.2 s stepped here.
    cube->Bump(false);
    StepSeconds(0.2);
    Send(Command::SwitchAdamStateCommand(EAdamState::ReadyToEnd));
    ASSERT_TRUE(StepUntil([&] { return Logged("enter End"); }, 1));
    StepSeconds(0.05);
    EXPECT_EQ(cube->numShellsActive, 0) << "both shells poofed";
    StepSeconds(0.5);
    // Poofing on "End" covers the items out at that moment. The bump keeps running, so its item
    // appears afterwards and stays.
    EXPECT_EQ(Shells().size(), 1u) << "the bump's item came after \"End\"";
}

// ---- the hall pot

TEST_F(L026ClimbTest, ThePotsStatesByTouch) {
    Load();
    ToInteraction();
    auto touch = [&] { Send(Command::InteractHallItemCommand(EHallItemType::Pot)); };
    EXPECT_TRUE(pot->hasPlant) << "the plant grows at the start";
    touch();
    // The first touch only pulls the plant and leaves the pot where it stands. Putting it on takes
    // a second touch.
    EXPECT_EQ(model->PotState.Value(), EPotState::Empty);
    EXPECT_FALSE(pot->hasPlant);
    Send(Command::InteractHallItemCommand(EHallItemType::Box));
    EXPECT_EQ(model->PotState.Value(), EPotState::Empty) << "the box is not the pot";
    Send(Command::SwitchAdamStateCommand(EAdamState::DefaultWalk));
    touch();
    EXPECT_EQ(model->AdamState.Value(), EAdamState::WearingPot);
    // The pot flies to Adam before it is hidden, so the check waits past the flight's end, which
    // falls within these 0.6 s.
    StepSeconds(0.6);
    EXPECT_FALSE(pot->potTransform->gameObject().activeSelf()) << "flown onto Adam";
    Send(Command::BreakoutCommand());
    EXPECT_EQ(model->AdamState.Value(), EAdamState::DefaultWalk);
    EXPECT_TRUE(pot->potTransform->gameObject().activeSelf());
    // The flight moved the pot's transform, so showing it again is not enough: it must also be
    // back at its resting place in the hall.
    EXPECT_NEAR(pot->potTransform->localPosition().x, 0.0f, 1e-4);
    EXPECT_NEAR(pot->potTransform->localPosition().y, pot->initialPotLocalY, 1e-4);
    Send(Command::ResetStageCommand());
    EXPECT_EQ(model->PotState.Value(), EPotState::HasPlant);
    EXPECT_TRUE(pot->hasPlant) << "a stage reset regrows the plant";
    // A hammer landing sets HasHammer even with the plant in.
    Send(Command::SwitchPotStateCommand(EPotState::Empty));
    // The hammer needs an empty pot to come out, so it is spawned first and the plant is put back
    // afterwards.
    cube->SpawnItemWithDraw(false, 0.0f);
    Send(Command::SwitchPotStateCommand(EPotState::HasPlant));
    auto hammers = engine::FindObjectsOfType<HammerController>();
    ASSERT_EQ(hammers.size(), 1u);
    hammers[0]->OnTouchPot();
    // Reaching the ground after the pot must not undo the landing: the pot keeps its hammer and
    // the hammer stays poofed.
    hammers[0]->OnTouchGround();
    EXPECT_EQ(model->PotState.Value(), EPotState::HasHammer);
    EXPECT_TRUE(hammers[0]->Poofed());
    touch();
    EXPECT_EQ(model->AdamState.Value(), EAdamState::InPot);
    EXPECT_FALSE(pot->potTransform->gameObject().activeSelf());
}

TEST_F(L026ClimbTest, AReturnToWalkingDuringThePotsFlightKeepsTheHallPot) {
    Load();
    ToInteraction();
    Send(Command::SwitchPotStateCommand(EPotState::Empty));
    int drops = 0;
    SneakOutContainer::Container()->RegisterEvent(
        SimpleEvent<Event::NotifyDropCoverItemArgs>::Create([&](Sender, const Event::NotifyDropCoverItemArgs&) { ++drops; }));
    Send(Command::InteractHallItemCommand(EHallItemType::Pot));
    StepSeconds(0.2);
    // Shows that 0.2 s is inside the flight, which the rest of the test depends on.
    EXPECT_TRUE(pot->IsFlying());
    Send(Command::SwitchAdamStateCommand(EAdamState::DefaultWalk));  // caught mid-flight
    // Long enough for the interrupted flight to have finished, so a late drop or a late hiding of
    // the pot would show up here.
    StepSeconds(1.0);
    EXPECT_EQ(drops, 0) << "no worn pot on an Adam who is walking";
    EXPECT_TRUE(pot->potTransform->gameObject().activeSelf()) << "the hall pot stays, so the climb stays possible";
    Send(Command::InteractHallItemCommand(EHallItemType::Pot));
    EXPECT_EQ(model->AdamState.Value(), EAdamState::WearingPot) << "it can be put on again";
}

// ---- Dad, the shards, the fade

TEST_F(L026ClimbTest, DadMendsThePotAtFiveSecondsAndWalksBackFromNine) {
    Load();
    ToInteraction();
    IntoPot();
    const engine::Vector3 rest = dad->transform().position();
    int walkIns = 0;
    // Starts as true, so the false checked at the end must have come from the walk-in event.
    bool walkInEnters = true;
    SneakOutContainer::Container()->RegisterEvent(SimpleEvent<Event::NotifyDoIntroWalkArgs>::Create([&](Sender, const Event::NotifyDoIntroWalkArgs& e) {
        ++walkIns;
        walkInEnters = e.enterInteraction;
    }));
    Press(5, 0.01);
    // Taken after the last press and its 0.01 s gap, so the times below run that little behind the
    // shatter itself.
    const double shatterAt = Now();
    StepSeconds(4.9 - (Now() - shatterAt));
    EXPECT_EQ(dad->transform().position(), rest) << "not yet";
    EXPECT_EQ(model->AdamState.Value(), EAdamState::RunningBack);
    // Brings the clock to 5.1 s, just past the repair. By then Dad is at the pot, the stage has
    // been reset and Adam walks again.
    StepSeconds(0.2);
    EXPECT_NEAR(dad->transform().position().x, dad->fixPotPos->position().x, 1e-3);
    EXPECT_EQ(dad->dadSortingGroup->sortingOrder(), 0);
    EXPECT_EQ(model->AdamState.Value(), EAdamState::DefaultWalk);
    EXPECT_EQ(model->PotState.Value(), EPotState::HasPlant) << "the stage reset regrew the plant";
    if (auto* spine = dad->spineController.get()) {
        EXPECT_EQ(spine->skeletonAnimation->skeleton().skin()->name, DadController::kCrouchingSkin);
    }
    // Now 9.1 s after the shatter, so Dad has been walking for about 0.1 s. The check asks only
    // that he has left the pot, not how far he has come.
    StepSeconds(4.0);
    EXPECT_GT(std::abs(dad->transform().position().x - dad->fixPotPos->position().x), 0.05f) << "walking back from 9 s";
    ASSERT_TRUE(StepUntil([&] { return dad->dadSortingGroup->sortingOrder() == -10; }, 6));
    // The sorting order changes while he is walking past this point, so a looser tolerance of 0.1
    // is used. At the end of the path below 0.001 is enough.
    EXPECT_NEAR(dad->transform().position().x, dad->dadReturnWalk1->position().x, 0.1);
    ASSERT_TRUE(StepUntil([&] { return walkIns > 0; }, 6));
    EXPECT_NEAR(dad->transform().position().x, dad->dadReturnWalk3->position().x, 1e-3);
    EXPECT_EQ(walkIns, 1);
    EXPECT_FALSE(walkInEnters) << "Adam walks in again without a new \"Interaction\"";
}

// Whether Dad comes is decided when the shatter is heard: asleep then, he stays in bed past the
// time a visit would have walked him back (9 s); falling asleep after it, the visit runs on. The
// shatter is sent straight (not by the rig), so no "End" and no page turn cut the run short.
struct DadCase {
    // Also becomes the name of the test instance, so it may hold only letters, digits and
    // underscores.
    const char* name;
    double asleepAt;  // seconds after the shatter; negative: asleep before it
    bool visits;
};

class L026DadVisitTest : public L026ClimbTest, public ::testing::WithParamInterface<DadCase> {};

TEST_P(L026DadVisitTest, TheAsleepFlagIsReadWhenTheShatterArrives) {
    const DadCase c = GetParam();
    Load();
    ToInteraction();
    const engine::Vector3 rest = dad->transform().position();
    Watch<Event::NotifyResetLevelArgs>("reset");
    Watch<Event::NotifyDoIntroWalkArgs>("walk-in");
    if (c.asleepAt < 0) Send(Command::SwitchParentsAsleepCommand());
    // The false keeps Adam from being moved, as with a breakout by presses.
    Send(Command::ShatterPotCommand(pot->transform().position(), false));
    if (c.asleepAt >= 0) {
        StepSeconds(c.asleepAt);
        Send(Command::SwitchParentsAsleepCommand());
    }
    // Both rows are checked 9.5 s after the shatter: with sleep at 2 s this adds 7.5, and the
    // negative value is raised to 0 and adds the full 9.5.
    StepSeconds(9.5 - std::max(c.asleepAt, 0.0));
    if (c.visits) {
        EXPECT_EQ(Count("reset"), 1) << "the repair resets the stage";
        EXPECT_GT(std::abs(dad->transform().position().x - rest.x), 0.5f) << "on his way back from the pot";
        if (auto* spine = dad->spineController.get()) {
            EXPECT_EQ(spine->skeletonAnimation->skeleton().skin()->name, DadController::kDadSkin) << "standing again to walk";
        }
    } else {
        EXPECT_EQ(dad->transform().position(), rest) << "Dad never left his bed";
        EXPECT_EQ(Count("reset"), 0);
        EXPECT_EQ(dad->dadSortingGroup->sortingOrder(), -10);
    }
    // Reaches 17.5 s after the shatter, time enough for Dad's whole way back. In the other row it
    // shows that no walk-in comes late.
    StepSeconds(8);
    EXPECT_EQ(Count("walk-in"), c.visits ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Dad, L026DadVisitTest,
                         ::testing::Values(DadCase{"AsleepBeforeTheShatter", -1, false}, DadCase{"AsleepTwoSecondsAfter", 2, true}),
                         [](const ::testing::TestParamInfo<DadCase>& i) { return std::string(i.param.name); });

TEST_F(L026ClimbTest, FourShardsLeaveAtRightAnglesFadeWhenSlowAndARelaunchResetsThem) {
    Load();
    // With no offset the first shard leaves along positive x, and four shards spread over the
    // circle are 90 degrees apart.
    shatter->circleOffset = {0, 0};
    ASSERT_EQ(shatter->pieceList.size(), 4u);
    // Equal lower and upper limits take the chance out of the speed: it is exactly 5, so direction
    // times 5 can be compared.
    for (auto& p : shatter->pieceList) p->velRange = {5, 5};
    shatter->LaunchPieces();
    const float expected[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (int i = 0; i < 4; ++i) {
        auto* p = shatter->pieceList[static_cast<size_t>(i)].get();
        const Vector2 v = p->pieceRigidbody->velocity();
        EXPECT_NEAR(v.x, 5 * expected[i][0], 1e-3) << "shard " << i;
        EXPECT_NEAR(v.y, 5 * expected[i][1], 1e-3) << "shard " << i;
        EXPECT_EQ(p->state, PotPiece::PieceState::Launched);
        EXPECT_FLOAT_EQ(p->pieceRenderer->color().a, 1.0f);
    }
    auto* slow = shatter->pieceList[0].get();
    // Without gravity the shard cannot pick up speed again, so it stays slow enough to count as
    // settled.
    slow->pieceRigidbody->SetGravityScale(0);
    slow->pieceRigidbody->SetVelocity({0.05f, 0});
    slow->FadeWhenSettled();
    EXPECT_EQ(slow->state, PotPiece::PieceState::Fading);
    shatter->LaunchPieces();
    EXPECT_EQ(slow->state, PotPiece::PieceState::Launched) << "a relaunch stops the fade";
    // Gives the cancelled fade time to do harm: if it were still running, it could finish and set
    // the relaunched shard to Idle.
    StepSeconds(0.3);
    EXPECT_NE(slow->state, PotPiece::PieceState::Idle) << "the stopped fade does not complete";
}

TEST_F(L026ClimbTest, TheFadeRunsToBlackHoldsAndBackAndIgnoresASecondRequest) {
    Load();
    auto alpha = [&] { return fade->filter->color().a; };
    EXPECT_FLOAT_EQ(alpha(), 0.0f);
    Send(Command::FadeToBlackCommand());
    // The waits below are computed from this moment, so the rounding of one step does not add to
    // the next.
    const double from = Now();
    StepSeconds(0.25);
    // Halfway up the half-second ramp the filter is half opaque; at 0.5 s it is fully black.
    EXPECT_NEAR(alpha(), 0.5f, 0.05f);
    StepSeconds(0.5 - (Now() - from));
    EXPECT_NEAR(alpha(), 1.0f, 0.02f);
    // Sent just as the black is reached. Were it to start the run again, the screen would clear at
    // about 3.0 s and not at 2.5 s.
    Send(Command::FadeToBlackCommand());  // ignored
    StepSeconds(2.0 - (Now() - from));
    EXPECT_NEAR(alpha(), 1.0f, 0.02f);
    StepSeconds(2.5 - (Now() - from) + 0.02);
    EXPECT_NEAR(alpha(), 0.0f, 0.02f) << "clear again 2.5 s after the first request";
    // Once this is cleared a new request is accepted, which the last lines confirm with a full
    // ramp up.
    EXPECT_FALSE(fade->inFade);
    Send(Command::FadeToBlackCommand());
    StepSeconds(0.5);
    EXPECT_NEAR(alpha(), 1.0f, 0.02f) << "a request after the end starts a new black-out";
}

}  // namespace
namespace {

// The scene's geometry: a jump from the cube spot reaches the cube, the shelf's shells stay above
// the jump, and a hammer thrown left lands in the hall pot before the floor.
TEST_F(L026ClimbTest, AJumpFromTheCubeSpotBumpsTheCubeAndItsHammerLandsInThePot) {
    Load();
    ToInteraction();
    // With the plant in the pot the cube would give a shell, whatever its chance.
    Send(Command::SwitchPotStateCommand(EPotState::Empty));
    auto& keys = engine::InputSystem::Current();
    keys.QueueKey(engine::Key::D, true);
    // The key is released 0.6 before the spot because Adam does not stop at once; the half second
    // after it lets him come to rest.
    ASSERT_TRUE(StepUntil([&] { return adam->transform().position().x >= Scenes::L026::kCubeSpot.x - 0.6f; }, 10));
    keys.QueueKey(engine::Key::D, false);
    StepSeconds(0.5);
    auto* head = adam->transform().Find("Head");
    ASSERT_TRUE(head);
    EXPECT_GE(head->position().x, cube->transform().position().x) << "from the right: the items go left";
    cube->hammerChance = 1.0f;  // the draw always below it
    // Starts from the standing height and is raised along the jump, so it ends as the highest
    // point sampled.
    float top = head->position().y;
    keys.QueueKey(engine::Key::W, true);
    StepSeconds(0.1);
    keys.QueueKey(engine::Key::W, false);
    // One second in single frames, because a longer step could skip over the top of the jump.
    for (int i = 0; i < 60; ++i) {
        StepSeconds(1.0 / 60);
        top = std::max(top, head->position().y);
    }
    // Either sign will do: by now the bump may still be running, or it may be over with the hammer
    // already out.
    EXPECT_TRUE(cube->spawnLockout || cube->spawnedHammer) << "the jump bumped the cube";
    EXPECT_LT(top + 0.45f, Scenes::L026::kShelfTopY) << "the head never reaches the shelf's shells";
    // The hammer flies and lands by simulation here, unlike in the state test, where the landing
    // is called by hand. This ties the cube's place, the throw and the pot's place together.
    ASSERT_TRUE(StepUntil([&] { return model->PotState.Value() == EPotState::HasHammer; }, 4)) << "the hammer lands in the pot";
    EXPECT_TRUE(Logged("The hammer landed in the pot!"));
}

}  // namespace

