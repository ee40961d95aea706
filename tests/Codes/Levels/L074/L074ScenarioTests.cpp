// Level "L074" played headless and seeded: the zone cameras, Adam's input by state, the aim and
// the throw, a kick in mid-aim, the power lines' clear rule and the end after four cleared lines,
// and a second visit starting from a fresh model.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "Codes/Levels/L074/Container/RoadsideContainer.h"
#include "Codes/Levels/L074/Container/ViewController/RoadsideControllers.h"
#include "Codes/Levels/L074/Interaction/CarInteractables.h"
#include "Codes/Levels/L074/Interaction/DistanceMarkerInteractable.h"
#include "Codes/Levels/L074/Interaction/TireInteractable.h"
#include "engine/particles/ParticleSystem.h"
#include "Codes/Levels/L074/L074LevelFlow.h"
#include "Codes/Levels/L074/RoadsideMainActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "Brinvale/Constants/LayerConstants.h"
#include "engine/physics/Physics2D.h"
#include "engine/animator/Animator.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

namespace {

using namespace Codes::Levels::L074;
using Container::RoadsideContainer;
using Container::Model::RoadsideModel;
using namespace Container::ViewController;

class L074ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void SetUp() override {
        LevelScenarioFixture::SetUp();
        LoadLevel("L074");
        ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Interaction"); }, 5.0));
    }
    RoadsideModel& Model() { return *RoadsideContainer::LiveModel(); }
    // The tyre taken off the car (as the detach spot does), so the loose tyre is there.
    Codes::Levels::L074::Interaction::TireInteractable& LooseTire() {
        Find<BrokenCarController>().OnDetachTire();
        StepSeconds(0.05);
        return Find<Codes::Levels::L074::Interaction::TireInteractable>();
    }
    static bool Shown(const engine::Ref<engine::VirtualCamera>& cam) { return cam.get() && cam->gameObject().activeSelf(); }
};

// ---------------------------------------------------------------- the zone cameras

TEST_F(L074ScenarioTest, EachZoneHidesTheCameraOfTheZoneBeforeItNotTheOneShownLast) {
    auto& flow = Find<L074LevelFlow>();
    EXPECT_TRUE(Shown(flow.camMain)) << "Main shows at once on Entry";
    struct Case {
        EZone zone;
        bool main, one, two, three, final_;
    };
    // In order, then back to Main (nothing hidden), then a skipped zone: CrowLevelFinal straight
    // from CrowLevel2 hides the already hidden CrowLevel3 and leaves CrowLevel2 on.
    const Case cases[] = {
        {EZone::CrowLevel1, false, true, false, false, false},
        {EZone::Main, true, true, false, false, false},
        {EZone::CrowLevel1, false, true, false, false, false},
        {EZone::CrowLevel2, false, false, true, false, false},
        {EZone::CrowLevelFinal, false, false, true, false, true},
    };
    for (const auto& c : cases) {
        Model().activeZone.SetValue(c.zone);
        SCOPED_TRACE(static_cast<int>(c.zone));
        EXPECT_EQ(Shown(flow.camMain), c.main);
        EXPECT_EQ(Shown(flow.camCrowLevel1), c.one);
        EXPECT_EQ(Shown(flow.camCrowLevel2), c.two);
        EXPECT_EQ(Shown(flow.camCrowLevel3), c.three);
        EXPECT_EQ(Shown(flow.camCrowLevelFinal), c.final_);
    }
    // The same value again calls nobody: a camera switched off by hand stays off.
    flow.camCrowLevelFinal->gameObject().SetActive(false);
    Model().activeZone.SetValue(EZone::CrowLevelFinal);
    EXPECT_FALSE(Shown(flow.camCrowLevelFinal));
    try {
        flow.OnActiveZoneChanged(static_cast<EZone>(7));
        FAIL() << "a zone outside the five is an error";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("activeZone"), std::string::npos) << e.what();
    }
}

TEST_F(L074ScenarioTest, WalkingIntoAZoneTriggerSwitchesTheZone) {
    auto& adam = Find<RoadsideMainActorController>();
    for (auto* zone : engine::FindObjectsOfType<ZoneChangeController>()) {
        if (zone->newZone != EZone::CrowLevel2) continue;
        adam.transform().SetPosition(zone->transform().position());
    }
    ASSERT_TRUE(StepUntil([this] { return Model().activeZone.Value() == EZone::CrowLevel2; }, 1.0));
    EXPECT_TRUE(Shown(Find<L074LevelFlow>().camCrowLevel2));
}

// ---------------------------------------------------------------- input by state

