// Level "L077" played headless: the cloth's rates per ring, its ring exits, droplets and smoke, a
// fire that burns out and counts as dry, "End" once; the knots' clamps and one step per move
// input; the rope's segments and line and a count it cannot be built with; Adam at the stands; a
// second visit's fresh model.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Brinvale/Constants/LayerConstants.h"
#include "Codes/Levels/L077/AdamNakedMainActorController.h"
#include "Codes/Levels/L077/Container/WaitClothDryContainer.h"
#include "Codes/Levels/L077/Gameplay/ClothControls.h"
#include "Codes/Levels/L077/Gameplay/RopeControls.h"
#include "Codes/Levels/L077/Interaction/RopeStandItem.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"

namespace {

using namespace Codes::Levels::L077;
using namespace Codes::Levels::L077::Gameplay;
using Codes::Levels::L077::Interaction::RopeStandItem;
using Container::WaitClothDryContainer;
using Ring = FireRingTrigger::FireRingType;

// Holds the lookups the tests share. Each accessor searches the running level again when called,
// so the tests can use them after a reload, but a reference taken from one belongs to the visit it
// was taken in.
class L077ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    // The hook goes to LoadLevel, so a test can change component fields before the wait for
    // "Interaction" begins. A failed ASSERT_TRUE returns from Load alone, not from the test that
    // called it, and needs a function returning void.
    void Load(const std::function<void()>& before = [] {}) {
        LoadLevel("L077", before);
        ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Interaction"); }, 4.0));
    }
    // Dereferences the live model unchecked, so call it only once a level is loaded.
    Container::Model::RopeModel& Model() { return *WaitClothDryContainer::LiveModel(); }
    std::vector<ClothUnitControl*> Pieces() { return engine::FindObjectsOfType<ClothUnitControl>(); }
    // A piece taken out of the frame loop, so a test steps it by hand.
    ClothUnitControl& StillPiece() {
        // front() needs at least one piece in the level. The group is disabled along with the
        // piece, so that wetness set by hand cannot make it send "End" in the middle of a test.
        // Tweens started by the piece still advance when frames are stepped.
        auto& piece = *Pieces().front();
        piece.SetEnabled(false);
        Find<ClothGroupControl>().SetEnabled(false);
        return piece;
    }
    // Returns the first stand with this location. If there is none it throws, which gtest reports
    // as a failure of the running test, so callers need no null check.
    RopeStandItem& Stand(EStandLocation location) {
        for (auto* s : engine::FindObjectsOfType<RopeStandItem>())
            if (s->standLocation == location) return *s;
        throw std::runtime_error("no stand");
    }
    // Matches a part of any recorded error, so a test does not depend on what the logger puts
    // around the message.
    bool ErrorWith(const std::string& fragment) const {
        for (const auto& e : Errors())
            if (e.find(fragment) != std::string::npos) return true;
        return false;
    }
};

