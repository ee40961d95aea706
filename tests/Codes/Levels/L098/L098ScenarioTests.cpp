// Level "L098" played headless: the witness line's states and counts along the real line 0 (the
// end passed on the 20th advance, the chain's hand-over, stasis, exact nearness, a nested
// deactivation, another line's trigger, presses on a busy root), the edge particles' vertex
// counts and rates, the bench conversation's timings and a collapse cutting a talk, the finger's
// angle, the hand's talking lockout, the cursor effect, the panner's pushes and limits, the
// count's rules and a second visit starting from a fresh count.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Codes/Levels/L098/Container/ViewController/BenchFigureControllers.h"
#include "Codes/Levels/L098/Container/ViewController/CityPannerController.h"
#include "Codes/Levels/L098/Container/ViewController/SkyColorFader.h"
#include "Codes/Levels/L098/Container/ViewController/WitnessEffects.h"
#include "Codes/Levels/L098/Container/WaitForSunsetContainer.h"
#include "Codes/Levels/L098/Interaction/MemoryInteractables.h"
#include "Codes/Levels/L098/Interaction/WitnessLineInteractable.h"
#include "Codes/Levels/L098/L098LevelFlow.h"
#include "Codes/Levels/L098/WaitForSunsetMainActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "engine/scene/GameObject.h"

namespace {

using namespace Codes::Levels::L098;
using namespace Codes::Levels::L098::Container;
using namespace Codes::Levels::L098::Container::ViewController;
using namespace Codes::Levels::L098::Interaction;
using State = WitnessLineInteractable::WitnessLineState;
using Codes::Modules::InteractableSystem::Actors::InteractableActor;

// The tests drive the level from outside: they look its objects up by scene name, call their
// public methods or send commands, and step the headless clock between checks. A plain GameObject
// stands in for the player's pointer, so a line can be traced just by moving that object.
class L098ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    // Returns void because ASSERT_TRUE needs it. A failed wait leaves Load alone, not the calling
    // test, and pointer_ then keeps the value it had before.
    void Load() {
        LoadLevel("L098");
        ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Interaction"); }, 4.0));
        pointer_ = &engine::GameObject::Create("TestPointer");
    }
    // Asks for the live model on each call and keeps no reference, so a test that loads the level
    // twice reads the second visit's model. It dereferences the result, so a level must be loaded.
    static Model::WaitForSunsetModel& TheModel() { return *WaitForSunsetContainer::LiveModel(); }
    static int Count() { return TheModel().NumActiveWitnessLines.Value(); }
    template <class T>
    static T& Named(const char* name) {
        // Throws where the other helpers assert, because a function that returns a reference can't
        // use ASSERT. GoogleTest reports the exception as a failure of the running test. An object
        // without the component fails just like a missing object.
        auto* go = engine::GameObject::Find(name);
        if (!go || !go->GetComponent<T>()) throw std::runtime_error(std::string("no ") + name);
        return *go->GetComponent<T>();
    }
    WitnessLineInteractable& A() { return Named<WitnessLineInteractable>("Line0A"); }
    WitnessLineInteractable& B() { return Named<WitnessLineInteractable>("Line0B"); }
    // Starts segment A with the test's pointer on its start.
    void StartA() {
        // The pointer is set and placed before the activation, because an active segment drops
        // once its pointer is out of reach of its probes.
        A().playerPoint = &pointer_->transform();
        pointer_->transform().SetPosition(A().currentPoint->position());
        A().ActivateLine();
    }
    // One frame with the pointer on the probe.
    void StepOn(engine::Transform* probe) {
        // The position is read once, before the frame. The segment may then move its probes on, so
        // a caller tracing a line has to fetch the probe again for each step.
        pointer_->transform().SetPosition(probe->position());
        StepSeconds(1.0 / 60.0);
    }
    size_t CountLines(const std::string& line) const { return LinesWith(line).size(); }
    engine::GameObject* pointer_ = nullptr;
};

// ---------------------------------------------------------------- witness line