TEST_F(L074ScenarioTest, InputIsRoutedByAdamsStateAndTheBackViewBlocksOnlyMoves) {
    auto& adam = Find<RoadsideMainActorController>();
    auto& body = *adam.gameObject().GetComponent<engine::Rigidbody2D>();
    auto movesRight = [&] {
        adam.transform().SetPosition({-4, -5.2f, 0});
        body.SetVelocity({0, 0});
        adam.PerformMove({1, 0});
        StepSeconds(0.3);
        adam.PerformMove({0, 0});
        return adam.transform().position().x > -3.9f;
    };
    Model().adamState.SetValue(EAdamState::Walking);
    EXPECT_TRUE(movesRight()) << "Walking walks";
    Model().adamState.SetValue(EAdamState::HoldingMarker);
    EXPECT_TRUE(movesRight()) << "HoldingMarker walks";
    Model().adamState.SetValue(EAdamState::Flying);
    EXPECT_FALSE(movesRight()) << "Flying ignores moves";
    adam.PerformInteraction();
    EXPECT_FALSE(adam.aiming) << "and presses";
    Model().adamState.SetValue(EAdamState::HoldingTire);
    EXPECT_TRUE(movesRight()) << "HoldingTire, not aiming, walks";
    adam.FlickerBack(5.0f);
    EXPECT_FALSE(movesRight()) << "the back view blocks moves";
    adam.PerformInteraction();
    EXPECT_TRUE(adam.aiming) << "but not presses: the first press aims";
    adam.TurnToFront();
    adam.PerformMove({0.5f, 1.0f});
    EXPECT_FLOAT_EQ(adam.throwIndicatorInput.x, 0.5f) << "aiming, a move steers the indicator";
    EXPECT_FALSE(movesRight()) << "and Adam stands";
}

TEST_F(L074ScenarioTest, ASecondBackViewRestartsItsTime) {
    auto& adam = Find<RoadsideMainActorController>();
    adam.FlickerBack(0.5f);
    StepSeconds(0.3);
    adam.FlickerBack(0.5f);
    StepSeconds(0.35);
    EXPECT_TRUE(adam.facingBack) << "0.65 s after the first call, 0.35 s after the second";
    StepSeconds(0.25);
    EXPECT_FALSE(adam.facingBack);
}

