// Level "L040" played headless and seeded: the puzzle's zone predicate and the Euler read-back,
// the hold timer's lines, the pieces' drawing order and CompareTo, the painting cycle and its
// picture, "L040_A1" counted only in "Interaction", the locking bubble's table, the curtains
// with one and two sets (and a walk that never arrives), the bulb's timeline, the perspective
// lines and their projection, and the two ends: seated, and standing (the facing at x 1.4 and
// 1.6, the walk under the end's freeze to the walk path's end).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Levels/L040/Container/Interaction/RoomInteractables.h"
#include "Codes/Levels/L040/Container/ViewController/InspirationControllers.h"
#include "Codes/Levels/L040/Container/WaitForInspirationContainer.h"
#include "Codes/Levels/L040/L040LevelFlow.h"
#include "Codes/Levels/L040/WaitForInspirationMainActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "scenes/L040/L040Scene.h"

namespace {

using namespace Codes::Levels::L040;
using namespace Codes::Levels::L040::Container;
using namespace Codes::Levels::L040::Container::Interaction;
using namespace Codes::Levels::L040::Container::ViewController;
using engine::Vector3;
using Spine = Codes::Levels::Common::Characters::Spine::SpineBaseController;

// ---------------------------------------------------------------- the zone, by itself

struct ZoneCase {
    float x, y;
    bool in;
};

TEST(L040Zone, BothAxesNearZeroOrBothNear180WithStrictBounds) {
    for (const ZoneCase c : {ZoneCase{358, 2, true}, ZoneCase{178, 183, true}, ZoneCase{2, 180, false}, ZoneCase{5, 0, false},
                             ZoneCase{4.9f, 355.1f, true}, ZoneCase{0, 0, true}, ZoneCase{180, 0, false}})
        EXPECT_EQ(PerspectiveInspirationController::IsInTargetZone(c.x, c.y, 5.0f), c.in) << c.x << ", " << c.y;
}

TEST(L040Zone, ARotationMadeFrom180And180ReadsBackInTheFirstClause) {
    // x comes back from an arcsine (within 90 of 0): (180, 180, 0) is the same turn as (0, 0, 180).
    const Vector3 e = engine::Quaternion::Euler(180, 180, 0).eulerAngles();
    EXPECT_NEAR(std::fmod(e.x + 1.0f, 360.0f) - 1.0f, 0.0f, 0.01f);
    EXPECT_NEAR(std::fmod(e.y + 1.0f, 360.0f) - 1.0f, 0.0f, 0.01f);
    EXPECT_NEAR(e.z, 180.0f, 0.01f);
    EXPECT_TRUE(PerspectiveInspirationController::IsInTargetZone(e.x, e.y, 5.0f));
}

// ---------------------------------------------------------------- the level

class L040ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void Load() {
        LoadLevel("L040", [] { Codes::Modules::AchievementSystem::AchievementManager::Instance(); });
        flow = &Find<L040LevelFlow>();
        adam = &Find<WaitForInspirationMainActorController>();
        bubble = &Find<LockingScalableThinkingBubbleController>();
        curtain = &Find<CurtainInteractable>();
        for (auto* p : engine::FindObjectsOfType<PerspectiveInspirationController>())
            if (p->type == EInspirationType::Cat) cat = p;
    }
    void ToInteraction() { ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 8)); }
    // Into "Interaction" with the bubble open and Adam free.
    void ToThinking() {
        ToInteraction();
        ASSERT_TRUE(StepUntil([&] { return !bubble->SeqActive() && !adam->lockout; }, 3));
    }
    template <class C>
    void Send(C&& command) {
        WaitForInspirationContainer::Container()->SendCommand(command);
    }
    EAdamState State() const { return WaitForInspirationContainer::LiveModel()->AdamState.Value(); }
    size_t Count(const std::string& fragment) const { return LinesWith(fragment).size(); }
    double FirstTime(const std::string& fragment) const {
        auto lines = LinesWith(fragment);
        return lines.empty() ? -1.0 : lines.front().time;
    }
    std::string Clip(engine::SkeletonAnimation* skeleton) const {
        auto entry = skeleton ? skeleton->state().GetCurrent(0) : nullptr;
        return entry ? entry->animationName() : "";
    }
    bool CanvasIn(const char* state) const {
        return adam->trashCanAnimator->GetCurrentAnimatorStateInfo(0).IsName(state);
    }
    Codes::Modules::InteractableSystem::Actors::InteractableActor* Actor() const { return adam->interactableActor.get(); }
    void Stand() {
        Send(Command::SwitchAdamStateCommand(EAdamState::Walking));
        StepSeconds(0.1);
    }

    engine::Ref<L040LevelFlow> flow;
    engine::Ref<WaitForInspirationMainActorController> adam;
    engine::Ref<LockingScalableThinkingBubbleController> bubble;
    engine::Ref<CurtainInteractable> curtain;
    engine::Ref<PerspectiveInspirationController> cat;
};