TEST_F(L098ScenarioTest, TheLineIsTracedChainedAndCompletedWithEachCountChange) {
    Load();
    StartA();
    EXPECT_EQ(A().lineState, State::Activated);
    EXPECT_EQ(Count(), 1);
    // Each frame with the pointer on the next probe makes one advance of 0.05, so 19 of them give
    // 0.95.
    for (int advance = 1; advance <= 19; ++advance) StepOn(A().nextPoint.get());
    EXPECT_EQ(A().lineState, State::Activated);
    EXPECT_NEAR(A().pathPercent, 0.95f, 1e-5f);
    // Kept for comparison: the next advance ends the path instead of placing probes, so both the
    // probe and the chain trigger must still be found here.
    const float probeAt095 = A().currentPoint->position().x;
    StepOn(A().nextPoint.get());
    EXPECT_EQ(A().lineState, State::ChainReadied) << "twenty additions of 0.05 pass 1";
    // In exact arithmetic 20 x 0.05 is 1. Added up in float the sum lands just above it, and that
    // is why the 20th advance already passes the end.
    EXPECT_GT(A().pathPercent, 1.0f);
    EXPECT_FLOAT_EQ(A().currentPoint->position().x, probeAt095) << "the passing frame moves no probe";
    EXPECT_FLOAT_EQ(A().chainNodeTrigger->transform().position().x, probeAt095) << "the trigger sits at parameter 0.95";
    // The shown trigger already overlaps B's node: B starts at the next physics step.
    ASSERT_TRUE(StepUntil([this] { return B().lineState == State::Activated; }, 0.2));
    EXPECT_EQ(B().playerPoint.get(), &pointer_->transform()) << "the chained segment tracks the parent's pointer";
    // Each activated segment adds one: A still holds its own while its chain is readied, and B
    // adds the second.
    EXPECT_EQ(Count(), 2);
    // Back at A's previous probe: A unreadies and traces backwards; B drops once the pointer is
    // near none of its probes... here it still is, so only A changes.
    // On along B: A is left behind and goes into stasis.
    for (int i = 0; i < 8; ++i) StepOn(B().nextPoint.get());
    EXPECT_EQ(A().lineState, State::InStasis);
    EXPECT_EQ(Count(), 1);
    // The 30 is only a ceiling. The loop ends as soon as B leaves Activated or the completion is
    // logged, so no probe is followed on a segment that has been reset.
    for (int i = 0; i < 30 && B().lineState == State::Activated && !Logged("Completed witness line 0"); ++i) StepOn(B().nextPoint.get());
    EXPECT_TRUE(Logged("Completed witness line 0"));
    EXPECT_EQ(Count(), 0) << "the completion releases the hand";
    // A was in stasis and no longer counted, yet the count's fall to 0 resets it along with B:
    // path back to 0 and chain trigger hidden.
    EXPECT_EQ(A().lineState, State::Deactivated);
    EXPECT_EQ(B().lineState, State::Deactivated);
    EXPECT_FLOAT_EQ(A().pathPercent, 0.0f);
    EXPECT_FALSE(A().chainNodeTrigger->gameObject().activeSelf());
}

TEST_F(L098ScenarioTest, StasisAndReadyAgainMoveTheCountAndTheOnlyCountedSegmentInStasisDropsAll) {
    Load();
    StartA();
    for (int i = 0; i < 20; ++i) StepOn(A().nextPoint.get());
    ASSERT_EQ(A().lineState, State::ChainReadied);
    ASSERT_TRUE(StepUntil([this] { return B().lineState == State::Activated; }, 0.2));
    // Back near A's previous probe only: A unreadies (count kept), its trigger hides.
    pointer_->transform().SetPosition(A().previousPoint->position() + engine::Vector3(-0.9f, 0, 0));
    // The pointer is 0.9 from the previous probe, inside the reach of 1, and too far from the
    // current one, so this frame makes A step back.
    StepSeconds(1.0 / 60.0);
    EXPECT_EQ(A().lineState, State::Activated);
    EXPECT_FALSE(A().chainNodeTrigger->gameObject().activeSelf());
    // A stasis of the only counted segment: B deactivated alone first, then A's stasis takes the
    // count to 0, which drops A (never below 0).
    B().DeactivateLine();
    // Only A's share is left, which makes A the single counted segment for the stasis below.
    EXPECT_EQ(Count(), 1);
    // The two transitions are called directly, with no frame between them, so the pointer's
    // position plays no part in what follows.
    A().ReadyChain();
    A().EnterStasis();
    // The stasis takes the count from 1 to 0, and that change reaches A while it is already in
    // stasis. Had A's drop given back its share again, the count would be -1.
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(A().lineState, State::Deactivated);
    EXPECT_EQ(CountLines("Deactivated line Line0A (id: 0)."), 1u) << "the stasis segment drops without a second decrement";
}