// The road's edges, and nothing else, keep Adam on it: with the moose gone, held moves in each
// direction leave him against the edge, his feet on the road.
TEST_F(L074ScenarioTest, TheRoadsEdgesKeepAdamOnTheRoad) {
    engine::Destroy(&Find<MooseController>().gameObject(), 0);
    StepSeconds(0.05);
    auto& adam = Find<RoadsideMainActorController>();
    auto edge = [](const char* name) { return engine::GameObject::Find(name)->transform().position(); };
    // The walls are a unit thick, outside the road: the road ends half a unit inside each.
    const float left = edge("RoomEdgeLeft").x + 0.5f, right = edge("RoomEdgeRight").x - 0.5f;
    const float back = edge("RoomEdgeBack").y - 0.5f, front = edge("RoomEdgeFront").y + 0.5f;
    struct Case {
        const char* name;
        engine::Vector3 from;
        engine::Vector2 move;
    };
    const Case cases[] = {{"left", {-4, -5.2f, 0}, {-1, 0}},
                          {"right", {right - 3.0f, -5.2f, 0}, {1, 0}},
                          {"back", {-4, -5.2f, 0}, {0, 1}},
                          {"front", {-4, -5.2f, 0}, {0, -1}},
                          {"front left", {-4, -5.2f, 0}, {-0.7f, -0.7f}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        adam.transform().SetPosition(c.from);
        StepSeconds(0.05);
        adam.PerformMove(c.move);
        StepSeconds(6.0);
        const auto p = adam.transform().position();
        adam.PerformMove({0, 0});
        EXPECT_GE(p.x, left);
        EXPECT_LE(p.x, right);
        EXPECT_GE(p.y, front);
        EXPECT_LE(p.y, back);
        // Against the edge it walked to, not stopped short of it.
        if (c.move.x < 0) {
            EXPECT_NEAR(p.x, left, 0.5f);
        }
        if (c.move.x > 0) {
            EXPECT_NEAR(p.x, right, 0.5f);
        }
        if (c.move.y > 0) {
            EXPECT_NEAR(p.y, back, 0.5f);
        }
        if (c.move.y < 0) {
            EXPECT_NEAR(p.y, front, 0.5f);
        }
    }
}

// ---------------------------------------------------------------- the aim and the throw

TEST_F(L074ScenarioTest, TheAimsPowerAngleAndFacingFollowTheInput) {
    auto& adam = Find<RoadsideMainActorController>();
    adam.throwIndicatorAngleChangeSpeed = 5.0f;  // the class's own tuning
    Model().adamState.SetValue(EAdamState::HoldingTire);
    adam.StartAiming();
    adam.throwIndicatorInput = {0, 0};
    adam.UpdateThrowIndicator(1.0f / 60);
    EXPECT_FLOAT_EQ(adam.throwPower, 2.0f) << "the first frame lifts the default 1 to the range's minimum";
    EXPECT_NEAR(adam.throwIndicatorScale->localScale().x, 0.2f, 1e-5f);
    adam.throwIndicatorInput = {0, 1};
    for (int i = 0; i < 36; ++i) adam.UpdateThrowIndicator(1.0f / 60);
    EXPECT_NEAR(adam.throwPower, 5.0f, 1e-4f) << "0.6 s of full input";
    EXPECT_NEAR(adam.throwIndicatorScale->localScale().x, 2.0f, 1e-4f);
    adam.UpdateThrowIndicator(1.0f);
    EXPECT_FLOAT_EQ(adam.throwPower, 5.0f) << "and it stays there";

    using Direction = Codes::Levels::Common::Characters::Spine::SpineBaseController::Direction;
    auto* spine = adam.MoverController()->GetSpineController<Codes::Levels::Common::Characters::Spine::SpineBaseController>();
    ASSERT_NE(spine, nullptr);
    struct Case {
        float angle;
        Direction before, after;
    };
    // At exactly 90 the facing is left as it was (a range past 90 for the case above it).
    const Case cases[] = {{89.9f, Direction::Left, Direction::Right}, {90.1f, Direction::Right, Direction::Left},
                          {90.0f, Direction::Left, Direction::Left}, {90.0f, Direction::Right, Direction::Right}};
    adam.throwIndicatorInput = {0, 0};
    adam.throwAngleRange = {0.0f, 180.0f};
    for (const auto& c : cases) {
        spine->SetFaceDirection(c.before);
        adam.aimAngle = c.angle;
        adam.UpdateThrowIndicator(1.0f / 60);
        EXPECT_EQ(spine->FacingDirection(), c.after) << c.angle;
    }
    // Pushed below 0 the angle stays signed (-5), it does not snap back up.
    adam.throwAngleRange = {-90.0f, 90.0f};
    adam.aimAngle = 0.0f;
    adam.throwIndicatorInput = {1, 0};
    adam.UpdateThrowIndicator(1.0f);
    EXPECT_NEAR(adam.aimAngle, -5.0f, 1e-4f);
    adam.UpdateThrowIndicator(1.0f / 60);
    EXPECT_LT(adam.aimAngle, -5.0f);
}

TEST_F(L074ScenarioTest, TheThrowGivesTheTyreThePowerAlongTheAimAndEndsTheAim) {
    auto& adam = Find<RoadsideMainActorController>();
    auto& tire = LooseTire();
    adam.transform().SetPosition(tire.tireBodyTransform->position() + engine::Vector3{0, 0.5f, 0});
    tire.InteractWith({}, adam.interactableActor.get());
    ASSERT_EQ(Model().adamState.Value(), EAdamState::HoldingTire);
    EXPECT_EQ(adam.heldTire.get(), &tire);
    EXPECT_FALSE(tire.tireRigidbody->simulated()) << "carried, the tyre's physics is off";
    EXPECT_EQ(tire.tireBodyTransform->parent(), adam.heldItemContainer.get());

    adam.PerformInteraction();
    ASSERT_TRUE(adam.aiming);
    EXPECT_TRUE(adam.throwIndicatorPivot->gameObject().activeSelf());
    adam.throwPower = 4.0f;
    adam.aimAngle = 30.0f;
    adam.PerformInteraction();
    auto& rb = *tire.tireRigidbody;
    EXPECT_TRUE(rb.simulated());
    const float m = rb.mass();
    EXPECT_NEAR(rb.velocity().x, 4.0f * std::cos(3.14159265f / 6) / m, 1e-3f);
    EXPECT_NEAR(rb.velocity().y, 4.0f * std::sin(3.14159265f / 6) / m, 1e-3f);
    EXPECT_FALSE(adam.aiming);
    EXPECT_FALSE(adam.throwIndicatorPivot->gameObject().activeSelf());
    EXPECT_EQ(adam.heldTire.get(), nullptr);
    EXPECT_EQ(Model().adamState.Value(), EAdamState::Walking);
    EXPECT_EQ(tire.tireBodyTransform->parent(), &Find<TireController>().transform()) << "out of Adam's hands, back under its holder";
    StepSeconds(0.05);
    EXPECT_NE(rb.angularVelocity(), 0.0f) << "the throw spins the tyre";
}

// The spin's sign is the seeded generator's coin toss, its size always throwTorqueImpulse, and
// what the tyre did before the throw is gone. The game's route seeds, each with its side of the toss.
TEST_F(L074ScenarioTest, TheSpinsSignFollowsTheSeededTossAndItsSizeIsAlwaysTheSame) {
    auto& tire = LooseTire();
    auto& rb = *tire.tireRigidbody;
    struct Case {
        int seed;
        float sign;  // -1: clockwise (a draw below 0.5), +1: anticlockwise
    };
    const Case cases[] = {{1, -1.0f}, {3, 1.0f}, {7, -1.0f}};
    float size = 0.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seed);
        // Earlier motion, spinning the other way, is discarded before the throw's impulses.
        rb.SetSimulated(true);
        rb.SetVelocity({-3.0f, 2.0f});
        rb.SetAngularVelocity(-c.sign * 500.0f);
        engine::Random::InitState(c.seed);
        tire.ThrowTire(0.0f, 0.0f);
        EXPECT_EQ(rb.velocity().x, 0.0f);
        EXPECT_EQ(rb.velocity().y, 0.0f);
        const float w = rb.angularVelocity();
        EXPECT_GT(w * c.sign, 0.0f) << "spin " << w;
        if (size == 0.0f) size = std::abs(w);
        EXPECT_NEAR(std::abs(w), size, 1e-3f * size) << "the same size whatever the toss";
    }
    EXPECT_GT(size, 0.0f);
}

