// Level "L094" played headless: the wind's path off the floor and the wall, the tissues' count of
// wind, their blow-out and fades, the box's limit, and the end after the fifth tissue.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Codes/Levels/L094/Container/ViewController/AirConditionerFanController.h"
#include "Codes/Levels/L094/Container/ViewController/TissuePaperControllers.h"
#include "Codes/Levels/L094/Gameplay/TissuesBlownAwayEnd.h"
#include "Codes/Levels/L094/L094LevelFlow.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

namespace {

using namespace Codes::Levels::L094;
using namespace Codes::Levels::L094::Container::ViewController;
using engine::Vector3;
using ETissueState = TissuePaperController::ETissueState;

constexpr float kStep = 0.02f;

class L094ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void Load() {
        LoadLevel("L094");
        fan = &Find<AirConditionerFanController>();
        box = &Find<TissuePaperBoxController>();
        tissue = &Find<TissuePaperController>();
    }
    // Takes the tissue out of the physics steps and the contacts: the test steps it itself.
    void DriveTissue() { tissue->SetEnabled(false); }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) tissue->Step(kStep);
    }
    // A driven step of the tissue and a frame of the game each time, so its fades run.
    void StepsWithFrames(int n) {
        for (int i = 0; i < n; ++i) {
            tissue->Step(kStep);
            StepSeconds(1.0 / 60.0);
        }
    }
    engine::Collider2D& ZoneCollider(const char* name) {
        auto* go = engine::GameObject::Find(name);
        EXPECT_NE(go, nullptr) << name;
        return *go->GetComponent<engine::Collider2D>();
    }

    AirConditionerFanController* fan = nullptr;
    TissuePaperBoxController* box = nullptr;
    TissuePaperController* tissue = nullptr;
};

// ---- the wind's path (floor y -5, wall x 10)

struct PathCase {
    const char* name;
    Vector3 fan;
    Vector3 up;
    EWindPathCase pathCase;
    Vector3 first;
    Vector3 second;
};

class L094WindPath : public L094ScenarioTest, public testing::WithParamInterface<PathCase> {};

