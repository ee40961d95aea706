// Level "L058" played headless and seeded: the street layout by street, the trains' ride timeline,
// a magenta train, the hand-over at a line's end, Vickey's following, the curb's pose and the
// boarding of a car.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Levels/L058/Container/UberRoadWaitContainer.h"
#include "Codes/Levels/L058/Container/ViewController/CityMaps.h"
#include "Codes/Levels/L058/Container/ViewController/SubwayController.h"
#include "Codes/Levels/L058/Container/ViewController/UberTraffic.h"
#include "Codes/Levels/L058/Container/ViewController/VickeyController.h"
#include "Codes/Levels/L058/Gameplay/StationLineManager.h"
#include "Codes/Levels/L058/L058LevelFlow.h"
#include "Codes/Levels/L058/UberRoadWaitMainActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "scenes/L058/L058Scene.h"

namespace {

using namespace Codes::Levels::L058;
using namespace Codes::Levels::L058::Container;
using namespace Codes::Levels::L058::Container::ViewController;
using Codes::Levels::L058::Gameplay::StationLineManager;

class L058ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void Load() {
        LoadLevel("L058");
        flow = &Find<L058LevelFlow>();
        adam = &Find<UberRoadWaitMainActorController>();
        vickey = &Find<VickeyController>();
    }
    Model::UberRoadWaitModel& M() const { return *UberRoadWaitContainer::LiveModel(); }
    void WaitForRunning() { ASSERT_TRUE(StepUntil([this] { return flow->IsInState("Running"); }, 10)); }
    SubwayController& Train(const std::string& name) { return *engine::GameObject::Find(name)->GetComponent<SubwayController>(); }
    std::string Skin() const { return adam->GetAdamSpineController()->skeletonAnimation->skinName(); }
    L058LevelFlow* flow = nullptr;
    UberRoadWaitMainActorController* adam = nullptr;
    VickeyController* vickey = nullptr;
};

TEST_F(L058ScenarioTest, TheStreetLayoutKeepsOnlyTheLaneOfAdamsStreetNormalAndTheHallComesTwoSecondsLate) {
    Load();
    WaitForRunning();
    auto& lanes = flow->uberFlows;
    ASSERT_EQ(lanes.size(), 2u);
    struct Case {
        Street street;
        bool lane0Empty, lane1Empty;
    };
    const Case cases[] = {{Street::Above, true, false}, {Street::Below, false, true}, {Street::Station, true, true}};
    for (const auto& c : cases) {
        flow->ApplyStreetLayout(false, c.street);
        EXPECT_EQ(lanes[0]->IsInEmptyCarMode, c.lane0Empty) << EngineEnumName(c.street);
        EXPECT_EQ(lanes[1]->IsInEmptyCarMode, c.lane1Empty) << EngineEnumName(c.street);
    }
    // A single lane: the lower street leaves it normal, the upper one sets it to empty-car mode.
    auto kept = lanes;
    lanes.resize(1);
    flow->ApplyStreetLayout(false, Street::Below);
    EXPECT_FALSE(lanes[0]->IsInEmptyCarMode);
    flow->ApplyStreetLayout(false, Street::Above);
    EXPECT_TRUE(lanes[0]->IsInEmptyCarMode);
    lanes = kept;
    // Going down: the hall's exit gates switch on only 2 s after the change, with the street of the
    // change although the street has changed again meanwhile.
    ASSERT_EQ(flow->subwayGates.size(), 4u);
    auto* toPlatform = &flow->subwayGates[1]->gameObject();
    flow->ApplyStreetLayout(false, Street::Below);
    M().CurrentStreet.SetValue(Street::Underground);
    StepSeconds(1.0);
    EXPECT_FALSE(toPlatform->activeSelf());
    M().CurrentStreet.SetValue(Street::Station);
    StepSeconds(1.1);
    EXPECT_TRUE(toPlatform->activeSelf()) << "the hall's layout, from the change's own street";
}