TEST_F(L077ScenarioTest, EachRingDriesAndHeatsAtItsRates) {
    Load();
    struct Case {
        Ring ring;
        bool holdCold;  // the temperature kept from rising, to time the drying alone
        double drySeconds;  // < 0: not dry before the fire
        double fireSeconds;  // < 0: never on fire
    };
    // The times follow from a wetness of 0.6 and a temperature climbing from 0 to 1. Out loses 0.6
    // in 200 s, or 0.003 per second; Safe 0.008, Dangerous 0.03 and Burn 0.12. Dangerous heats by
    // 0.15 per second (1 / 0.15 = 6.67 s) and Burn by 0.4 (2.5 s). In both of these the fire comes
    // before the piece could dry, so their drying is timed with the heat held down.
    const std::vector<Case> cases = {
        {Ring::Out, false, 200.0, -1},      {Ring::Safe, false, 75.0, -1},      {Ring::Dangerous, true, 20.0, -1},
        {Ring::Burn, true, 5.0, -1},        {Ring::Dangerous, false, -1, 6.67}, {Ring::Burn, false, -1, 2.5},
    };
    auto& piece = StillPiece();
    const float dt = 1.0f / 60.0f;
    for (const Case& c : cases) {
        // One piece serves all cases, so everything the last case left must be cleared. With
        // isOnFire still set from the Dangerous case, the Burn case would stop after its first
        // step and report a fire at 1/60 s.
        piece.wetness = 0.6f;
        piece.temperature = 0.0f;
        piece.isOnFire = false;
        piece.isBurntOut = false;
        piece.currentRange = c.ring;
        double t = 0, dryAt = -1, fireAt = -1;
        // The limit of 250 s lies above the longest expected time, 200 s, and ends the loop if
        // neither event comes. Whichever event comes first stops the loop, and the other time
        // keeps its -1, which the checks below read as "did not happen".
        while (t < 250 && dryAt < 0 && fireAt < 0) {
            if (c.holdCold) piece.temperature = 0.0f;
            piece.UpdateHeatAndWetness(dt);
            t += dt;
            if (piece.isOnFire) fireAt = t;
            else if (piece.IsDry()) dryAt = t;
        }
        // The tolerance of 0.05 s is three steps of 1/60 s, enough for the event being noticed
        // only at the end of a step.
        if (c.drySeconds > 0) EXPECT_NEAR(dryAt, c.drySeconds, 0.05) << static_cast<int>(c.ring);
        else EXPECT_LT(dryAt, 0) << static_cast<int>(c.ring);
        if (c.fireSeconds > 0) {
            EXPECT_NEAR(fireAt, c.fireSeconds, 0.05) << static_cast<int>(c.ring);
            EXPECT_FLOAT_EQ(piece.temperature, 1.0f);
        } else {
            EXPECT_LT(fireAt, 0) << static_cast<int>(c.ring);
        }
    }
}

TEST_F(L077ScenarioTest, LeavingARingPutsThePieceInTheNextOuterOne) {
    Load();
    auto& piece = StillPiece();
    auto& outRing = engine::GameObject::Create("OutRing");
    outRing.AddComponent<engine::CircleCollider2D>();
    // The type has to be set before the search below, which files every trigger it finds under its
    // type.
    outRing.AddComponent<FireRingTrigger>().type = Ring::Out;
    // Indexed by the value of the ring type, so the four slots must cover all its values, and Out
    // must be 0 for the direct assignment to slot 0 to fit.
    std::vector<engine::Collider2D*> rings(4, nullptr);
    rings[0] = outRing.GetComponent<engine::Collider2D>();
    for (auto* r : engine::FindObjectsOfType<FireRingTrigger>())
        rings[static_cast<size_t>(r->type)] = r->gameObject().GetComponent<engine::Collider2D>();
    // Pairs of the ring left and the ring expected afterwards. Out has nothing beyond it, so
    // leaving it gives Out again.
    const std::pair<Ring, Ring> cases[] = {
        {Ring::Safe, Ring::Out}, {Ring::Dangerous, Ring::Safe}, {Ring::Burn, Ring::Dangerous}, {Ring::Out, Ring::Out}};
    for (const auto& [left, after] : cases) {
        ASSERT_NE(rings[static_cast<size_t>(left)], nullptr);
        piece.OnFireRingEnter(rings[static_cast<size_t>(left)]);
        EXPECT_EQ(piece.currentRange, left);
        // Whichever ring the piece is really in: only the one left counts.
        piece.currentRange = Ring::Burn;
        // Leaving Safe while currentRange says Burn must give Out. Stepping outward from
        // currentRange instead would give Dangerous.
        piece.OnFireRingExit(rings[static_cast<size_t>(left)]);
        EXPECT_EQ(piece.currentRange, after) << static_cast<int>(left);
    }
}