TEST_F(L040ScenarioTest, ThePaintingCycleRunsAtItsTimesAndPaintsTheLastInspirationThatWentOff) {
    Load();
    // "Introduction" starts the first painting (the cat: no inspiration has gone off yet).
    ASSERT_NE(adam->paintingAdam.get(), nullptr);
    EXPECT_EQ(Clip(adam->paintingAdam.get()), "Paint");
    StepSeconds(0.9);
    EXPECT_TRUE(CanvasIn("Blank"));
    StepSeconds(0.2);  // 1.1 s
    EXPECT_TRUE(CanvasIn("Cat"));
    EXPECT_EQ(State(), EAdamState::Painting);
    StepSeconds(1.95);  // 3.05 s
    EXPECT_EQ(State(), EAdamState::ConsiderPainting);
    EXPECT_NEAR(FirstTime("Adam state became: ConsiderPainting"), 3.0, 0.05);
    EXPECT_EQ(Clip(adam->paintingAdam.get()), "Idle");
    StepSeconds(1.0);  // 4.05 s
    EXPECT_EQ(Clip(adam->paintingAdam.get()), "CrumplePaper");
    EXPECT_TRUE(CanvasIn("Cat"));
    StepSeconds(0.5);  // 4.55 s
    EXPECT_TRUE(CanvasIn("Crumple"));
    EXPECT_TRUE(flow->IsInState("Introduction"));
    StepSeconds(1.5);  // 6.05 s: "Interaction", then Thinking
    EXPECT_TRUE(flow->IsInState("Interaction"));
    EXPECT_EQ(State(), EAdamState::Thinking);
    EXPECT_EQ(Clip(adam->paintingAdam.get()), "Think");
    EXPECT_NEAR(FirstTime("Adam state became: Thinking"), 6.0, 0.05);

    // An inspiration that went off is the next picture: GoldExperience is "PaintGiorno".
    Send(Command::ToggleInspirationCommand(EInspirationType::GoldExperience, false));
    EXPECT_EQ(adam->mostRecentInspiration, EInspirationType::GoldExperience);
    Send(Command::SwitchAdamStateCommand(EAdamState::Painting));
    StepSeconds(1.05);
    EXPECT_TRUE(CanvasIn("Giorno"));
}

TEST_F(L040ScenarioTest, TheThirdPaintingBegunInInteractionUnlocksA1AndTheLineRepeats) {
    Load();
    ToThinking();
    // The first painting ("Introduction") was not counted.
    EXPECT_EQ(flow->numPaintingsPainted, 0);
    for (int i = 1; i <= 4; ++i) {
        Send(Command::SwitchAdamStateCommand(EAdamState::Painting));
        EXPECT_EQ(flow->numPaintingsPainted, i);
        StepSeconds(0.1);
        EXPECT_EQ(Count("Achievement: L040_A1 is unlocked!"), static_cast<size_t>(i < 3 ? 0 : i - 2)) << "painting " << i;
        EXPECT_EQ(Unlocked("L040_A1"), i >= 3);
        Send(Command::SwitchAdamStateCommand(EAdamState::Thinking));
    }
    // A painting in "End" is not counted.
    flow->TriggerState("End");
    StepSeconds(0.1);
    Send(Command::SwitchAdamStateCommand(EAdamState::Painting));
    EXPECT_EQ(flow->numPaintingsPainted, 4);
}