TEST_F(L098ScenarioTest, ANestedDeactivationKeepsTheCountAtZeroAndTheStartHasNoStepBack) {
    Load();
    StartA();
    // At the start the previous and current probes coincide: no stepping back.
    pointer_->transform().SetPosition(A().currentPoint->position() + engine::Vector3(-0.99f, 0, 0));
    StepSeconds(1.0 / 60.0);
    // At 0.99 the pointer is still in reach of the start. With both probes in one place there is
    // nothing to step back to, so the path stays at 0 and does not turn negative.
    EXPECT_EQ(A().lineState, State::Activated);
    EXPECT_FLOAT_EQ(A().pathPercent, 0.0f);
    // 1.2 is beyond the reach of 1 from both probes, so the next frame drops the segment.
    pointer_->transform().SetPosition(A().currentPoint->position() + engine::Vector3(-1.2f, 0, 0));
    StepSeconds(1.0 / 60.0);
    EXPECT_EQ(A().lineState, State::Deactivated);
    EXPECT_EQ(Count(), 0) << "the count reaching 0 inside DeactivateLine deactivates it again, and it stays 0";
    EXPECT_FALSE(A().nodeParticles->nodeParticles->isPlaying());
}

TEST_F(L098ScenarioTest, NearnessCountsADistanceOfExactlyCheckDist) {
    Load();
    auto& a = A();
    auto& target = engine::GameObject::Create("NearTarget").transform();
    target.SetPosition({0, 0, 0});
    EXPECT_FALSE(a.IsPlayerNear(&target)) << "no tracked pointer";
    a.playerPoint = &pointer_->transform();
    // The distance is the straight one over all three axes. (0.6, 0.8, 0) is exactly 1 away and
    // counts. (0, 0.7, 0.8) is about 1.06 away and does not, although each axis alone is below 1.
    const struct {
        engine::Vector3 at;
        bool near;
    } cases[] = {{{1.0f, 0, 0}, true}, {{0, 0, 1.0f}, true}, {{0.6f, 0.8f, 0}, true}, {{1.001f, 0, 0}, false}, {{0, 0.7f, 0.8f}, false}};
    for (const auto& c : cases) {
        pointer_->transform().SetPosition(c.at);
        EXPECT_EQ(a.IsPlayerNear(&target), c.near) << c.at.x << ", " << c.at.y << ", " << c.at.z;
    }
}

TEST_F(L098ScenarioTest, AnotherLinesTriggerAndPressesOnABusyRootAreIgnored) {
    Load();
    auto& other = engine::GameObject::Create("OtherLine");
    auto& otherSegment = other.AddComponent<WitnessLineInteractable>();
    // The id differs from that of B's line, so the trigger has a parent line but not one that B
    // may be chained to.
    otherSegment.lineId = 5;
    auto& trigger = engine::GameObject::Create("OtherChainTrigger");
    auto& collider = trigger.AddComponent<engine::CircleCollider2D>();
    trigger.AddComponent<ChainNodeTriggerLocator>().parentLine = &otherSegment;
    B().OnChainNodeEntered(&collider);
    EXPECT_EQ(B().lineState, State::Deactivated);
    EXPECT_EQ(Count(), 0);
    auto& actor = Find<InteractableActor>();
    // The state is written straight into the field, past the transitions, so the count isn't
    // touched and the reset after the loop can be a plain write as well.
    for (State busy : {State::ChainReadied, State::InStasis, State::Activated}) {
        A().lineState = busy;
        A().InteractWith({}, &actor);
        EXPECT_EQ(A().lineState, busy);
    }
    A().lineState = State::Deactivated;
    B().InteractWith({}, &actor);
    EXPECT_EQ(B().lineState, State::Deactivated) << "a segment that is not a root ignores the press";
    // Checked before the last press on purpose: every press up to here had to be ignored.
    EXPECT_FALSE(Logged("Interacted with root node line"));
    A().InteractWith({}, &actor);
    EXPECT_EQ(A().lineState, State::Activated);
    EXPECT_TRUE(A().nodeParticles->nodeParticles->isPlaying());
}

// ---------------------------------------------------------------- edge particles