TEST_F(L077ScenarioTest, DropletsFadeFromTheLowestUpAndSmokeRisesAboveHalfHeat) {
    Load();
    auto& piece = StillPiece();
    const auto& base = piece.DropletBaseY();
    ASSERT_GE(base.size(), 2u);
    // The heights must be sorted, because front() and back() are taken as the lowest and highest
    // droplet below. Equal heights are allowed.
    for (size_t i = 1; i < base.size(); ++i) EXPECT_LE(base[i - 1], base[i]);
    // The water line: bottom + (top + 2 - bottom) (1 - wetness); each droplet fades over 2 above it.
    const float bottom = base.front(), top = base.back();
    for (float wetness : {1.0f, 0.5f, 0.0f}) {
        piece.wetness = wetness;
        piece.UpdateVisuals();
        // With bottom 0, top 4 and wetness 0.5 the line is at 0 + 6 * 0.5 = 3. A droplet at 0 has
        // t = 1.5 and is gone, one at 2 has t = 0.5 and is half faded, and one at 4 has t = -0.5
        // and is still opaque. The extra 2 lets the line pass the top droplet by a full fade
        // length at wetness 0.
        const float line = bottom + (top + 2.0f - bottom) * (1.0f - wetness);
        for (size_t i = 0; i < base.size(); ++i) {
            const float t = (line - base[i]) / 2.0f;
            const float expected = t < 0 ? 1.0f : 1.0f - std::min(t, 1.0f);
            EXPECT_NEAR(piece.DropletAlpha(i), expected, 1e-5f) << wetness << " droplet " << i;
            EXPECT_NEAR(piece.droplets[i]->color().a, expected, 1e-5f) << wetness << " droplet " << i;
        }
    }
    // The two ends are checked again against plain 1 and 0, so they do not rest on the formula
    // repeated in this test.
    piece.wetness = 1.0f;
    piece.UpdateVisuals();
    for (size_t i = 0; i < base.size(); ++i) EXPECT_FLOAT_EQ(piece.DropletAlpha(i), 1.0f);
    piece.wetness = 0.0f;
    piece.UpdateVisuals();
    for (size_t i = 0; i < base.size(); ++i) EXPECT_FLOAT_EQ(piece.DropletAlpha(i), 0.0f);
    // The three points fit a rate of 6 * (temperature - 0.5): 0 at 0.5, 1.5 at 0.75 and 3 at full
    // heat.
    for (const auto& [temperature, rate] : {std::pair{0.5f, 0.0f}, std::pair{0.75f, 1.5f}, std::pair{1.0f, 3.0f}}) {
        piece.temperature = temperature;
        piece.UpdateVisuals();
        EXPECT_NEAR(piece.smokeParticle->emission.rateOverTime.constantMax, rate, 1e-5f) << temperature;
        EXPECT_NEAR(piece.clothBody[0]->material()->GetFloat("_Temperature"), temperature, 1e-6f);
    }
}

TEST_F(L077ScenarioTest, AFireDriesThePieceScorchesItAndBurnsOutLeavingItDry) {
    Load();
    auto& piece = StillPiece();
    piece.currentRange = Ring::Burn;
    // At Burn's 0.4 per second, a step of 0.1 s adds 0.04 and carries 0.99 past 1, so this single
    // call lights the piece.
    piece.temperature = 0.99f;
    piece.UpdateHeatAndWetness(0.1f);
    ASSERT_TRUE(piece.isOnFire);
    EXPECT_TRUE(piece.fireCoreParticle->isPlaying());
    StepSeconds(0.6);
    EXPECT_EQ(piece.wetness, 0.0f);  // exactly: the fire's tween ends on 0
    EXPECT_FLOAT_EQ(piece.scorch, 0.25f);
    // Wetness is already 0 here, but a burning piece does not count as dry.
    EXPECT_FALSE(piece.IsDry());
    // While it burns nothing changes, whatever the ring.
    piece.UpdateHeatAndWetness(1.0f);
    EXPECT_FLOAT_EQ(piece.temperature, 1.0f);
    EXPECT_NEAR(piece.SmokeRate(), 3.0f, 1e-6f);
    // Together with the 0.6 s above this makes 4.1 s of burning, which must be longer than the
    // level's burn-out time.
    StepSeconds(3.5);
    EXPECT_TRUE(piece.IsDry());
    EXPECT_TRUE(Logged("L077: " + piece.gameObject().name() + " burns out"));
    // Nothing left to burn: in the fire it heats up again but does not catch fire.
    for (int i = 0; i < 600; ++i) piece.UpdateHeatAndWetness(1.0f / 60.0f);
    EXPECT_FALSE(piece.isOnFire);
    EXPECT_TRUE(piece.IsDry());
    // Scorch steps stop at 1 (every fire after a soak adds one).
    for (int i = 0; i < 5; ++i) {
        piece.isOnFire = false;
        // Called directly, CatchFire also works on a burnt-out piece; it is the heating that no
        // longer leads to it. From 0.25 the target goes to 0.5, 0.75 and 1, and the last two calls
        // must leave it there. The target is read rather than scorch because no frames run in
        // between.
        piece.CatchFire();
    }
    EXPECT_FLOAT_EQ(piece.targetScorch, 1.0f);
}