TEST_F(L040ScenarioTest, TheHoldTimerStartsInTheZoneAndIsCancelledOutOfItOrOutOfThinking) {
    Load();
    ToThinking();
    Send(Command::ToggleInspirationCommand(EInspirationType::Cat, true));
    auto& pivot = cat->pivotRigidbody->transform();
    auto put = [&](const Vector3& euler) {
        pivot.SetRotation(engine::Quaternion::Euler(euler));
        cat->pivotRigidbody->SetAngularVelocity({0, 0, 0});
        StepSeconds(0.1);
    };
    put({0, 2, 0});    // in
    put({0, 20, 0});   // out
    put({0, 358, 0});  // in again: a new hold from the start
    EXPECT_EQ(Count("Starting finish timer!"), 2u);
    EXPECT_EQ(Count("Cancelling finish timer!"), 1u);
    // Leaving Thinking cancels the hold; nothing is tested while Adam is not Thinking.
    Send(Command::SwitchAdamStateCommand(EAdamState::Walking));
    EXPECT_EQ(Count("Cancelling finish timer!"), 2u);
    StepSeconds(1.5);
    EXPECT_EQ(Count("Starting finish timer!"), 2u);
    EXPECT_FALSE(Logged("Finishing rotation with:"));
    // Held a whole second while Thinking, the puzzle finishes: locked, turned home, Painting, off.
    Send(Command::SwitchAdamStateCommand(EAdamState::Thinking));
    ASSERT_TRUE(StepUntil([&] { return !bubble->SeqActive(); }, 3));
    put({358, 1, 0});
    ASSERT_TRUE(StepUntil([&] { return Logged("Finishing rotation with:"); }, 1.5));
    EXPECT_TRUE(adam->lockout);
    EXPECT_FALSE(cat->acceptInputs);
    ASSERT_TRUE(StepUntil([&] { return State() == EAdamState::Painting; }, 1.5));
    EXPECT_FALSE(cat->pivotRigidbody->gameObject().activeSelf());
    const Vector3 home = pivot.eulerAngles();
    for (float a : {home.x, home.y, home.z}) EXPECT_NEAR(std::fmod(a + 1.0f, 360.0f) - 1.0f, 0.0f, 0.05f);
}

TEST_F(L040ScenarioTest, TheMoveInputSpinsThePivotAboutTheSwappedAxesAndTheSpinOutlivesTheRelease) {
    Load();
    ToThinking();
    Send(Command::ToggleInspirationCommand(EInspirationType::Cat, true));
    const float y0 = cat->pivotRigidbody->transform().eulerAngles().y;
    adam->PerformMove({1, 0});  // a push right turns about -y
    EXPECT_EQ(cat->torque, Vector3(0, -1, 0));
    StepSeconds(0.5);
    const float y1 = cat->pivotRigidbody->transform().eulerAngles().y;
    EXPECT_LT(y1, y0);
    adam->PerformMove({0, 0});  // exactly zero: no more torque, the spin goes on a little
    EXPECT_FALSE(cat->applyTorque);
    EXPECT_EQ(cat->torque, Vector3(0, -1, 0));
    StepSeconds(0.05);
    EXPECT_LT(cat->pivotRigidbody->transform().eulerAngles().y, y1);
    // Another type's toggle changes nothing here; a push up turns about -x.
    Send(Command::ToggleInspirationCommand(EInspirationType::Dog, false));
    EXPECT_TRUE(cat->pivotRigidbody->gameObject().activeSelf());
    adam->PerformMove({0, 1});
    EXPECT_EQ(cat->torque, Vector3(-1, 0, 0));
}

TEST_F(L040ScenarioTest, PiecesAreDrawnInOrderOfTheirWorldDepthAndCompareOnlyWithPieces) {
    Load();
    auto& holder = engine::GameObject::Create("PieceTest");
    auto& controller = holder.AddComponent<PerspectiveInspirationController>();
    controller.acceptInputs = true;
    std::vector<PerspectivePuzzlePiece*> pieces;
    for (float z : {0.5f, -1.0f, 2.0f}) {
        auto& go = engine::GameObject::Create("Piece");
        go.transform().SetPosition({0, 0, z});
        auto& piece = go.AddComponent<PerspectivePuzzlePiece>();
        piece.sortingGroup = &go.AddComponent<engine::SortingGroup>();
        controller.puzzlePieces.emplace_back(&piece);
        pieces.push_back(&piece);
    }
    controller.SortPieces();
    EXPECT_EQ(pieces[0]->sortingGroup->sortingOrder(), 1);
    EXPECT_EQ(pieces[1]->sortingGroup->sortingOrder(), 0);
    EXPECT_EQ(pieces[2]->sortingGroup->sortingOrder(), 2);
    EXPECT_EQ(pieces[0]->CompareTo(nullptr), 1);
    EXPECT_LT(pieces[1]->CompareTo(pieces[0]), 0);
    EXPECT_EQ(pieces[0]->CompareTo(pieces[0]), 0);
    try {
        pieces[0]->CompareTo(&holder.transform());
        ADD_FAILURE() << "a transform compared with a piece";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Object is not a PerspectivePuzzlePiece!");
    }
    // Without accepting input the orders stay.
    controller.acceptInputs = false;
    pieces[0]->transform().SetPosition({0, 0, -5});
    controller.SortPieces();
    EXPECT_EQ(pieces[0]->sortingGroup->sortingOrder(), 1);
}