TEST(L098EdgeParticles, VertexCountAtRoundsHalvesToEven) {
    // The expected values come from (numVerts - 1) x percent, with halves going to the even
    // number: 99 x 0.05 = 4.95 gives 5, 5 x 0.5 = 2.5 gives 2, and 7 x 0.5 = 3.5 gives 4.
    const struct {
        int numVerts;
        float percent;
        int expected;
    } cases[] = {{100, 0.05f, 5}, {100, 1.0f, 99}, {100, 0.005f, 0}, {6, 0.5f, 2}, {8, 0.5f, 4}};
    // Needs no level or GameObject, since the count depends on numVerts and the percentage alone.
    WitnessLineEdgeParticles edge;
    for (const auto& c : cases) {
        edge.numVerts = c.numVerts;
        EXPECT_EQ(edge.VertexCountAt(c.percent), c.expected) << c.numVerts << " x " << c.percent;
    }
}

TEST_F(L098ScenarioTest, TheEdgeGrowsWithTheTraceAtARateForItsLength) {
    Load();
    auto& edge = Named<WitnessLineEdgeParticles>("Line0AEdgeParticles");
    auto* ps = edge.edgeParticles.get();
    const float length = edge.path->Length();
    ASSERT_NEAR(length, 4.0f, 1e-3f);
    ASSERT_EQ(edge.vertices.size(), 100u);
    // 100 vertices in a row make 99 segments, each with two indices.
    EXPECT_EQ(edge.lineIndices.size(), 198u);
    edge.UpdateMesh(0.005f);
    EXPECT_FALSE(ps->isPlaying()) << "no vertex: nothing changes, nothing starts";
    edge.UpdateMesh(0.5f);
    EXPECT_TRUE(ps->isPlaying());
    // 99 x 0.5 = 49.5, and the half goes to the even 50.
    EXPECT_EQ(edge.meshFilter->sharedMesh()->vertices().size(), 50u);
    // The rate is 5 per unit of traced length, so the density stays the same as the edge grows: 5
    // x 4 x 0.5 = 10 at half-way and 20 for the whole path.
    EXPECT_NEAR(ps->emission.rateOverTime.constant(), 5.0f * length * 0.5f, 1e-4f);
    // Activate shows all 100 vertices, one more than VertexCountAt gives for a percentage of 1.
    edge.Activate();
    EXPECT_EQ(edge.meshFilter->sharedMesh()->vertices().size(), 100u);
    EXPECT_NEAR(ps->emission.rateOverTime.constant(), 5.0f * length, 1e-4f);
    edge.Disable();
    EXPECT_FALSE(ps->isEmitting());
}

// ---------------------------------------------------------------- the bench

TEST_F(L098ScenarioTest, AHospitalTalkRunsAdamThenVickeyAndAPersonGetsNoReply) {
    Load();
    auto& adam = Find<AdamBenchFigureController>();
    auto& vickey = Find<VickeyBenchFigureController>();
    auto& hand = Find<WaitForSunsetMainActorController>();
    auto& actor = Find<InteractableActor>();
    // Index 1 is the hospital's picture group in both figures.
    auto* adamGroup = adam.locationMemoryGroups[1].get();
    auto* vickeyGroup = vickey.locationMemoryGroups[1].get();
    Named<LocationMemoryInteractable>("Memory_Hospital").InteractWith({}, &actor);
    EXPECT_TRUE(hand.talkingLockout);
    EXPECT_TRUE(adamGroup->gameObject().activeSelf());
    // Each figure talks for 2 s, and its picture stays 0.2 s longer. The checks sit 0.05 s to
    // either side of these moments, so a change of a few frames in a timing shows up here.
    StepSeconds(1.95);
    EXPECT_TRUE(adam.IsTalking());
    EXPECT_FALSE(vickey.IsTalking());
    StepSeconds(0.1);  // 2.05
    EXPECT_FALSE(adam.IsTalking());
    EXPECT_TRUE(vickey.IsTalking());
    EXPECT_TRUE(vickeyGroup->gameObject().activeSelf());
    EXPECT_TRUE(adamGroup->gameObject().activeSelf()) << "Adam's picture stays until 2.2 s";
    StepSeconds(0.2);  // 2.25
    EXPECT_FALSE(adamGroup->gameObject().activeSelf());
    StepSeconds(1.7);  // 3.95
    EXPECT_TRUE(hand.talkingLockout);
    StepSeconds(0.1);  // 4.05
    EXPECT_FALSE(hand.talkingLockout);
    EXPECT_TRUE(vickeyGroup->gameObject().activeSelf());
    StepSeconds(0.2);  // 4.25
    EXPECT_FALSE(vickeyGroup->gameObject().activeSelf());
    // Peter: his bubble pops, Adam talks 2 s and nobody answers. A second touch does nothing.
    auto& peter = Named<PersonMemoryInteractable>("Memory_Peter");
    EXPECT_FLOAT_EQ(peter.bubblePivot->localScale().x, 0.0f);
    peter.InteractWith({}, &actor);
    peter.InteractWith({}, &actor);
    StepSeconds(0.75);
    EXPECT_NEAR(peter.bubblePivot->localScale().x, 1.0f, 1e-3f);
    StepSeconds(1.3);  // 2.05 into the talk
    // With no reply to wait for, the lockout ends with Adam's own 2 s instead of after 4.
    EXPECT_FALSE(hand.talkingLockout);
    EXPECT_FALSE(vickey.IsTalking());
    EXPECT_EQ(CountLines("VickeyBenchFigure: talks"), 1u);
    // One talk for the hospital and one for Peter. A second touch that counted would make it
    // three.
    EXPECT_EQ(CountLines("AdamBenchFigure: talks"), 2u);
}