TEST_F(L058ScenarioTest, TheCurbPoseHoldsWhileStandingAndGoesOnTheSidewalk) {
    Load();
    WaitForRunning();
    StepSeconds(0.5);  // the intro walk's release
    auto& body = adam->transform();
    struct Case {
        float aboveDivider;
        const char* skin;
    };
    const Case cases[] = {{1.79f, "Adam_Teen_Taxi_Below"}, {1.8f, "Adam_Teen_Default"}, {0.5f, "Adam_Teen_Taxi_Below"}, {3.0f, "Adam_Teen_Default"}};
    for (const auto& c : cases) {
        body.SetPosition({0, Scenes::L058::kDownDividerY + c.aboveDivider, 0});
        adam->PerformMove({0, 0});  // standing
        StepSeconds(0.1);
        EXPECT_EQ(Skin(), c.skin) << c.aboveDivider << " above the divider";
        EXPECT_EQ(M().CurrentRoadRegion.Value(), std::string(c.skin) == "Adam_Teen_Default" ? RoadRegion::Sidewalk : RoadRegion::Curb);
    }
}

TEST_F(L058ScenarioTest, ACarStoppingForAdamTakesBothRidersInAtOnceAndHidesThem1Point8SecondsLater) {
    Load();
    WaitForRunning();
    auto& lane = *flow->uberFlows[0];
    adam->transform().SetPosition({0, Scenes::L058::kDownDividerY + 1.0f, 0});
    StepSeconds(0.1);
    auto* car = lane.SpawnCar(false);
    ASSERT_NE(car, nullptr);
    car->transform().SetPosition({0.01f, -3.0f, 0});
    lane.PickUpActor(*car);
    EXPECT_TRUE(flow->IsInState("IntoCar")) << "in the same call";
    StepSeconds(1.7);
    EXPECT_TRUE(adam->gameObject().activeSelf());
    StepSeconds(0.2);
    EXPECT_FALSE(adam->gameObject().activeSelf());
    EXPECT_FALSE(vickey->gameObject().activeSelf());
    EXPECT_TRUE(vickey->isAutoMoving);
    ASSERT_TRUE(StepUntil([this] { return flow->IsInState("End"); }, 3)) << "the car's end 4 s after the stop";
}

// The ride, timed from the train's arrival at the platform with Adam waiting.
TEST_F(L058ScenarioTest, ARideFollowsItsTimelineFromStation2To4) {
    Load();
    WaitForRunning();
    auto& train = Train("TrainRight");
    M().CurrentStreet.SetValue(Street::Station);
    adam->transform().SetPosition({Scenes::L058::kWaitingLeftX, Scenes::L058::kPlatformY, 0});
    ASSERT_TRUE(StepUntil([&] { return train._state == SubwayState::Moving; }, 6));
    StepUntil([&] { return train._waitDir == WaitSubwayDir::Left; }, 1);
    ASSERT_TRUE(StepUntil([&] { return Logged("L058: TrainRight opens its doors at station 2"); }, 8));
    const double t0 = Now();
    struct Step {
        double at;
        std::function<bool()> holds;
        const char* what;
    };
    const std::vector<Step> steps = {
        {1.05, [&] { return M().IsRidingSubway.Value() && train._state == SubwayState::Busy; }, "boarding"},
        {2.45, [&] { return !vickey->isAutoMoving; }, "Vickey not yet walking in"},
        {2.55, [&] { return vickey->isAutoMoving; }, "Vickey walks in"},
        {3.35, [&] { return train._loadState == SubwayLoadState::Full && M().CharacterSortingOrder.Value() == -3; }, "boarded"},
        {4.25, [&] { return train._state == SubwayState::Busy; }, "doors closing"},
        {4.35, [&] { return train._state == SubwayState::Moving; }, "departed"},
        {5.25, [&] { return !flow->_cutScene4->activeSelf(); }, "no ride view yet"},
        {5.35, [&] { return flow->_cutScene4->activeSelf() && flow->_trainMovingRight->activeSelf(); }, "the ride's view (moving)"},
        {10.0, [&] { return M().CurrentStation.Value() == "2"; }, "still at 2 before the re-entry"},
        {10.4, [&] { return M().CurrentStation.Value() == "4"; }, "the station moves on"},
        {13.25, [&] { return flow->_cutScene4->activeSelf(); }, "the arrival's view change is under way"},
        {13.4, [&] { return !flow->_cutScene4->activeSelf() && flow->_cutScene2->activeSelf(); }, "arrived (1 s after the arrival signal)"},
        {17.35, [&] { return train._loadState == SubwayLoadState::Empty && M().CharacterSortingOrder.Value() == 0; }, "stepping out"},
        {18.7, [&] { return M().IsRidingSubway.Value(); }, "still riding"},
        {18.9, [&] { return !M().IsRidingSubway.Value(); }, "the ride is over"},
        {19.4, [&] { return train._state == SubwayState::Dwell; }, "dwelling"},
    };
    for (const auto& step : steps) {
        StepSeconds(t0 + step.at - Now());
        EXPECT_TRUE(step.holds()) << step.what << " at " << step.at << " s";
    }
    EXPECT_EQ(LinesWith("L058: Adam and Vickey board TrainRight").size(), 1u);
}