TEST_F(L077ScenarioTest, AFireThatNeverBurnsOutKeepsThePieceWetForTheGroup) {
    // The fire kept burning (no burn-out) is what locked the level: the piece never counts as dry.
    Load([] {
        // A negative duration means the fire never goes out by itself.
        for (auto* p : engine::FindObjectsOfType<ClothUnitControl>()) p->burnOutDuration = -1.0f;
    });
    auto& piece = StillPiece();
    piece.currentRange = Ring::Burn;
    piece.temperature = 0.99f;
    piece.UpdateHeatAndWetness(0.1f);
    // Far longer than the 4.1 s in which a piece with the level's own duration has burnt out.
    StepSeconds(20.0);
    EXPECT_TRUE(piece.isOnFire);
    EXPECT_FALSE(piece.IsDry());
}

TEST_F(L077ScenarioTest, TheGroupSendsEndOnceInTheFirstFrameAllAreDry) {
    Load();
    auto pieces = Pieces();
    ASSERT_EQ(pieces.size(), 3u);
    // The pieces and the group stay enabled here, since the group has to notice the change in its
    // own frame update.
    for (auto* p : pieces) p->wetness = 0.0f;
    // Must still be wet after the 0.1 s below. At Out's 0.003 per second 0.001 lasts about 0.33 s,
    // and at Safe's 0.008 about 0.125 s; in Dangerous it would be gone after 0.03 s.
    pieces[0]->wetness = 0.001f;
    StepSeconds(0.1);
    EXPECT_FALSE(Logged("L077: all the laundry is dry"));
    pieces[0]->wetness = 0.0f;
    StepSeconds(0.02);
    EXPECT_TRUE(Flow()->IsInState("End"));
    // A later fire changes nothing: "End" went once.
    pieces[1]->CatchFire();
    StepSeconds(1.0);
    pieces[1]->isOnFire = false;
    StepSeconds(1.0);
    EXPECT_EQ(LinesWith("L077: all the laundry is dry").size(), 1u);
    EXPECT_EQ(LinesWith("enter End").size(), 1u);
    EXPECT_TRUE(Flow()->IsInState("End"));
}

TEST_F(L077ScenarioTest, AGroupWithNoPiecesEndsInItsFirstFrame) {
    Load();
    // With the level's own group off, "End" can only come from the empty one.
    Find<ClothGroupControl>().SetEnabled(false);
    auto& empty = engine::GameObject::Create("EmptyClothGroup").AddComponent<ClothGroupControl>();
    StepSeconds(0.02);
    // The level's pieces still exist, so a count of 0 shows that the group does not gather every
    // piece in the scene.
    EXPECT_EQ(empty.ClothUnitCount(), 0u);
    EXPECT_TRUE(empty.HasFinished());
    EXPECT_TRUE(Flow()->IsInState("End"));
    StepSeconds(0.5);
    EXPECT_EQ(LinesWith("L077: all the laundry is dry").size(), 1u);
}