TEST_F(L098ScenarioTest, EndCutsATalkAndTheFiguresSwapHalfWayThroughTheirCollapse) {
    Load();
    auto& adam = Find<AdamBenchFigureController>();
    auto& vickey = Find<VickeyBenchFigureController>();
    auto& hand = Find<WaitForSunsetMainActorController>();
    Named<LocationMemoryInteractable>("Memory_Hospital").InteractWith({}, &Find<InteractableActor>());
    StepSeconds(1.0);
    Flow()->TriggerState("End");
    // This is 2.1 s after the talk began, past the 2 s at which Adam would have finished and
    // Vickey started, so the missing log line and her silence show that the talk was cancelled.
    StepSeconds(1.1);
    EXPECT_FALSE(Logged("AdamBenchFigure: ends the talk")) << "the collapse cancels the talk";
    EXPECT_FALSE(vickey.IsTalking());
    EXPECT_TRUE(hand.talkingLockout) << "no finish follows a cut talk";
    EXPECT_TRUE(adam.locationMemoryGroups[1]->gameObject().activeSelf()) << "the picture shown stays";
    EXPECT_TRUE(adam.watchingRenderer->gameObject().activeSelf());
    StepSeconds(0.1);  // 1.2 after "End"
    // The swap falls between 1.1 and 1.2 s after "End": the watching picture is replaced by the
    // collapsed one, which has reached its full height by 1.4 s.
    EXPECT_FALSE(adam.watchingRenderer->gameObject().activeSelf());
    EXPECT_TRUE(adam.collapseRenderer->gameObject().activeSelf());
    EXPECT_TRUE(vickey.collapseRenderer->gameObject().activeSelf());
    StepSeconds(0.2);
    EXPECT_NEAR(adam.collapseRenderer->localScale().y, 1.0f, 1e-3f);
    // The finger has reached the collapse point (1 s, OutQuad).
    const auto finger = hand.fingerPivot->position(), point = hand.collapsePoint->position();
    EXPECT_NEAR(finger.x, point.x, 1e-3f);
    EXPECT_NEAR(finger.y, point.y, 1e-3f);
}

// ---------------------------------------------------------------- the hand

TEST_F(L098ScenarioTest, TheFingerAngleFollowsTheHandLessThePan) {
    Load();
    auto& hand = Find<WaitForSunsetMainActorController>();
    // The finger turns by -1.5 degrees per unit and is held within 15 either way: x = 5 gives
    // -7.5, while x = 20 would give -30 and stays at -15.
    const struct {
        float x, angle;
    } cases[] = {{-10, 15}, {0, 0}, {10, -15}, {20, -15}, {-20, 15}, {5, -7.5f}};
    for (const auto& c : cases) EXPECT_NEAR(hand.FingerAngleFor(c.x), c.angle, 1e-4f) << c.x;
    // With the city panned by +2 a hand at x 2 points straight.
    auto& panner = Find<CityPannerController>();
    auto p = panner.pannerGroup->localPosition();
    panner.pannerGroup->SetLocalPosition({p.x + 2.0f, p.y, p.z});
    ASSERT_NEAR(panner.GetXOffset(), 2.0f, 1e-4f);
    auto h = hand.transform().localPosition();
    hand.transform().SetLocalPosition({2.0f, h.y, h.z});
    // The angle uses the hand's x less the pan, 2 - 2 = 0. Without the subtraction the finger
    // would stand at -3 degrees.
    hand.UpdateFingerRotation();
    float z = hand.fingerPivot->localEulerAngles().z;
    // Euler angles may be read back as 0 to 360, where a hair below zero shows as nearly 360.
    // Folding the upper half to negative values lets the check compare with 0.
    if (z > 180) z -= 360;
    EXPECT_NEAR(z, 0.0f, 1e-3f);
}