// The skin follows the state (the hands up while he carries something; Flying leaves it as it
// is), and a carry or a kick stops him, even turned away, where his own moves are ignored.
TEST_F(L074ScenarioTest, AdamsSkinFollowsWhatHeDoesAndACarryOrAKickStopsHim) {
    using Base = Codes::Levels::Common::Characters::Base::BaseAdamMainActorController;
    auto& adam = Find<RoadsideMainActorController>();
    auto* spine = adam.MoverController()->GetSpineController<Codes::Levels::Common::Characters::Spine::SpineBaseController>();
    ASSERT_NE(spine, nullptr);
    auto& body = *adam.gameObject().GetComponent<engine::Rigidbody2D>();
    EXPECT_EQ(spine->SkinName(), RoadsideMainActorController::defaultSkinName);
    struct Case {
        EAdamState from, to;
        const char* skin;
        bool stops;
    };
    const Case cases[] = {{EAdamState::Walking, EAdamState::HoldingTire, RoadsideMainActorController::holdingSkinName, true},
                          {EAdamState::Walking, EAdamState::HoldingMarker, RoadsideMainActorController::holdingSkinName, true},
                          {EAdamState::HoldingMarker, EAdamState::Flying, RoadsideMainActorController::holdingSkinName, true},
                          {EAdamState::Flying, EAdamState::Walking, RoadsideMainActorController::defaultSkinName, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.to));
        Model().adamState.SetValue(c.from);
        adam.transform().SetPosition({-4, -5.2f, 0});
        body.SetVelocity({0, 0});
        adam.Base::PerformMove({1, 0});
        StepSeconds(0.1);
        adam.FlickerBack(5.0f);
        EXPECT_EQ(spine->SkinName(), RoadsideMainActorController::backSkinName);
        adam.PerformMove({0, 0});  // ignored: he keeps walking
        // The back view's skin is the back skin; the state's own skin shows when he turns round.
        Model().adamState.SetValue(c.to);
        const float x = adam.transform().position().x;
        StepSeconds(0.2);
        EXPECT_EQ(adam.transform().position().x > x + 0.05f, !c.stops) << "moved " << adam.transform().position().x - x;
        adam.TurnToFront();
        Model().adamState.SetValue(c.from);
        Model().adamState.SetValue(c.to);
        EXPECT_EQ(spine->SkinName(), c.skin);
        adam.Base::PerformMove({0, 0});
    }
}