TEST_F(L077ScenarioTest, TheHeldKnotMovesOneStepPerMoveInputWithinItsLimits) {
    Load();
    auto& rope = Find<RopeController>();
    auto& adam = Find<AdamNakedMainActorController>();
    // At start the knots do not jump: the model has the pivots' own heights.
    EXPECT_FLOAT_EQ(Model().LeftKnotY.Value(), rope.leftKnotPivot->localPosition().y);
    EXPECT_FLOAT_EQ(Model().LeftKnotY.Value(), 9.0f);
    EXPECT_EQ(Model().StandLocation.Value(), EStandLocation::None);
    EXPECT_FALSE(Model().IsInRopeControl());
    // Walking, a move input moves no knot.
    adam.OnPerformMove({0, -1});
    adam.OnCancelMove({0, 0});
    EXPECT_FLOAT_EQ(Model().LeftKnotY.Value(), 9.0f);
    // Sending the command directly takes the rope without the walk to the stand.
    adam.Send<Container::Command::SwitchRopeInControlCommand>(EStandLocation::Left);
    const auto adamAt = adam.transform().position();
    adam.OnPerformMove({0, 1});  // already at the top
    EXPECT_FLOAT_EQ(Model().LeftKnotY.Value(), 9.0f);
    adam.OnPerformMove({0, -1});
    StepSeconds(0.5);  // held: nothing more
    adam.OnCancelMove({0, 0});
    EXPECT_FLOAT_EQ(Model().LeftKnotY.Value(), 8.0f);
    EXPECT_FLOAT_EQ(rope.leftKnotPivot->localPosition().y, 8.0f);
    EXPECT_FLOAT_EQ(Model().RightKnotY.Value(), 9.0f);
    EXPECT_NEAR(adam.transform().position().x, adamAt.x, 1e-4f);  // holding, he does not walk
    // Eleven steps take the knot from 8 to -3, and the other nine must be stopped by the lower
    // limit. No cancel comes between them: each performed move counts as a step of its own.
    for (int i = 0; i < 20; ++i) adam.OnPerformMove({0, -1});
    EXPECT_FLOAT_EQ(Model().LeftKnotY.Value(), -3.0f);
    // Control passes straight from left to right, and the left knot must stay where it was put.
    adam.Send<Container::Command::SwitchRopeInControlCommand>(EStandLocation::Right);
    adam.OnPerformMove({0, -1});
    EXPECT_FLOAT_EQ(Model().RightKnotY.Value(), 8.0f);
    EXPECT_FLOAT_EQ(Model().LeftKnotY.Value(), -3.0f);
}

TEST_F(L077ScenarioTest, TheRopeHangsFromKnotToKnotAndItsLineRunsThroughBoth) {
    Load();
    auto& rope = Find<HangingRopeController>();
    const auto& segments = rope.Segments();
    ASSERT_EQ(segments.size(), 10u);
    EXPECT_EQ(segments.front()->GetComponent<engine::HingeJoint2D>()->connectedBody(),
              rope.startPoint->gameObject().GetComponent<engine::Rigidbody2D>());
    const auto hinges = segments.back()->GetComponents<engine::HingeJoint2D>();
    // The last segment needs a second hinge, because it is also tied to the end point.
    ASSERT_EQ(hinges.size(), 2u);
    EXPECT_EQ(hinges[1]->connectedBody(), rope.endPoint->gameObject().GetComponent<engine::Rigidbody2D>());
    EXPECT_FALSE(hinges[1]->autoConfigureConnectedAnchor());
    EXPECT_EQ(segments.front()->layer(), Brinvale::Constants::NameToLayer(rope.ropeLayerName));
    auto* line = rope.GetComponent<engine::LineRenderer>();
    // Twelve points are the start point, the ten segments and the end point.
    EXPECT_EQ(line->positionCount(), 12);
    EXPECT_NEAR(line->GetPosition(0).x, rope.startPoint->position().x, 1e-4f);
    EXPECT_NEAR(line->GetPosition(11).x, rope.endPoint->position().x, 1e-4f);
    // Every piece hangs on a segment.
    for (auto* piece : Pieces()) {
        auto* hinge = piece->GetComponent<engine::HingeJoint2D>();
        ASSERT_NE(hinge->connectedBody(), nullptr);
        EXPECT_EQ(hinge->connectedBody()->gameObject().name(), "LineSeg");
    }
}