TEST_F(L098ScenarioTest, DuringATalkReleasesAndCompletionsKeepTheCountAndTheArmPoints) {
    Load();
    auto& hand = Find<WaitForSunsetMainActorController>();
    EXPECT_FLOAT_EQ(hand.armPressedEuler.z, hand.armRestEuler.z - 1.4f);
    // The order matters: the press comes before the talk locks the hand, so the arm has already
    // been sent to its pressed angle.
    hand.PerformInteraction(true);
    hand.OnPointOutPerson();
    StepSeconds(0.2);
    const float pointing = hand.armPivot->localEulerAngles().z;
    // Adding 360 and taking the remainder brings both angles into one turn, so that -1.4 and
    // 358.6, for example, compare as equal.
    EXPECT_NEAR(std::fmod(pointing + 360.0f, 360.0f), std::fmod(hand.armPressedEuler.z + 360.0f, 360.0f), 1e-2f)
        << "the press that started the talk still points the arm";
    const float x = hand.transform().position().x;
    hand.PerformMove({1, 0});
    StepSeconds(0.3);
    EXPECT_NEAR(hand.transform().position().x, x, 1e-3f) << "a move during the talk is ignored";
    // The count is set by command, with no line active. Either of the two calls below would take
    // it to 0 if the lockout let it through.
    hand.Send<Command::SwitchNumActiveWitnessLinesCommand>(2);
    hand.PerformInteraction(false);
    hand.OnCompleteWitnessLine();
    StepSeconds(0.1);
    EXPECT_EQ(Count(), 2) << "ignored during the talk";
    EXPECT_NEAR(std::fmod(hand.armPivot->localEulerAngles().z + 360.0f, 360.0f), std::fmod(pointing + 360.0f, 360.0f), 1e-2f);
    // The release during the talk was dropped, so it is the finish that lowers the arm. The count
    // waits for the next real release.
    hand.OnFinishTalking();
    StepSeconds(0.4);
    EXPECT_EQ(Count(), 2) << "the end of the talk does not touch the count";
    EXPECT_NEAR(std::fmod(hand.armPivot->localEulerAngles().z + 360.0f, 360.0f), std::fmod(hand.armRestEuler.z + 360.0f, 360.0f), 1e-2f);
    hand.PerformInteraction(false);
    EXPECT_EQ(Count(), 0) << "the release takes any count to 0";
}

// ---------------------------------------------------------------- effects, panner, count

TEST_F(L098ScenarioTest, TheCursorPlaysSelectionOnceAndReleaseOnce) {
    Load();
    auto& cursor = Find<WitnessCursorEffectController>();
    auto& hand = Find<WaitForSunsetMainActorController>();
    EXPECT_FALSE(cursor.activated);
    EXPECT_FLOAT_EQ(cursor.circleRenderer->color().a, 0.0f);
    hand.Send<Command::SwitchNumActiveWitnessLinesCommand>(2);
    EXPECT_TRUE(cursor.activated);
    // Long enough for the selection to end, with the cursor shrunk to nothing and its circle
    // opaque.
    StepSeconds(0.35);
    EXPECT_NEAR(cursor.transform().localScale().x, 0.0f, 1e-4f);
    EXPECT_NEAR(cursor.circleRenderer->color().a, 1.0f, 1e-4f);
    hand.Send<Command::SwitchNumActiveWitnessLinesCommand>(-1);  // 2 -> 1: nothing
    StepSeconds(0.05);
    EXPECT_NEAR(cursor.transform().localScale().x, 0.0f, 1e-4f);
    hand.Send<Command::SwitchNumActiveWitnessLinesCommand>(-1);  // 1 -> 0: the release
    EXPECT_FALSE(cursor.activated);
    // 0.1 s lies between the two durations: the burst is over while the fade is still running.
    StepSeconds(0.1);
    EXPECT_NEAR(cursor.transform().localScale().x, 2.0f, 1e-4f) << "the burst takes 0.05 s";
    EXPECT_GT(cursor.circleRenderer->color().a, 0.0f) << "the fade takes 0.3 s";
    StepSeconds(0.3);
    EXPECT_NEAR(cursor.circleRenderer->color().a, 0.0f, 1e-4f);
}