TEST_P(L094WindPath, BouncesOffTheFloorAndTheWallAndRunsOnAsLongAsTheFirstSegment) {
    Load();
    const PathCase& c = GetParam();
    fan->autoRotate = false;
    fan->SetEnabled(false);
    fan->ComputeWindPath(c.fan, c.up.normalized());
    EXPECT_EQ(fan->pathCase, c.pathCase);
    EXPECT_NEAR(fan->firstBouncePoint.x, c.first.x, 1e-4f);
    EXPECT_NEAR(fan->firstBouncePoint.y, c.first.y, 1e-4f);
    EXPECT_NEAR(fan->secondBouncePoint.x, c.second.x, 1e-4f);
    EXPECT_NEAR(fan->secondBouncePoint.y, c.second.y, 1e-4f);
    EXPECT_EQ(fan->secondBouncePoint.z, 0.0f);
    const float firstLength = Vector3::Distance(fan->fanPoint, fan->firstBouncePoint);
    EXPECT_NEAR(Vector3::Distance(fan->secondBouncePoint, fan->windEndPoint), firstLength, 1e-3f);

    fan->PlaceWindTriggers();
    const std::vector<std::pair<engine::Transform*, std::pair<Vector3, Vector3>>> zones = {
        {fan->firstTrigger.get(), {fan->fanPoint, fan->firstBouncePoint}},
        {fan->secondTrigger.get(), {fan->firstBouncePoint, fan->secondBouncePoint}},
        {fan->thirdTrigger.get(), {fan->secondBouncePoint, fan->windEndPoint}}};
    for (const auto& [zone, segment] : zones) {
        const Vector3 along = segment.second - segment.first;
        const float lengthXY = std::sqrt(along.x * along.x + along.y * along.y);
        EXPECT_NEAR(zone->localScale().x, 10.0f, 1e-5f);
        EXPECT_NEAR(zone->localScale().y, lengthXY, 1e-3f);
        const Vector3 up = zone->up();
        EXPECT_FALSE(std::isnan(up.x) || std::isnan(up.y) || std::isnan(up.z));
        if (lengthXY > 1e-3f) {
            EXPECT_NEAR(up.x, along.normalized().x, 1e-3f);
            EXPECT_NEAR(up.y, along.normalized().y, 1e-3f);
        }
        const Vector3 middle = (segment.first + segment.second) / 2.0f;
        EXPECT_NEAR(zone->localPosition().x, middle.x, 1e-3f);
        EXPECT_NEAR(zone->localPosition().y, middle.y, 1e-3f);
    }
    // The wall's marker turns to face away from the wall, the floor's stays upright.
    const bool wallFirst = c.pathCase == EWindPathCase::WallFirst;
    EXPECT_NEAR(fan->firstTurbulenceTrigger->localRotation().eulerAngles().z, wallFirst ? 90.0f : 0.0f, 1e-3f);
    EXPECT_NEAR(fan->secondTurbulenceTrigger->localRotation().eulerAngles().z, wallFirst ? 0.0f : 90.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, L094WindPath,
    testing::Values(
        // The line meets the wall line at y -8: the floor first, then the wall at y -2.
        PathCase{"GroundFirstThenTheWallAtMinus2", {0, 0, 0}, {-1.0f, 0.8f, 0}, EWindPathCase::GroundFirst, {6.25f, -5, 0}, {10, -2, 0}},
        PathCase{"WallFirstThenTheFloor", {0, 0, 0}, {-1.0f, 0.2f, 0}, EWindPathCase::WallFirst, {10, -2, 0}, {-5, -5, 0}},
        // Into the corner: both bounces there, a second segment of no length and no NaN turn.
        PathCase{"CornerWithAnEmptySecondSegment", {0, 5, 0}, {-1.0f, 1.0f, 0}, EWindPathCase::Corner, {10, -5, 0}, {10, -5, 0}}),
    [](const testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

// The sweep sets the fan to 45 + 43 sin(t) degrees before t moves on; without it the scene's
// turn stays and the path still follows it.
TEST_F(L094ScenarioTest, TheFanSweepsAndThePathFollowsAFixedFanToo) {
    Load();
    StepSeconds(1.0);
    const float expected = 45.0f + 43.0f * std::sin(fan->sweepTime - static_cast<float>(1.0 / 60.0));
    EXPECT_NEAR(fan->fanTransform->localRotation().eulerAngles().z, expected, 0.5f);
    fan->autoRotate = false;
    fan->fanTransform->SetLocalRotation(engine::Quaternion::Euler(0, 0, 30.0f));
    StepSeconds(0.1);
    EXPECT_NEAR(fan->fanTransform->localRotation().eulerAngles().z, 30.0f, 1e-3f);
    const Vector3 up = fan->fanTransform->up();
    const float c = fan->fanPoint.y + (10.0f - fan->fanPoint.x) * up.y / up.x;
    EXPECT_EQ(fan->pathCase, c < -5.0f ? EWindPathCase::GroundFirst : EWindPathCase::WallFirst);
}

// A wind zone pushes only tissues: a loose body in the same zone keeps still.
TEST_F(L094ScenarioTest, TheWindPushesTissuesOnly) {
    Load();
    auto& zone = *engine::GameObject::Find("FirstWindTrigger");
    auto& loose = engine::GameObject::Create("LooseBody");
    loose.transform().SetPosition(zone.transform().position());
    auto& body = loose.AddComponent<engine::Rigidbody2D>();
    body.SetGravityScale(0);
    loose.AddComponent<engine::BoxCollider2D>().SetSize({0.5f, 0.5f});
    fan->SetEnabled(false);  // the zone stays where it is
    StepSeconds(0.5);
    EXPECT_EQ(body.velocity().magnitude(), 0.0f);
    auto& wind = *zone.GetComponent<WindTrigger>();
    auto& tissueBody = *tissue->rigidbody2D.get();
    tissueBody.SetBodyType(engine::RigidbodyType2D::Dynamic);
    tissueBody.SetGravityScale(0);
    tissueBody.SetDrag(0);
    tissueBody.SetVelocity({0, 0});
    wind.OnTriggerStay2D(*tissue->collider2D.get());
    StepSeconds(0.05);
    const Vector3 up = zone.transform().up();
    const auto v = tissueBody.velocity();
    EXPECT_GT(v.x * up.x + v.y * up.y, 0.0f);
}

// ---- the tissues

TEST_F(L094ScenarioTest, OneStepOutOfTheWindStartsTheFiveSecondsAgain) {
    Load();
    DriveTissue();
    tissue->windContacts = 1;
    Steps(240);  // 4.8 s
    tissue->windContacts = 0;
    Steps(1);
    EXPECT_EQ(tissue->timeInWind, 0.0f);
    tissue->windContacts = 1;
    Steps(240);
    EXPECT_EQ(tissue->tissueState, ETissueState::InBox);
    Steps(11);
    EXPECT_EQ(tissue->tissueState, ETissueState::InAir);
}

// Only wind zones count; two overlapping ones count 2, and the tissue stays in the wind until it
// has left both.
TEST_F(L094ScenarioTest, TwoZonesCountTwoAndOtherCollidersNone) {
    Load();
    DriveTissue();
    tissue->windContacts = 0;
    auto& first = ZoneCollider("FirstWindTrigger");
    auto& second = ZoneCollider("SecondWindTrigger");
    auto& floor = ZoneCollider("Floor");
    tissue->OnTriggerEnter2D(floor);
    EXPECT_EQ(tissue->windContacts, 0);
    tissue->OnTriggerEnter2D(first);
    tissue->OnTriggerEnter2D(second);
    EXPECT_EQ(tissue->windContacts, 2);
    Steps(100);
    tissue->OnTriggerExit2D(first);
    Steps(100);
    EXPECT_NEAR(tissue->timeInWind, 4.0f, 1e-3f);
    tissue->OnTriggerExit2D(second);
    Steps(1);
    EXPECT_EQ(tissue->timeInWind, 0.0f);
}

// The swing fades in once on coming into the wind and runs to full sway; out of the wind its
// fade-out runs to its end and switches it off (a fade restarted every step never got there).
TEST_F(L094ScenarioTest, TheSwingFadesInToFullSwayAndOutToRest) {
    Load();
    auto* swing = tissue->idleSwingControl.get();
    ASSERT_NE(swing, nullptr);
    StepSeconds(1.0);
    ASSERT_GE(tissue->windContacts, 1);
    EXPECT_TRUE(swing->enabled());
    EXPECT_GT(swing->multiply, 0.99f);
    DriveTissue();
    tissue->windContacts = 0;
    tissue->Step(kStep);
    StepsWithFrames(90);
    EXPECT_FALSE(swing->enabled());
    EXPECT_EQ(swing->multiply, 0.0f);
}

// In the air the spin does the same: in the wind it fades in once over 0.2 s to its full turn,
// out of it its 4 s fade-out runs to its end and switches it off.
TEST_F(L094ScenarioTest, TheSpinInTheAirFadesInToFullTurnAndOutToRest) {
    Load();
    auto* spin = tissue->idleRotateControl.get();
    ASSERT_NE(spin, nullptr);
    DriveTissue();
    tissue->BlowAway();
    tissue->windContacts = 1;
    StepsWithFrames(30);
    EXPECT_TRUE(spin->enabled());
    EXPECT_GT(spin->multiply, 0.99f);
    tissue->windContacts = 0;
    StepsWithFrames(270);
    EXPECT_FALSE(spin->enabled());
    EXPECT_EQ(spin->multiply, 0.0f);
}

// Blown out: flying at (5, 5), a trigger for 0.2 s, then solid; the box's next tissue rises.
TEST_F(L094ScenarioTest, ABlownTissueFliesTurnsSolidAndTheBoxRaisesTheNext) {
    Load();
    ASSERT_TRUE(StepUntil([this] { return tissue->tissueState == ETissueState::InAir; }, 6.0));
    EXPECT_NEAR(Now(), 5.0, 0.1);
    EXPECT_TRUE(tissue->collider2D->isTrigger());
    EXPECT_EQ(box->tissuesGenerated, 2);
    StepSeconds(0.25);
    EXPECT_FALSE(tissue->collider2D->isTrigger());
    const auto tissues = engine::FindObjectsOfType<TissuePaperController>();
    ASSERT_EQ(tissues.size(), 2u);
    auto* next = tissues[0] == tissue ? tissues[1] : tissues[0];
    StepSeconds(0.5);
    EXPECT_NEAR(next->transform().localPosition().y, box->tissuePaperTargetLocalY, 1e-3f);
    EXPECT_EQ(next->tissueState, ETissueState::InBox);
}

// A tissue gone before its 0.2 s are up: the timer was its own and does nothing after it.
TEST_F(L094ScenarioTest, ATissueGoneBeforeItTurnsSolidLeavesItsColliderAlone) {
    Load();
    DriveTissue();
    tissue->BlowAway();
    auto* collider = tissue->collider2D.get();
    engine::Destroy(*tissue);
    StepSeconds(0.3);
    EXPECT_TRUE(collider->isTrigger());
}

// The box makes five in all, the first included: later requests make nothing.
TEST_F(L094ScenarioTest, TheBoxMakesNoSixthTissue) {
    Load();
    for (int i = 0; i < 8; ++i) box->OnGenerateNewTissue();
    StepSeconds(0.1);
    EXPECT_EQ(box->tissuesGenerated, 5);
    EXPECT_EQ(engine::FindObjectsOfType<TissuePaperController>().size(), 5u);
}

// Idle: five blown out 5 s apart, "End" 5 s after the fifth, then "Exit".
TEST_F(L094ScenarioTest, TheFifthTissueEndsTheLevelFiveSecondsLater) {
    Load();
    auto& end = Find<Gameplay::TissuesBlownAwayEnd>();
    ASSERT_TRUE(StepUntil([&] { return end.blownAway == 5; }, 30.0));
    const double fifth = Now();
    EXPECT_NEAR(fifth, 25.0, 0.5);
    ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("End"); }, 6.0));
    EXPECT_NEAR(Now() - fifth, 5.0, 0.05);
    EXPECT_EQ(engine::FindObjectsOfType<TissuePaperController>().size(), 5u);
    EXPECT_EQ(LinesWith("is blown away").size(), 5u);
}

}  // namespace