TEST_F(L058ScenarioTest, AMagentaTrainDwellsAndTakesNobody) {
    Load();
    WaitForRunning();
    Gameplay::DataModel::StationMapData magenta;
    magenta.Stations.push_back({"2", {{engine::Color::magenta(), "", "4", 1}}});
    magenta.Stations.push_back({"4", {{engine::Color::magenta(), "2", "", 1}}});
    StationLineManager::BuildStationLines(magenta);
    auto& train = Train("TrainRight");
    M().CurrentStreet.SetValue(Street::Station);
    adam->transform().SetPosition({Scenes::L058::kWaitingLeftX, Scenes::L058::kPlatformY, 0});
    ASSERT_TRUE(StepUntil([&] { return train._state == SubwayState::Dwell; }, 12));
    EXPECT_EQ(train._waitDir, WaitSubwayDir::Left);
    ASSERT_TRUE(StepUntil([&] { return train._state == SubwayState::Moving; }, 12));
    EXPECT_FALSE(M().IsRidingSubway.Value());
    EXPECT_FALSE(Logged("board TrainRight"));
}

TEST_F(L058ScenarioTest, AtALinesEndTheRidersAreHandedToTheOppositeTrainAtTheSameStation) {
    Load();
    WaitForRunning();
    // At "4" the red line ends toward the right: a rightward ride hands the riders over.
    M().CurrentStation.SetValue("4");
    auto& right = Train("TrainRight");
    auto& left = Train("TrainLeft");
    M().CurrentStreet.SetValue(Street::Station);
    StepSeconds(0.1);
    right.SetLineColor(engine::Color(1, 0, 0, 1));
    right._waitDir = WaitSubwayDir::Left;
    right.EnterSubway();
    ASSERT_TRUE(StepUntil([&] { return left._loadState == SubwayLoadState::Full; }, 15));
    EXPECT_EQ(right._loadState, SubwayLoadState::Empty);
    EXPECT_EQ(right._state, SubwayState::Wait);
    EXPECT_EQ(left._state, SubwayState::Moving);
    EXPECT_EQ(M().CurrentStation.Value(), "4");
    ASSERT_TRUE(StepUntil([&] { return Logged("L058: Adam and Vickey step out of TrainLeft"); }, 10));
    EXPECT_EQ(M().CurrentStation.Value(), "4") << "no station passed";
}