TEST_F(L098ScenarioTest, TheNodeWidensFromItsMinimumEachTimeAndTheSuctionFieldIsOnForItsLinesTime) {
    Load();
    auto& node = Named<WitnessNodeParticles>("Line0ANodeParticles");
    node.Activate();
    EXPECT_FLOAT_EQ(node.ShapeRadius(), 0.3f);
    EXPECT_TRUE(node.nodeParticles->isPlaying());
    // Stops the clock in the middle of the widening from 0.3 to 0.7, so the second Activate has a
    // running one to replace.
    StepSeconds(0.2);
    const float midway = node.ShapeRadius();
    EXPECT_GT(midway, 0.3f);
    EXPECT_LT(midway, 0.7f);
    node.Activate();  // again while the widening runs: from the minimum
    EXPECT_FLOAT_EQ(node.ShapeRadius(), 0.3f);
    StepSeconds(0.5);
    EXPECT_NEAR(node.ShapeRadius(), 0.7f, 1e-4f);
    node.Disable();
    EXPECT_FALSE(node.nodeParticles->isEmitting());

    auto& zone = Find<ParticleSuctionZoneController>();
    auto& field = zone.forceField->gameObject();
    EXPECT_FALSE(field.activeSelf()) << "hidden at start";
    zone.Send<Command::CompleteWitnessLineCommand>(1);
    EXPECT_FALSE(field.activeSelf()) << "another line's completion";
    zone.Send<Command::CompleteWitnessLineCommand>(0);
    EXPECT_TRUE(field.activeSelf());
    StepSeconds(1.0);
    zone.Send<Command::CompleteWitnessLineCommand>(0);  // a second timer
    // 2.1 s after the first completion but only 1.1 s after the second: a new completion does not
    // prolong the time already running.
    StepSeconds(1.1);
    EXPECT_FALSE(field.activeSelf()) << "the first timer to end hides the field";
}

TEST_F(L098ScenarioTest, ThePannerPushesStopsAtItsLimitsAndHidesWhileTracing) {
    Load();
    auto& panner = Find<CityPannerController>();
    auto& hand = Find<WaitForSunsetMainActorController>();
    EXPECT_FLOAT_EQ(panner.GetXOffset(), 0.0f);
    hand.Send<Command::SwitchNumActiveWitnessLinesCommand>(1);
    EXPECT_FALSE(panner.panLeftTrigger->gameObject().activeSelf());
    EXPECT_FALSE(panner.panRightTrigger->gameObject().activeSelf());
    hand.Send<Command::SwitchNumActiveWitnessLinesCommand>(-1);
    EXPECT_TRUE(panner.panLeftTrigger->gameObject().activeSelf());
    // Past xRange.Max: AtLeftLimit, the velocity zeroed every step; the left zone pushes nothing,
    // the right one pushes back and frees it.
    auto& body = *panner.pannerRigidbody;
    auto p = panner.pannerGroup->localPosition();
    // A velocity is given first, so that the zero read below shows the limit at work and not a
    // body that was at rest anyway.
    body.SetVelocity({3, 0});
    panner.pannerGroup->SetLocalPosition({panner.xRange.Max + 0.5f, p.y, p.z});
    StepSeconds(0.05);
    // Mind the pairing: the largest x is the left limit and the smallest x the right one.
    EXPECT_EQ(panner.panState, CityPannerController::EPanState::AtLeftLimit);
    EXPECT_FLOAT_EQ(body.velocity().x, 0.0f);
    // The zone handlers are called directly, so nothing has to overlap the pan triggers.
    panner.OnPanLeftStay();
    EXPECT_EQ(panner.panState, CityPannerController::EPanState::AtLeftLimit);
    panner.OnPanRightStay();
    EXPECT_EQ(panner.panState, CityPannerController::EPanState::Free);
    // Below xRange.Min: AtRightLimit, and the reverse.
    panner.pannerGroup->SetLocalPosition({panner.xRange.Min - 0.5f, p.y, p.z});
    StepSeconds(0.05);
    EXPECT_EQ(panner.panState, CityPannerController::EPanState::AtRightLimit);
    EXPECT_LT(panner.GetXOffset(), 0.0f);
    panner.OnPanRightStay();
    EXPECT_EQ(panner.panState, CityPannerController::EPanState::AtRightLimit);
    panner.OnPanLeftStay();
    EXPECT_EQ(panner.panState, CityPannerController::EPanState::Free);
}