TEST_F(L074ScenarioTest, AKickInMidAimEndsTheAimAndLetsTheTyreFall) {
    auto& adam = Find<RoadsideMainActorController>();
    auto& tire = LooseTire();
    tire.InteractWith({}, adam.interactableActor.get());
    adam.PerformInteraction();
    adam.PerformMove({1, 1});
    ASSERT_TRUE(adam.aiming);
    Model().adamState.SetValue(EAdamState::Flying);
    EXPECT_FALSE(adam.aiming);
    EXPECT_FALSE(adam.throwIndicatorPivot->gameObject().activeSelf());
    EXPECT_EQ(adam.throwIndicatorInput.x, 0.0f);
    EXPECT_EQ(adam.heldTire.get(), nullptr);
    EXPECT_TRUE(tire.tireRigidbody->simulated()) << "the tyre falls under physics";
    EXPECT_NE(tire.tireBodyTransform->parent(), adam.heldItemContainer.get());
    const float y = tire.tireBodyTransform->position().y;
    StepSeconds(0.3);
    EXPECT_LT(tire.tireBodyTransform->position().y, y);
}

// ---------------------------------------------------------------- the car

TEST_F(L074ScenarioTest, TheHoodAndTheJackRefuseWhileBusyAndTheDetachSpotShowsWhenTheWheelLeavesTheGround) {
    using namespace Codes::Levels::L074::Interaction;
    auto& adam = Find<RoadsideMainActorController>();
    auto& hood = Find<CarHoodInteractable>();
    auto& jack = Find<JackInteractable>();
    auto* spot = Find<BrokenCarController>().detachTireInteractableTransform.get();
    ASSERT_NE(spot, nullptr);
    EXPECT_FALSE(spot->gameObject().activeSelf()) << "hidden until the car is lifted";
    EXPECT_FALSE(hood.openHoodTransform->gameObject().activeSelf());

    // A refused press does not even walk Adam there.
    const engine::Vector3 standsAt = adam.transform().position();
    auto stoodStill = [&] { return (adam.transform().position() - standsAt).magnitude() < 1e-3f; };

    // The hood: opening shows the smoke; a press during the change does nothing.
    hood.ToggleHood();
    EXPECT_TRUE(hood.inPunch);
    hood.InteractWith({}, adam.interactableActor.get());
    ASSERT_TRUE(StepUntil([&] { return !hood.inPunch; }, 1.0));
    EXPECT_TRUE(stoodStill()) << "the press during the change walked Adam to the hood";
    EXPECT_TRUE(hood.hoodOpen);
    EXPECT_TRUE(hood.openHoodTransform->gameObject().activeSelf());
    EXPECT_FALSE(hood.closeHoodTransform->gameObject().activeSelf());
    EXPECT_TRUE(hood.smokeVFX->isPlaying());
    StepSeconds(0.5);
    EXPECT_TRUE(hood.hoodOpen) << "the press during the change started none";
    hood.ToggleHood();
    ASSERT_TRUE(StepUntil([&] { return !hood.inPunch; }, 1.0));
    EXPECT_FALSE(hood.hoodOpen);
    EXPECT_FALSE(hood.smokeVFX->isEmitting()) << "closing stops the smoke emitting";

    // The jack: a lift counts when it completes; none starts during a lift or past the limit.
    jack.LiftJack();
    jack.InteractWith({}, adam.interactableActor.get());
    EXPECT_EQ(jack.timesUsed, 0);
    ASSERT_TRUE(StepUntil([&] { return !jack.inLiftTween; }, 1.0));
    EXPECT_EQ(jack.timesUsed, 1);
    EXPECT_TRUE(stoodStill()) << "the press during the lift walked Adam to the jack";
    EXPECT_FALSE(spot->gameObject().activeSelf()) << "one lift leaves the wheel on the ground";
    jack.LiftJack();
    ASSERT_TRUE(StepUntil([&] { return spot->gameObject().activeSelf(); }, 1.0)) << "the second lifts it off";
    ASSERT_TRUE(StepUntil([&] { return !jack.inLiftTween; }, 1.0));
    jack.timesUsed = jack.usageLimit;
    const float y = jack.jackColliderTransform->localPosition().y;
    jack.InteractWith({}, adam.interactableActor.get());
    StepSeconds(0.5);
    EXPECT_TRUE(stoodStill()) << "the press past the limit walked Adam to the jack";
    EXPECT_FALSE(jack.inLiftTween);
    EXPECT_FLOAT_EQ(jack.jackColliderTransform->localPosition().y, y);
}

// ---------------------------------------------------------------- the distance marker