// The climb from the hall to the upper street: both seen from behind for its first stage (Adam's
// stencil 2), themselves again on the street; only at station "4", and only once the second stage
// has ended, does it end the subway route.
TEST_F(L058ScenarioTest, TheClimbToTheUpperStreetIsSeenFromBehindAndEndsTheRouteOnlyAtStation4) {
    for (const char* station : {"2", "4"}) {
        SCOPED_TRACE(std::string("station ") + station);
        Load();
        WaitForRunning();
        auto* gate = flow->subwayGates[3].get();
        ASSERT_EQ(gate->subwayPosition, SubwayGate::ESubwayPosition::Above);
        M().CurrentRoadRegion.SetValue(RoadRegion::Sidewalk);
        M().CurrentStreet.SetValue(Street::Underground);
        M().CurrentStation.SetValue(station);
        adam->transform().SetPosition({Scenes::L058::kHallToAboveX + 4.0f, Scenes::L058::kHallY, 0});  // clear of the gate
        StepSeconds(2.1);  // the hall's layout: its exit gates on
        ASSERT_FALSE(M().IsActorBusy.Value());
        auto vickeySkin = [this] { return vickey->MoverController()->spineController->skeletonAnimation->skinName(); };
        auto stencil = [this] { return adam->meshRenderer->material()->GetFloat("_StencilRef"); };
        ASSERT_TRUE(adam->meshRenderer && adam->meshRenderer->material());
        ASSERT_TRUE(adam->overrideSpineMaterial && vickey->overrideSpineMaterial);
        auto* adamSkeleton = adam->GetAdamSpineController()->skeletonAnimation.get();
        auto* vickeySkeleton = vickey->MoverController()->spineController->skeletonAnimation.get();
        auto overridden = [&] {
            return adamSkeleton->HasMaterialOverride(adam->overrideSpineMaterial->originalMaterial) &&
                   vickeySkeleton->HasMaterialOverride(vickey->overrideSpineMaterial->originalMaterial);
        };
        EXPECT_FALSE(overridden());
        flow->OnSubwayGateEntered(*gate);
        StepSeconds(0.2);
        EXPECT_EQ(Skin(), "Adam_Teen_Default_Back");
        EXPECT_EQ(vickeySkin(), "Vickey_Teen_Default_Back");
        EXPECT_EQ(stencil(), 2.0f);
        EXPECT_TRUE(overridden()) << "the climb's material pair";
        ASSERT_TRUE(StepUntil([this] { return M().CurrentStreet.Value() == Street::Above; }, 5));
        EXPECT_EQ(Skin(), "Adam_Teen_Default");
        EXPECT_EQ(vickeySkin(), "Vickey_Teen_Default");
        EXPECT_EQ(stencil(), 1.0f);
        EXPECT_FALSE(overridden());
        StepSeconds(2.0);  // the pause before the second stage
        EXPECT_TRUE(flow->IsInState("Running")) << "not before the second stage has ended";
        ASSERT_TRUE(StepUntil([this] { return !M().IsActorBusy.Value(); }, 6));
        StepSeconds(0.1);
        EXPECT_EQ(flow->IsInState("InEndStation"), std::string(station) == "4");
        EXPECT_EQ(flow->IsInState("Running"), std::string(station) == "2");
    }
}

TEST_F(L058ScenarioTest, VickeyStandsOnHerSpringNearAdamAndFollowsHimKinematicOneRequestASecond) {
    Load();
    WaitForRunning();
    StepSeconds(2.0);
    // Near him: standing, her spring on where she stands, a dynamic body.
    ASSERT_FALSE(vickey->isFollowing.Value());
    EXPECT_TRUE(vickey->joint2d->enabled());
    EXPECT_FALSE(vickey->rb2d->isKinematic());
    // Adam far off: she follows, kinematic and not simulated, one path request a second.
    adam->transform().SetPosition({8.0f, Scenes::L058::kBelowY, 0});
    const int before = vickey->pathRequests;
    StepSeconds(0.5);
    EXPECT_TRUE(vickey->isFollowing.Value());
    EXPECT_TRUE(vickey->rb2d->isKinematic());
    EXPECT_FALSE(vickey->rb2d->simulated());
    EXPECT_FALSE(vickey->joint2d->enabled());
    EXPECT_EQ(vickey->pathRequests - before, 1);
    StepSeconds(1.0);
    EXPECT_EQ(vickey->pathRequests - before, 2);
    // A street change puts her one unit above Adam at once.
    M().CurrentStreet.SetValue(Street::Underground);
    const auto at = vickey->transform().position(), his = adam->transform().position();
    EXPECT_NEAR(at.x, his.x, 1e-4);
    EXPECT_NEAR(at.y, his.y + 1.0f, 1e-4);
}