TEST_F(L077ScenarioTest, ARopeOfTooFewSegmentsIsRefusedAtLoadAndNothingIsBuilt) {
    for (int count : {1, 0}) {
        // The count has to be changed in the hook, before the rope is built from it.
        Load([count] { engine::FindObjectOfType<HangingRopeController>()->lineSegNumber = count; });
        auto& rope = Find<HangingRopeController>();
        EXPECT_TRUE(ErrorWith("HangingRope: lineSegNumber is " + std::to_string(count) + ", at least 2 links are needed")) << count;
        EXPECT_FALSE(rope.IsBuilt());
        EXPECT_EQ(rope.GetComponent<engine::LineRenderer>()->positionCount(), 0);
        // Frames must also run without trouble while the rope is unbuilt.
        StepSeconds(0.5);
        // Each count needs a freshly loaded level. The SetUp after the last round leaves a fixture
        // for gtest's own TearDown to close.
        TearDown();
        SetUp();
    }
}

TEST_F(L077ScenarioTest, AdamWalksToAStandTakesTheRopeThereAndLetsGoOnTheNextInteraction) {
    Load();
    auto& adam = Find<AdamNakedMainActorController>();
    auto& left = Stand(EStandLocation::Left);
    // A borrowed pointer: Adam's controller keeps ownership, so it is valid only while he exists.
    auto* actor = adam.interactableActor.get();
    left.InteractWith(engine::RaycastHit2D{}, actor);
    EXPECT_EQ(Model().StandLocation.Value(), EStandLocation::None);  // on the way
    left.InteractWith(engine::RaycastHit2D{}, actor);              // again: the walk restarts
    ASSERT_TRUE(StepUntil([this] { return Model().StandLocation.Value() == EStandLocation::Left; }, 6.0));
    // One line in spite of two interactions, so the restarted walk must not also finish the first
    // one.
    EXPECT_EQ(LinesWith("L077: Adam holds the rope at the left stand").size(), 1u);
    EXPECT_TRUE(adam.spineLeftStandAdam->gameObject().activeSelf());
    EXPECT_FALSE(adam.spineRightStandAdam->gameObject().activeSelf());
    EXPECT_NEAR(adam.transform().position().x, left.interactableMoveTarget->transform().position().x, 0.3f);
    // Holding one stand, either stand lets go.
    Stand(EStandLocation::Right).InteractWith(engine::RaycastHit2D{}, actor);
    // Read without stepping a frame, because letting go takes effect at once and needs no walk.
    EXPECT_EQ(Model().StandLocation.Value(), EStandLocation::None);
    EXPECT_FALSE(adam.spineLeftStandAdam->gameObject().activeSelf());
    // A stand without its move target says so and takes nothing.
    left.interactableMoveTarget = nullptr;
    left.InteractWith(engine::RaycastHit2D{}, actor);
    EXPECT_TRUE(ErrorWith("move to target error! [moveTarget] is null!"));
    // Time for a walk to begin, had one been started in spite of the error.
    StepSeconds(1.0);
    EXPECT_EQ(Model().StandLocation.Value(), EStandLocation::None);
}

TEST_F(L077ScenarioTest, ASecondVisitStartsWithAdamFree) {
    Load();
    // The rope is still held when the level is torn down, so a model carried over would show Right
    // in the second visit.
    Find<AdamNakedMainActorController>().Send<Container::Command::SwitchRopeInControlCommand>(EStandLocation::Right);
    TearDown();
    SetUp();
    Load();
    EXPECT_EQ(Model().StandLocation.Value(), EStandLocation::None);
    EXPECT_FALSE(Find<AdamNakedMainActorController>().spineRightStandAdam->gameObject().activeSelf());
}

}  // namespace