// ---------------------------------------------------------------- the locking bubble

struct BubbleCase {
    const char* name;
    bool stand;        // a stand request first
    bool openFirst;    // the sequence is an open (else a close)
    int overrides;     // actions stored during the sequence
    bool killIt;       // a new close kills the sequence mid-way
    bool walks;        // Adam ends Walking
    int secondRuns;    // times the last stored action ran
};

class L040BubbleTable : public L040ScenarioTest, public testing::WithParamInterface<BubbleCase> {};

TEST_P(L040BubbleTable, LocksForEachSequenceAndUsesTheHeldStandOrTheStoredAction) {
    const BubbleCase& c = GetParam();
    Load();
    ToThinking();
    if (c.openFirst) {
        bubble->CloseBubbles();
        ASSERT_TRUE(StepUntil([&] { return !bubble->SeqActive(); }, 3));
    }
    if (c.stand) Send(Command::TryStandCommand());
    StepSeconds(0.5);
    EXPECT_EQ(State(), EAdamState::Thinking) << "a stand waits for a sequence's end";
    if (c.openFirst)
        bubble->OpenBubbles();
    else
        bubble->CloseBubbles();
    // The sequence's first step runs with its first update.
    StepSeconds(0.02);
    EXPECT_TRUE(bubble->SeqActive());
    EXPECT_TRUE(adam->lockout);
    int first = 0, second = 0;
    if (c.overrides >= 1) bubble->OverrideOnCompleteAction([&first] { ++first; });
    if (c.overrides >= 2) bubble->OverrideOnCompleteAction([&second] { ++second; });
    if (c.killIt) {
        StepSeconds(0.3);
        bubble->CloseBubbles();
        EXPECT_TRUE(adam->lockout) << "the killed sequence unlocks nothing";
        EXPECT_EQ(first + second, 0);
    }
    ASSERT_TRUE(StepUntil([&] { return !bubble->SeqActive(); }, 3));
    EXPECT_FALSE(adam->lockout);
    EXPECT_EQ(State() == EAdamState::Walking, c.walks);
    EXPECT_EQ(c.overrides == 2 ? second : first, c.secondRuns);
    if (c.overrides == 2) {
        EXPECT_EQ(first, 0);
    }
    EXPECT_FALSE(bubble->standBuffered);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, L040BubbleTable,
    testing::Values(BubbleCase{"StandThenClose", true, false, 0, false, true, 0},
                    BubbleCase{"StandAndOverride", true, false, 1, false, false, 1},
                    BubbleCase{"TwoOverrides", false, false, 2, false, false, 1},
                    BubbleCase{"KilledSequence", false, true, 1, true, false, 1},
                    BubbleCase{"StandWithNoSequenceThenOpen", true, true, 0, false, true, 0}),
    [](const testing::TestParamInfo<BubbleCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the curtains

class L040CurtainSets : public L040ScenarioTest, public testing::WithParamInterface<int> {};

TEST_P(L040CurtainSets, EachTouchFlipsTheNextSetAndTheLastUnlocksA0ASecondLater) {
    const int sets = GetParam();
    Load();
    ToThinking();
    curtain->curtainSets.resize(sets);
    Stand();
    engine::RaycastHit2D hit{};
    for (int i = 1; i <= sets; ++i) {
        curtain->InteractWith(hit, Actor());
        EXPECT_TRUE(curtain->lockout);
        StepSeconds(0.1);
        curtain->InteractWith(hit, Actor());  // during the walk: ignored
        // Arrived (Adam's curtain pose has begun), the set not yet flipped: still locked.
        ASSERT_TRUE(StepUntil([&] { return adam->lockout; }, 8)) << "set " << i;
        EXPECT_TRUE(curtain->lockout) << "between the arrival and the flip";
        ASSERT_TRUE(StepUntil([&] { return Logged("L040: the curtain flips set " + std::to_string(i)); }, 8)) << "set " << i;
        const double flipped = Now();
        EXPECT_TRUE(adam->lockout) << "Adam's curtain pose";
        curtain->InteractWith(hit, Actor());  // during the flip: ignored
        EXPECT_EQ(curtain->setIndex, i);
        if (i == sets) {
            EXPECT_FALSE(curtain->interactableTrigger->enabled());
            ASSERT_TRUE(StepUntil([&] { return Logged("Achievement: L040_A0 is unlocked!"); }, 3));
            EXPECT_NEAR(FirstTime("Achievement: L040_A0 is unlocked!") - flipped, 1.0, 0.1);
            EXPECT_TRUE(Unlocked("L040_A0"));
        } else {
            EXPECT_TRUE(curtain->interactableTrigger->enabled());
            EXPECT_FALSE(Logged("Achievement: L040_A0"));
        }
        ASSERT_TRUE(StepUntil([&] { return !curtain->lockout && !adam->lockout; }, 3));
        EXPECT_FALSE(curtain->curtainSets[i - 1]->curtainDownTransform->gameObject().activeSelf());
        EXPECT_TRUE(curtain->curtainSets[i - 1]->curtainUpTransform->gameObject().activeSelf());
    }
    EXPECT_EQ(Count("L040: the curtain flips set"), static_cast<size_t>(sets));
}

INSTANTIATE_TEST_SUITE_P(OneAndTwo, L040CurtainSets, testing::Values(1, 2));

TEST_F(L040ScenarioTest, AWalkToTheCurtainThatNeverArrivesLeavesItFreeToTouchAgain) {
    Load();
    ToThinking();
    Stand();
    engine::RaycastHit2D hit{};
    curtain->InteractWith(hit, Actor());
    StepSeconds(0.1);
    ASSERT_TRUE(curtain->lockout);
    // The walk is cut short (a new walk, a destroyed path, …): no arrival, no flip.
    curtain->interactableMoveTarget->moveTween.Kill();
    StepSeconds(0.5);
    EXPECT_FALSE(curtain->lockout);
    curtain->InteractWith(hit, Actor());
    ASSERT_TRUE(StepUntil([&] { return Logged("L040: the curtain flips set 1"); }, 8));
}

// ---------------------------------------------------------------- the bulb

TEST_F(L040ScenarioTest, TheBulbShowsFadesInWithItsStarsAndFadesOutAtItsTimes) {
    Load();
    auto* bulb = adam->paintingInspirationBulb.get();
    ASSERT_NE(bulb, nullptr);
    auto* r = bulb->bulbRenderer.get();
    // Nothing of the bulb shows while it is transparent: no part of it is drawn opaque.
    auto nothingShows = [&] {
        for (auto* part : bulb->gameObject().GetComponentsInChildren<engine::SpriteRenderer>())
            if (part->gameObject().activeInHierarchy() && part->color().a > 0.0f) return false;
        return true;
    };
    EXPECT_FALSE(r->gameObject().activeSelf());
    bulb->Activate();
    EXPECT_TRUE(r->gameObject().activeSelf());
    EXPECT_EQ(r->color().a, 0.0f);
    EXPECT_TRUE(nothingShows()) << "shown, transparent";
    StepSeconds(0.95);
    EXPECT_EQ(r->color().a, 0.0f);
    EXPECT_FALSE(bulb->starParticles->isPlaying());
    StepSeconds(0.2);  // 1.15 s
    EXPECT_TRUE(bulb->starParticles->isPlaying());
    EXPECT_NEAR(r->color().a, 1.0f, 1e-4f);
    StepSeconds(1.9);  // 3.05 s
    EXPECT_NEAR(r->color().a, 1.0f, 1e-4f);
    StepSeconds(0.5);  // 3.55 s: fading
    EXPECT_GT(r->color().a, 0.05f);
    EXPECT_LT(r->color().a, 0.95f);
    StepSeconds(0.6);  // 4.15 s
    EXPECT_NEAR(r->color().a, 0.0f, 1e-4f);
    EXPECT_TRUE(r->gameObject().activeSelf());
    EXPECT_TRUE(nothingShows()) << "faded out";
    // A second Activate during a light-up makes it transparent again; the first one's timers
    // still run, so its fade-in comes at 1 s after the first.
    bulb->Activate();
    StepSeconds(0.5);
    bulb->Activate();
    EXPECT_EQ(r->color().a, 0.0f);
    StepSeconds(0.6);  // 1.1 s after the first
    EXPECT_NEAR(r->color().a, 1.0f, 1e-4f);
}

// ---------------------------------------------------------------- the lines

TEST_F(L040ScenarioTest, LinesAreMadePerNeighbourPairAndLookWholeFromTheRenderCamera) {
    Load();
    auto& lines = Find<PerspectiveLineController>();
    auto* container = lines.lineContainer.get();
    auto waypoint = [&](const Vector3& at) {
        auto& go = engine::GameObject::Create("Waypoint", container);
        go.transform().SetLocalPosition(at);
        return engine::Ref<engine::Transform>(&go.transform());
    };
    const Vector3 cameraAt = lines.rtCamTransform->position();
    // Groups of 4, 1 and 2 waypoints; the last group's first point sits at the camera.
    auto& camPoint = engine::GameObject::Create("AtCamera");
    camPoint.transform().SetPosition(cameraAt);
    lines.lineGroups = {{{waypoint({-1, 0, 0}), waypoint({0, 1, 0}), waypoint({1, 0, 0}), waypoint({1, -1, 0.5f})}},
                        {{waypoint({2, 2, 0})}},
                        {{engine::Ref<engine::Transform>(&camPoint.transform()), waypoint({0, -1, 0})}}};
    // The container's frame is the world's turned no way (the solved pivot), so a push along a
    // world ray is one along the same ray in the container.
    cat->pivotRigidbody->transform().SetRotation(engine::Quaternion::identity());
    Send(Command::ToggleInspirationCommand(EInspirationType::Dog, true));
    EXPECT_TRUE(lines.createdLines.empty()) << "another type";
    Send(Command::ToggleInspirationCommand(EInspirationType::Cat, true));
    ASSERT_EQ(lines.createdLines.size(), 4u);
    // Through a pinhole at the render camera each pushed end lies on its waypoint's ray: the
    // push is along the ray from the camera, by 0.5 to 2 units.
    struct End {
        int line, point;
        engine::Transform* waypoint;
    };
    auto& g0 = lines.lineGroups[0].waypoints;
    const std::vector<End> ends = {{0, 0, g0[0].get()}, {0, 1, g0[1].get()}, {1, 1, g0[2].get()}, {2, 1, g0[3].get()}};
    for (const End& e : ends) {
        auto* line = lines.createdLines[e.line]->GetComponent<engine::LineRenderer>();
        const Vector3 local = line->GetPosition(e.point);
        // The line's own space is the container's: the pushed end in the world.
        const Vector3 pushed = container->TransformPoint(local);
        const Vector3 toWaypoint = (container->TransformPoint(e.waypoint->localPosition()) - cameraAt).normalized();
        const Vector3 toEnd = (pushed - cameraAt).normalized();
        EXPECT_NEAR(Vector3::Dot(toWaypoint, toEnd), 1.0f, 1e-4f) << "line " << e.line << " end " << e.point;
        const float push = (local - e.waypoint->localPosition()).magnitude();
        EXPECT_GE(push, 0.5f - 1e-4f);
        EXPECT_LE(push, 2.0f + 1e-4f);
    }
    // The waypoint at the camera gets no push.
    auto* last = lines.createdLines[3]->GetComponent<engine::LineRenderer>();
    EXPECT_EQ(last->GetPosition(0), camPoint.transform().localPosition());
    // An off removes them all; a second off finds nothing.
    Send(Command::ToggleInspirationCommand(EInspirationType::Cat, false));
    EXPECT_TRUE(lines.createdLines.empty());
    Send(Command::ToggleInspirationCommand(EInspirationType::Cat, false));
    EXPECT_TRUE(lines.createdLines.empty());
}

// ---------------------------------------------------------------- the ends

TEST_F(L040ScenarioTest, SeatedTheFinalPaintingFollowsTheBulbAndTheTurnAndExitComesEightSecondsAfterEnd) {
    Load();
    ToThinking();
    Send(Command::ToggleInspirationCommand(EInspirationType::Final, true));
    ASSERT_TRUE(flow->IsInState("End"));
    // The birds' line, in blue.
    EXPECT_TRUE(Logged("<color=#0000FF> BirdController OnEndEnter - outside animation </color>"));
    const double end = Now();
    EXPECT_TRUE(adam->paintingInspirationBulb->bulbRenderer->gameObject().activeSelf());
    StepSeconds(0.1);
    EXPECT_EQ(Clip(adam->paintingAdam.get()), "Turn");
    Send(Command::ToggleInspirationCommand(EInspirationType::Final, false));
    StepSeconds(2.0);
    EXPECT_EQ(Clip(adam->paintingAdam.get()), "Paint");
    StepSeconds(1.0);
    EXPECT_TRUE(CanvasIn("Final"));
    ASSERT_TRUE(StepUntil([&] { return Logged(" [State Machine Log] - enter Exit "); }, 10));
    EXPECT_NEAR(FirstTime(" [State Machine Log] - enter Exit ") - end, 8.0, 0.1);
    EXPECT_FALSE(Logged("CrumplePaper"));
}

struct FacingCase {
    float x;
    Spine::Direction facing;
};

class L040StandingEnd : public L040ScenarioTest, public testing::WithParamInterface<FacingCase> {};

TEST_P(L040StandingEnd, FacesByTheThresholdThenWalksUnderTheFreezeToThePathsEndAndPaints) {
    const FacingCase& c = GetParam();
    Load();
    ToThinking();
    Stand();
    adam->transform().SetPosition({c.x, Scenes::L040::kStoolSpot.y, adam->transform().position().z});
    StepSeconds(0.2);
    Send(Command::ToggleInspirationCommand(EInspirationType::Final, true));
    ASSERT_TRUE(flow->IsInState("End"));
    EXPECT_TRUE(adam->standingInspirationBulb->bulbRenderer->gameObject().activeSelf());
    auto* spine = adam->GetAdamSpineController();
    ASSERT_NE(spine, nullptr);
    EXPECT_EQ(spine->FacingDirection(), c.facing);
    EXPECT_EQ(Clip(adam->standingAdam.get()), "Idle_Back");
    // 2 s + 3.5 s later the walk to the left end (x 1.4 and 1.6 are both left of the right end).
    StepSeconds(5.4);
    EXPECT_NEAR(adam->transform().position().x, c.x, 0.05f);
    ASSERT_TRUE(StepUntil([&] { return adam->paintingAdam->gameObject().activeSelf(); }, 4)) << "the walk never arrived";
    EXPECT_NEAR(adam->transform().position().x, Scenes::L040::kLeftEnd.x, 0.05f);
    EXPECT_FALSE(adam->standingAdam->gameObject().activeSelf());
    // The shadows go with their figures: none left on the floor where he stood.
    EXPECT_TRUE(adam->paintingShadow->gameObject().activeSelf());
    EXPECT_FALSE(adam->standingShadow->gameObject().activeSelf());
    EXPECT_EQ(Clip(adam->paintingAdam.get()), "Paint");
    // The walk froze and released nothing: the end's freeze still holds the body.
    StepSeconds(0.5);
    auto* body = adam->gameObject().GetComponent<engine::Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->simulated());
    ASSERT_TRUE(StepUntil([&] { return Logged(" [State Machine Log] - enter Exit "); }, 8));
    EXPECT_NEAR(adam->transform().position().x, Scenes::L040::kLeftEnd.x, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(ByX, L040StandingEnd, testing::Values(FacingCase{1.4f, Spine::Direction::Right}, FacingCase{1.6f, Spine::Direction::Left}),
                         [](const testing::TestParamInfo<FacingCase>& info) { return info.param.x < 1.5f ? std::string("X1_4") : std::string("X1_6"); });

TEST_F(L040ScenarioTest, RightOfTheRightEndTheStandingEndWalksToTheRightEnd) {
    Load();
    ToThinking();
    Stand();
    EXPECT_EQ(adam->FinalSpotFor(Scenes::L040::kRightEnd.x - 0.01f), adam->leftEndWalkPath.get());
    EXPECT_EQ(adam->FinalSpotFor(Scenes::L040::kRightEnd.x), adam->rightEndWalkPath.get());
    adam->transform().SetPosition({6.0f, Scenes::L040::kStoolSpot.y, adam->transform().position().z});
    StepSeconds(0.2);
    Send(Command::ToggleInspirationCommand(EInspirationType::Final, true));
    ASSERT_TRUE(StepUntil([&] { return adam->paintingAdam->gameObject().activeSelf(); }, 9));
    EXPECT_NEAR(adam->transform().position().x, Scenes::L040::kRightEnd.x, 0.05f);
}

}  // namespace

namespace {

// ---------------------------------------------------------------- the sky and the easel

TEST_F(L040ScenarioTest, TheCloudsDriftWhileAnInspirationIsOnAndTheCoverPartsAndCloses) {
    Load();  // in "Introduction": no inspiration timer runs yet
    auto& clouds = Find<BackgroundCloudScrollController>();
    auto& cover = Find<CloudCoverController>();
    auto* g1 = clouds.cloudGroup1.get();
    auto* g2 = clouds.cloudGroup2.get();
    const Vector3 start1 = g1->localPosition(), start2 = g2->localPosition();
    // An off with no on: nothing moves, no "Reset".
    Send(Command::ToggleInspirationCommand(EInspirationType::Dog, false));
    StepSeconds(1.0);
    EXPECT_EQ(g1->localPosition(), start1);
    EXPECT_FALSE(cover.parted);
    // On: both groups drift left at the scroll speed; any type's off stops them where they are.
    Send(Command::ToggleInspirationCommand(EInspirationType::Cat, true));
    EXPECT_TRUE(cover.parted);
    StepSeconds(1.0);
    EXPECT_NEAR(g1->localPosition().x, start1.x - clouds.scrollSpeed * 1.0f, 0.05f);
    EXPECT_NEAR(g2->localPosition().x, start2.x - clouds.scrollSpeed * 1.0f, 0.05f);
    Send(Command::ToggleInspirationCommand(EInspirationType::Dog, false));
    EXPECT_FALSE(cover.parted);
    const Vector3 stopped = g1->localPosition();
    StepSeconds(1.0);
    EXPECT_EQ(g1->localPosition(), stopped);
    EXPECT_TRUE(cover.cloudCoverAnimator->GetCurrentAnimatorStateInfo(0).IsName("Closing"));
    // A whole cycle: group 2 reaches group 1's start, then both jump back and go on.
    Send(Command::ToggleInspirationCommand(EInspirationType::Cat, true));
    StepSeconds(0.1);
    EXPECT_TRUE(cover.cloudCoverAnimator->GetCurrentAnimatorStateInfo(0).IsName("Parted"));
    const float left = g2->localPosition().x - start1.x;
    StepSeconds(left / clouds.scrollSpeed + 0.05f);
    EXPECT_NEAR(g2->localPosition().x, start2.x - 0.05f * clouds.scrollSpeed, 0.1f) << "restarted from the start";
}

TEST_F(L040ScenarioTest, EachEaselTouchBringsTheNextPictureForwardAndWrapsRound) {
    Load();
    ToThinking();
    Stand();
    auto& easel = Find<EaselInteractable>();
    engine::RaycastHit2D hit{};
    const size_t n = easel.paintingSprites.size();
    ASSERT_GE(n, 2u);
    for (size_t touch = 1; touch <= n + 1; ++touch) {
        easel.InteractWith(hit, Actor());
        EXPECT_TRUE(easel.lockout);
        EXPECT_TRUE(adam->lockout) << "Adam's back turn";
        easel.InteractWith(hit, Actor());  // during the swap: ignored
        EXPECT_EQ(easel.currentPaintingIndex, static_cast<int>(touch % n));
        ASSERT_TRUE(StepUntil([&] { return !easel.lockout && !adam->lockout; }, 3));
        // The holder that stayed is in front with the new picture; the swung one is back at rest.
        EXPECT_EQ(easel.frontPainting->paintingRenderer->sprite(), easel.paintingSprites[touch % n]);
        EXPECT_EQ(easel.frontPainting->sortingGroup->sortingLayerName(), "Middle");
        EXPECT_EQ(easel.backPainting->sortingGroup->sortingLayerName(), "Background");
        EXPECT_NEAR((easel.backPainting->transform().localPosition() - easel.restPosition).magnitude(), 0.0f, 1e-3f);
    }
}

}  // namespace