TEST_F(L098ScenarioTest, AReleaseIsOneChangeToZeroAndAtZeroNotifiesNobody) {
    Load();
    auto& hand = Find<WaitForSunsetMainActorController>();
    std::vector<int> heard;
    // Subscribing delivers the current value at once. That is the single 0 in the first
    // comparison; the release at 0 adds nothing.
    auto subscription = TheModel().NumActiveWitnessLines.Subscribe([&heard](int v) { heard.push_back(v); });
    hand.PerformInteraction(false);
    EXPECT_EQ(heard, std::vector<int>({0})) << "a delta of 0 notifies nobody";
    hand.Send<Command::SwitchNumActiveWitnessLinesCommand>(2);
    hand.PerformInteraction(false);
    // The release goes from 2 to 0 in one change. Taken off one by one it would read 0, 2, 1, 0.
    EXPECT_EQ(heard, std::vector<int>({0, 2, 0}));
    // The callback writes into the local vector, so it has to be cut off before the vector goes
    // out of scope.
    subscription.Dispose();
}

TEST_F(L098ScenarioTest, ASecondVisitStartsFromAFreshCountThoughTheFirstEndedMidTrace) {
    Load();
    StartA();
    ASSERT_EQ(Count(), 1);
    Flow()->TriggerState("End");
    StepSeconds(0.1);
    ASSERT_EQ(Count(), 1) << "the trace goes on into End";
    // Load also makes a new test pointer. The objects checked below are looked up only after it,
    // so they belong to the second visit.
    Load();
    EXPECT_EQ(Count(), 0);
    auto& panner = Find<CityPannerController>();
    // A count of 1 carried over would have hidden the zones and left the cursor activated.
    EXPECT_TRUE(panner.panLeftTrigger->gameObject().activeSelf()) << "the pan zones show";
    EXPECT_FALSE(Find<WitnessCursorEffectController>().activated);
}

}  // namespace

namespace {

using namespace Codes::Levels::L098::Container::ViewController;

// Has no Load helper: waiting for "Interaction" would let the fade run before the starting colour
// is read.
class L098SkyTest : public Tests::Levels::LevelScenarioFixture {};

TEST_F(L098SkyTest, TheSkyReachesSunsetAt40AndDuskAt50SecondsAfterTheSceneStarts) {
    LoadLevel("L098");
    auto& fader = Find<SkyColorFader>();
    const engine::Color from = fader.skyRenderer->color();
    // Alpha is fixed at 1 because only red, green and blue are compared.
    const auto lerp = [](const engine::Color& a, const engine::Color& b, float t) {
        return engine::Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1);
    };
    const auto expectNear = [&](const engine::Color& want, const char* when) {
        const engine::Color got = fader.skyRenderer->color();
        // For a channel that crosses its whole range, 0.006 allows 0.24 s of error in the 40 s
        // fade and 0.06 s in the 10 s one.
        EXPECT_NEAR(got.r, want.r, 0.006f) << when;
        EXPECT_NEAR(got.g, want.g, 0.006f) << when;
        EXPECT_NEAR(got.b, want.b, 0.006f) << when;
    };
    const double start = SinceLoad(0.0);  // "Introduction" as seconds since the load
    // The time already elapsed is taken off the first wait, so the waits of 20, 5 and 5 s after it
    // land on 40, 45 and 50.
    StepSeconds(20.0 - start);
    expectNear(lerp(from, fader.sunsetColor, 0.5f), "half-way to sunset at 20 s, linear");
    StepSeconds(20.0);
    EXPECT_TRUE(Flow()->IsInState("Interaction")) << "the fade runs on through the change of state";
    expectNear(fader.sunsetColor, "sunset at 40 s");
    EXPECT_TRUE(Logged("SkyColorFader: sunset, fading to dusk"));
    StepSeconds(5.0);
    expectNear(lerp(fader.sunsetColor, fader.duskColor, 0.5f), "half-way to dusk at 45 s");
    StepSeconds(5.0);
    expectNear(fader.duskColor, "dusk at 50 s");
}

}  // namespace