TEST_F(L074ScenarioTest, AMarkerIsPlantedOnDirtAmongOtherHitsDroppedElsewhereAndComesHomeOnWalking) {
    using Codes::Levels::L074::Interaction::DistanceMarkerInteractable;
    auto& adam = Find<RoadsideMainActorController>();
    auto& sign = Find<DistanceMarkerInteractable>();
    auto& home = Find<DistanceMarkerController>();
    const engine::Vector2 floorSize = sign.floorColliderSize;
    EXPECT_EQ(sign.transform().parent(), &home.transform());
    EXPECT_FALSE(sign.plantedMarkerRendererGroup->gameObject().activeSelf());

    // Picked up: in Adam's hands, floor pictures. Set down on the dirt where other colliders (a
    // trigger of the road, the dirt's own) lie under the point too: planted.
    auto& dirt = *engine::GameObject::Find("DirtPatch");
    auto& extra = engine::GameObject::Create("ExtraUnderThePoint");
    extra.transform().SetPosition(dirt.transform().position());
    extra.AddComponent<engine::BoxCollider2D>().SetSize({1, 1});
    StepSeconds(0.05);
    sign.InteractWith({}, adam.interactableActor.get());
    ASSERT_EQ(Model().adamState.Value(), EAdamState::HoldingMarker);
    EXPECT_EQ(sign.transform().parent(), adam.heldItemContainer.get());
    adam.markerPlantPoint->SetPosition(dirt.transform().position());
    adam.PerformInteraction();
    EXPECT_EQ(Model().adamState.Value(), EAdamState::Walking);
    EXPECT_TRUE(sign.plantedMarkerRendererGroup->gameObject().activeSelf());
    EXPECT_FALSE(sign.floorMarkerRendererGroup->gameObject().activeSelf());
    EXPECT_EQ(sign.interactableCollider->size(), sign.plantedColliderSize);
    EXPECT_EQ(sign.transform().parent(), &home.transform()) << "back home where it was put";

    // Picked up again: floor pictures, the planted size kept until it is set down; dropped on
    // the road: the size it started with, the floor pictures left as they are.
    sign.InteractWith({}, adam.interactableActor.get());
    EXPECT_TRUE(sign.floorMarkerRendererGroup->gameObject().activeSelf());
    EXPECT_EQ(sign.interactableCollider->size(), sign.plantedColliderSize);
    adam.markerPlantPoint->SetPosition({-6.0f, -5.0f, 0});
    adam.PerformInteraction();
    EXPECT_EQ(sign.interactableCollider->size(), floorSize);
    EXPECT_TRUE(sign.floorMarkerRendererGroup->gameObject().activeSelf());
    EXPECT_NEAR(sign.transform().position().x, -6.0f, 1e-4f);

    // Walking again while Adam still holds it (a kick's landing): it leaves his hands where it is.
    sign.InteractWith({}, adam.interactableActor.get());
    Model().adamState.SetValue(EAdamState::Flying);
    const auto at = sign.transform().position();
    Model().adamState.SetValue(EAdamState::Walking);
    EXPECT_EQ(sign.transform().parent(), &home.transform());
    EXPECT_NEAR((sign.transform().position() - at).magnitude(), 0.0f, 1e-4f);
}

// ---------------------------------------------------------------- the swooping crow

TEST_F(L074ScenarioTest, TheSwoopingCrowKnocksOnlyAtACarriedTyreAndFliesItsInvertedPathOnce) {
    auto& swoop = Find<SwoopingCrowController>();
    EXPECT_TRUE(swoop.invertPath) << "the scene sends it from the path's end to its start";
    EXPECT_LT(swoop.pathPercent, 1.0f);
    struct Case {
        EAdamState state;
        int sent;
    };
    const Case cases[] = {{EAdamState::Walking, 0}, {EAdamState::HoldingTire, 1}, {EAdamState::HoldingTire, 2},
                          {EAdamState::HoldingMarker, 2}, {EAdamState::Flying, 2}};
    for (const auto& c : cases) {
        Model().adamState.SetValue(c.state);
        swoop.TryKnockOutTire();
        EXPECT_EQ(swoop.knocksSent, c.sent) << static_cast<int>(c.state);
    }
    engine::Ref<SwoopingCrowController> live(&swoop);
    ASSERT_TRUE(StepUntil([&] { return live.get() == nullptr; }, 6.0)) << "gone at the end of its swoop";
}

// ---------------------------------------------------------------- the moose