TEST_F(L058ScenarioTest, TheMapsFollowTheStationAndHearNothingOnceDestroyed) {
    Load();
    WaitForRunning();
    // The board's street map with station "2", then (the board stays where it is) the platform's.
    auto& navMaps = Find<NavMapController>();
    EXPECT_TRUE(navMaps._groundNav->activeSelf());
    EXPECT_EQ(navMaps._currentMarker.get(), navMaps._groundNavList[0].Target.get());
    M().CurrentStreet.SetValue(Street::Station);
    StepSeconds(0.1);
    auto& buildings = Find<BuildingController>();
    EXPECT_TRUE(navMaps._stationGroundNav->activeSelf());
    EXPECT_FALSE(navMaps._groundNav->activeSelf());
    EXPECT_EQ(navMaps._currentMarker.get(), navMaps._stationGroundNavList[0].Target.get()) << "station 2 on the platform's map";
    auto* four = buildings._buildings[1].Target.get();
    M().CurrentStation.SetValue("4");
    EXPECT_EQ(navMaps._currentMarker.get(), navMaps._stationGroundNavList[1].Target.get());
    EXPECT_TRUE(four->activeSelf());
    EXPECT_EQ(buildings._shownStation, "4");
    // Each component goes with its object, and so do its subscriptions: with the three gone the
    // (longer-lived) model's station has nobody left to call, and a later change reaches none.
    engine::Destroy(buildings.gameObject());
    engine::Destroy(navMaps.gameObject());
    engine::Destroy(Find<SubwayStationMap>().gameObject());
    StepSeconds(0.1);
    EXPECT_FALSE(M().CurrentStation.HasObservers()) << "a map's subscription outlived its object";
    M().CurrentStation.SetValue("2");
    M().CurrentStation.SetValue("4");
    EXPECT_TRUE(Errors().empty());
}

TEST_F(L058ScenarioTest, ASecondVisitStartsAtStation2WithNoRideUnderWay) {
    Load();
    WaitForRunning();
    M().CurrentStation.SetValue("4");
    M().IsRidingSubway.SetValue(true);
    M().SubwayGroupsEnabled.SetValue(false);
    Load();
    WaitForRunning();
    EXPECT_EQ(M().CurrentStation.Value(), "2");
    EXPECT_FALSE(M().IsRidingSubway.Value());
    EXPECT_TRUE(M().SubwayGroupsEnabled.Value());
    EXPECT_EQ(M().CurrentStreet.Value(), Street::Below);
}

// The opposite train still passes through the platform (its own move running) when the riders are
// handed to it: its earlier move ends without its completion, so it brings them in and lets them
// out instead of going back to its wait with them aboard.
TEST_F(L058ScenarioTest, AHandOverDuringTheOppositeTrainsPassEndsThatPassFirst) {
    Load();
    WaitForRunning();
    auto& right = Train("TrainRight");
    auto& left = Train("TrainLeft");
    M().CurrentStreet.SetValue(Street::Station);
    M().CurrentStation.SetValue("4");
    StepSeconds(0.1);
    // The left train comes in; a ride starts on the other one before it arrives, so it passes through.
    left._state = SubwayState::Wait;
    left._stateTimer = left._intervar;
    ASSERT_TRUE(StepUntil([&] { return left._state == SubwayState::Moving; }, 1));
    M().IsRidingSubway.SetValue(true);
    StepSeconds(6.5);  // past the platform, on its way to its end pivot
    ASSERT_EQ(left._state, SubwayState::Moving);
    left.LoopBack(WaitSubwayDir::Left, engine::Color(1, 0, 0, 1));
    StepSeconds(5.7);  // the pass's own end (at its end pivot) would have come meanwhile
    EXPECT_EQ(left._state, SubwayState::Moving) << "the riders' train is not back in its wait";
    ASSERT_TRUE(StepUntil([this] { return Logged("L058: Adam and Vickey step out of TrainLeft"); }, 5));
    EXPECT_EQ(right._loadState, SubwayLoadState::Empty);
}

}  // namespace