TEST_F(L074ScenarioTest, TheMooseSendsAdamFlyingForTwoSecondsAndAKickMidFlightStartsOneFlightAgain) {
    auto& adam = Find<RoadsideMainActorController>();
    auto& moose = Find<MooseController>();
    Model().adamState.SetValue(EAdamState::HoldingMarker);
    moose.OnKickColliderEntered(adam.transform());
    EXPECT_EQ(Model().adamState.Value(), EAdamState::Flying) << "kicked all the same while holding";
    StepSeconds(1.0);
    EXPECT_EQ(Model().adamState.Value(), EAdamState::Flying);
    EXPECT_NEAR(moose.flightFraction, 0.5f, 0.05f);
    // A second kick mid-flight: the first flight ends without its Walking, the new one runs 2 s.
    moose.OnKickColliderEntered(adam.transform());
    StepSeconds(0.05);
    EXPECT_LT(moose.flightFraction, 0.1f) << "the new flight starts from the path's start";
    StepSeconds(1.5);
    EXPECT_EQ(Model().adamState.Value(), EAdamState::Flying) << "2.5 s after the first kick, 1.5 s after the second";
    ASSERT_TRUE(StepUntil([&] { return Model().adamState.Value() == EAdamState::Walking; }, 1.0));
    EXPECT_FLOAT_EQ(moose.flightFraction, 1.0f);
    const auto end = moose.flightPath->PositionAt(1.0f);
    EXPECT_NEAR(adam.transform().position().x, end.x, 0.3f);
    EXPECT_EQ(LinesWith("Adam lands").size(), 1u) << "one landing for the two kicks";
}

// ---------------------------------------------------------------- power lines and the end

TEST_F(L074ScenarioTest, ALineClearsOnceWhenNoneOfItsCrowsIsPerchedAndTheFourthEndsTheLevel) {
    auto lines = engine::FindObjectsOfType<PowerLineController>();
    ASSERT_EQ(lines.size(), 4u);
    auto& king = Find<KingCrowController>();
    // A line with no crow is cleared by the first hit anywhere, once.
    auto& empty = engine::GameObject::Create("EmptyPowerLine").AddComponent<PowerLineController>();
    StepSeconds(0.05);
    auto* crow = lines[0]->crows.front().get();
    crow->OnHurtBoxEntered(crow->transform().position() - engine::Vector3{1, 0, 0});
    EXPECT_EQ(crow->GetCrowState(), ECrowState::Leaving) << "alone on its line, the hit crow is sent away";
    EXPECT_TRUE(lines[0]->levelCleared);
    EXPECT_TRUE(empty.levelCleared);
    EXPECT_EQ(king.numClearedLevels, 2);
    crow->OnHurtBoxEntered(crow->transform().position());
    lines[0]->OnCheckCrowLeave();
    EXPECT_EQ(king.numClearedLevels, 2) << "a cleared line never reports again";
    engine::Destroy(&empty.gameObject(), 0);
    StepSeconds(0.05);
    // Two counted so far (one of them the extra line): two more reach the king crow's four.
    for (std::size_t i = 1; i < 3; ++i) {
        auto* c = lines[i]->crows.front().get();
        c->OnHurtBoxEntered(c->transform().position());
    }
    EXPECT_EQ(king.numClearedLevels, 4);
    ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("End"); }, 1.0));
    EXPECT_EQ(LinesWith("the road is free").size(), 1u);
}

TEST_F(L074ScenarioTest, AHitCrowCirclesSixHalfCirclesAwayFromTheTyreAndCountsPerchedOnItsWayBack) {
    auto lines = engine::FindObjectsOfType<PowerLineController>();
    auto* crow = lines[0]->crows.front().get();
    // A second crow on the line keeps it from clearing while the first one circles.
    auto& other = engine::GameObject::Create("OtherCrow").AddComponent<CrowController>();
    lines[0]->crows.emplace_back(&other);
    const float x = crow->transform().position().x;
    crow->OnHurtBoxEntered({x - 1, 0, 0});
    EXPECT_EQ(crow->GetCrowState(), ECrowState::Circling);
    EXPECT_FALSE(crow->hurtBox->gameObject().activeSelf());
    EXPECT_FALSE(lines[0]->levelCleared);
    ASSERT_NE(crow->crowAnimator.get(), nullptr) << "the scene gives every crow its animator";
    StepSeconds(0.05);
    EXPECT_TRUE(crow->crowAnimator->GetCurrentAnimatorStateInfo(0).IsName("Flying")) << "\"StartFly\" takes it off";
    // From the left: the right turning point first, the body mirrored to fly towards it.
    EXPECT_EQ(crow->crowBodyTransform->localScale().x, -1.0f);
    ASSERT_TRUE(StepUntil([&] { return crow->numHalfCircles == 1; }, 4.0));
    EXPECT_FALSE(crow->arcUp);
    ASSERT_TRUE(StepUntil([&] { return crow->GetCrowState() == ECrowState::Perched; }, 8.0));
    EXPECT_EQ(crow->numHalfCircles, 6);
    EXPECT_FALSE(crow->hurtBox->gameObject().activeSelf()) << "perched again from the start of the flight back, the hurt box only on landing";
    EXPECT_TRUE(crow->crowAnimator->GetCurrentAnimatorStateInfo(0).IsName("Flying")) << "still in the air";
    ASSERT_TRUE(StepUntil([&] { return crow->hurtBox->gameObject().activeSelf(); }, 4.0));
    EXPECT_NEAR(crow->crowBodyTransform->localPosition().magnitude(), 0.0f, 1e-3f);
    StepSeconds(0.05);
    EXPECT_TRUE(crow->crowAnimator->GetCurrentAnimatorStateInfo(0).IsName("Perched")) << "\"ReturnToPerch\" on landing";

    // A hit from exactly the crow's x goes left; sent away while flying out it never circles.
    crow->OnHurtBoxEntered({x, 0, 0});
    EXPECT_EQ(crow->crowBodyTransform->localScale().x, 1.0f);
    StepSeconds(0.1);
    crow->DoLeaveFly();
    ASSERT_TRUE(StepUntil([&] { return (crow->crowBodyTransform->localPosition() - crow->leaveTarget->localPosition()).magnitude() < 1e-3f; },
                          8.0));
    EXPECT_EQ(crow->numHalfCircles, 0);
    EXPECT_EQ(crow->GetCrowState(), ECrowState::Leaving);
}

TEST_F(L074ScenarioTest, ASecondVisitStartsWithAdamWalkingInTheMainZone) {
    Model().adamState.SetValue(EAdamState::Flying);
    Model().activeZone.SetValue(EZone::CrowLevel3);
    LoadLevel("L074");
    ASSERT_NE(RoadsideContainer::LiveModel(), nullptr);
    EXPECT_EQ(Model().adamState.Value(), EAdamState::Walking);
    EXPECT_EQ(Model().activeZone.Value(), EZone::Main);
    EXPECT_TRUE(Shown(Find<L074LevelFlow>().camMain));
}

// The road's edges and the car's physics change the process-wide collision rows; the level
// after this one (here L040, whose floor edges are on the same layer) must find them as they were.
TEST_F(L074ScenarioTest, TheRoadsCollisionRowsGoWithTheLevel) {
    using Layer = Brinvale::Constants::LayerId;
    const auto before = Find<L074LevelFlow>().collisionMasksBefore;
    ASSERT_TRUE(engine::Physics2D::GetIgnoreLayerCollision(Layer::OnlySelfAndWater, Layer::Default));
    ASSERT_TRUE(engine::Physics2D::GetIgnoreLayerCollision(Layer::TableTopStuffOnly, Layer::Default));
    ASSERT_NE(L074LevelFlow::CurrentCollisionMasks(), before);
    LoadLevel("L040");
    EXPECT_FALSE(engine::Physics2D::GetIgnoreLayerCollision(Layer::OnlySelfAndWater, Layer::Default));
    EXPECT_FALSE(engine::Physics2D::GetIgnoreLayerCollision(Layer::TableTopStuffOnly, Layer::Default));
    EXPECT_FALSE(engine::Physics2D::GetIgnoreLayerCollision(Layer::TableTopStuffOnly, Layer::Player));
    EXPECT_EQ(engine::Physics2D::GetIgnoreLayerCollision(Layer::OnlySelfAndWater, Layer::Player),
              (before[Layer::OnlySelfAndWater] & (1 << Layer::Player)) == 0);
}

// During the transition the next level is built beside this one and may set rows of its own
// before this one goes: only the pairs of the road's and the car's layers are put back.
TEST_F(L074ScenarioTest, GoingPutsBackOnlyThePairsOfItsOwnLayers) {
    using Layer = Brinvale::Constants::LayerId;
    using engine::Physics2D;
    const auto before = Find<L074LevelFlow>().collisionMasksBefore;
    const bool nextLevelsPair = !Physics2D::GetIgnoreLayerCollision(Layer::Player, Layer::Interactables);
    Physics2D::IgnoreLayerCollision(Layer::Player, Layer::Interactables, nextLevelsPair);
    engine::Destroy(Find<L074LevelFlow>().gameObject());
    StepSeconds(0.05);
    EXPECT_EQ(Physics2D::GetIgnoreLayerCollision(Layer::Player, Layer::Interactables), nextLevelsPair);
    for (int layer : {Layer::OnlySelfAndWater, Layer::TableTopStuffOnly}) {
        EXPECT_EQ(Physics2D::GetLayerCollisionMask(layer), before[layer]) << layer;
    }
}

}  // namespace
