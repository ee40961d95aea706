// Level L058's tables: the model's start and a second visit, the subway line table over small
// fixture networks, the car lanes' kinds and their meeting with Adam, and the curb's edge.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Codes/Levels/L058/Container/UberRoadWaitContainer.h"
#include "Codes/Levels/L058/Container/ViewController/UberTraffic.h"
#include "Codes/Levels/L058/Gameplay/StationLineManager.h"
#include "Codes/Levels/L058/UberRoadWaitMainActorController.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/testing/HeadlessEngine.h"

namespace {

using namespace Codes::Levels::L058;
using namespace Codes::Levels::L058::Container;
using namespace Codes::Levels::L058::Container::ViewController;
using Codes::Levels::L058::Gameplay::StationLineManager;
using Codes::Levels::L058::Gameplay::DataModel::ColorfulSubway;
using Codes::Levels::L058::Gameplay::DataModel::StationMapData;
using engine::Color;

// The container is reached through one shared instance, so it is cleared in place. Asking for
// HasInstance() first makes this a plain no-op when no test has used the container yet.
void ForgetContainer() {
    if (UberRoadWaitContainer::HasInstance()) UberRoadWaitContainer::Instance()->Clear();
}

// Clears the shared container on both sides of a test, so neither an earlier test's leftovers nor
// this one's reach the next. The engine is a member, so it is built before SetUp and destroyed
// after TearDown, and both clears run while it exists.
class L058Test : public ::testing::Test {
protected:
    void SetUp() override { ForgetContainer(); }
    void TearDown() override { ForgetContainer(); }
    engine::HeadlessEngine e;
};

TEST_F(L058Test, TheModelStartsFromItsOwnValuesAndASecondVisitFromFreshOnes) {
    auto* model = UberRoadWaitContainer::StartingModel();
    EXPECT_EQ(model->CurrentStreet.Value(), Street::Above);
    EXPECT_EQ(model->CurrentRoadRegion.Value(), RoadRegion::Curb);
    EXPECT_EQ(model->CharacterSortingOrder.Value(), -1);
    EXPECT_TRUE(model->SubwayGroupsEnabled.Value());
    EXPECT_FALSE(model->IsActorBusy.Value());
    EXPECT_FALSE(model->IsRidingSubway.Value());
    EXPECT_FALSE(model->IsExitingToAboveStreet.Value());
    EXPECT_EQ(model->CurrentStation.Value(), "2");
    // A visit left mid-ride at "4" with the hall art off.
    model->CurrentStation.SetValue("4");
    // Together with the station, the three flags are moved off their starting values ("2" to "4",
    // false to true, true to false), so a model carried over into the second visit would fail the
    // matching check below.
    model->IsRidingSubway.SetValue(true);
    model->SubwayGroupsEnabled.SetValue(false);
    model->IsExitingToAboveStreet.SetValue(true);
    ForgetContainer();  // what the level's flow does when it goes
    // The model is asked for again after the clear. The checks read this pointer and no longer the
    // one from the first visit.
    auto* next = UberRoadWaitContainer::StartingModel();
    EXPECT_EQ(next->CurrentStation.Value(), "2");
    EXPECT_FALSE(next->IsRidingSubway.Value());
    EXPECT_TRUE(next->SubwayGroupsEnabled.Value());
    EXPECT_FALSE(next->IsExitingToAboveStreet.Value());
}

TEST_F(L058Test, ACommandRaisesItsEventWithItsFieldsInOrderEachTimeItIsSent) {
    UberRoadWaitContainer::StartingModel();
    // One entry per moving event, so the size shows how often it was raised and the pair shows
    // which field went where.
    std::vector<std::pair<bool, bool>> moves;
    int intoCar = 0;
    engine::Vector3 boarding;
    auto& go = engine::GameObject::Create("Listener");
    auto& user = go.AddComponent<UberFlowController>();
    using MorvLib::Module::SimpleEvent::SimpleEvent;
    // Both listeners capture this test's locals by reference, so the two commands must be sent
    // while the body is still running.
    MorvLib::MVCContainer::ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        user, SimpleEvent<Event::NotifyTrainMovingArgs>::Create(&user, [&](auto, const Event::NotifyTrainMovingArgs& a) {
            moves.emplace_back(a.isLeftward, a.isMoving);
        }));
    MorvLib::MVCContainer::ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        user, SimpleEvent<Event::NotifyIntoCarArgs>::Create(&user, [&](auto, const Event::NotifyIntoCarArgs& a) {
            ++intoCar;
            boarding = a.boardingPosition;
        }));
    // The two flags differ on purpose: swapped fields would arrive as {false, true} and fail the
    // comparison below.
    user.Send<Command::TrainMovingCommand>(true, false);
    // The same command goes out twice with different positions. A count of 2 shows that a repeat
    // is not swallowed, and the kept position, {4, 5, 6}, shows that the second event carried its
    // own value.
    user.Send<Command::IntoCarCommand>(engine::Vector3{1, 2, 3});
    user.Send<Command::IntoCarCommand>(engine::Vector3{4, 5, 6});
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0], std::make_pair(true, false));
    EXPECT_EQ(intoCar, 2);
    EXPECT_EQ(boarding, (engine::Vector3{4, 5, 6}));
}

// ---- The line table.

const Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kGreen{0, 1, 0, 1};

// An empty left or right name means that the line ends at this station on that side. The last
// value is the same for every line, as no test here looks at it.
ColorfulSubway Line(Color c, std::string left, std::string right) { return {c, std::move(left), std::move(right), 0.5f}; }

// Keeps the stations and their lines in the order given, which matters because the picks and
// lookups depend on a line's place in its station's list. A station listed with {} is known to the
// table but has no line.
StationMapData Network(std::vector<std::pair<std::string, std::vector<ColorfulSubway>>> stations) {
    StationMapData data;
    for (auto& [id, lines] : stations) data.Stations.push_back({id, lines});
    return data;
}

// One station's lines and the colours allowed for them. Black stands for "no line goes on to the
// right".
struct PickCase {
    const char* name;
    std::vector<ColorfulSubway> lines;
    std::vector<Color> rightPicks;  // every colour the rightward pick may give
};

// The last case fixes the rule's odd edge: red and blue both end here and only green, the third,
// goes on. Green is still never drawn, and the answer is red or blue rather than the black a
// single ended line gives.
TEST_F(L058Test, TheRightwardPickDrawsAmongTheFirstTwoLinesOnly) {
    const std::vector<PickCase> cases = {
        {"a single line that ends here", {Line(kRed, "1", "")}, {Color::black()}},
        {"a single line that goes on", {Line(kRed, "", "3")}, {kRed}},
        {"[A ends, B goes on]: always B", {Line(kRed, "1", ""), Line(kBlue, "", "3")}, {kBlue}},
        {"[A, B both go on]: both", {Line(kRed, "", "3"), Line(kBlue, "", "5")}, {kRed, kBlue}},
        {"three lines, only the third goes on", {Line(kRed, "1", ""), Line(kBlue, "1", ""), Line(kGreen, "", "3")}, {kRed, kBlue}},
    };
    // A fixed seed makes the 200 draws of each case the same on every run, so the checks on how
    // often a colour comes up cannot fail now and then by chance.
    engine::Random::InitState(7);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The stations that the lines lead to are put in the table too, without lines of their
        // own, so no case depends on a neighbour that is not there. Each build replaces the table
        // of the case before.
        StationLineManager::BuildStationLines(Network({{"2", c.lines}, {"1", {}}, {"3", {}}, {"5", {}}}));
        std::map<int, int> seen;
        for (int i = 0; i < 200; ++i) {
            const Color got = StationLineManager::PickRightLineColor("2");
            // Stays -1 when the drawn colour is none of the allowed ones, and the assertion then
            // ends the test at once.
            int index = -1;
            for (size_t k = 0; k < c.rightPicks.size(); ++k)
                if (got == c.rightPicks[k]) index = static_cast<int>(k);
            ASSERT_GE(index, 0) << "an unexpected colour";
            ++seen[index];
        }
        // Keys are places in rightPicks, so equal sizes mean that every allowed colour was drawn
        // at least once.
        EXPECT_EQ(seen.size(), c.rightPicks.size()) << "every allowed colour comes up under the seed";
        // An even draw gives about 100 of 200 for the first colour. The floor of 60 leaves wide
        // room for chance and still catches a pick that strongly favours the second line.
        if (c.rightPicks.size() == 2) { EXPECT_GT(seen[0], 60) << "about half of the time each"; }
    }
}

// Station "2" has two red lines, and the second leads to "9" and "8". Neither name may ever come
// back, since the search stops at the first line of the colour.
TEST_F(L058Test, LookupsByColourAndDirectionAnswerFromTheFirstMatchingLine) {
    StationLineManager::BuildStationLines(
        Network({{"2", {Line(kRed, "1", "4"), Line(kRed, "9", "8"), Line(kBlue, "", "5")}}, {"1", {}}, {"4", {}}, {"5", {}}}));
    struct Case {
        SubwayDir dir;
        Color color;
        const char* next;
    };
    const Case cases[] = {
        {SubwayDir::Right, kRed, "4"},  {SubwayDir::Left, kRed, "1"},    // duplicate colours: the first answers
        {SubwayDir::Right, kBlue, "5"}, {SubwayDir::Left, kBlue, ""},    // the line's end
        {SubwayDir::Right, kGreen, ""}, {static_cast<SubwayDir>(7), kRed, ""},  // no such line, no such direction
    };
    // The empty string is the answer in three different situations: the line ends on that side, no
    // line has the colour, or the direction is neither left nor right.
    for (const auto& c : cases) EXPECT_EQ(StationLineManager::GetNextStation("2", c.dir, c.color), c.next);
    EXPECT_TRUE(StationLineManager::HasLeftLine("2"));
    // Station "4" is in the table but has no lines, so the answer is a plain false.
    EXPECT_FALSE(StationLineManager::HasLeftLine("4"));
}

TEST_F(L058Test, ASecondBuildReplacesTheFirstAndAnUnknownStationAnswersEmptyWithAnError) {
    StationLineManager::BuildStationLines(Network({{"7", {Line(kRed, "", "8")}}, {"8", {}}}));
    StationLineManager::BuildStationLines(Network({{"2", {Line(kRed, "", "4")}}, {"4", {Line(kRed, "2", "")}}}));
    // The capture begins after both builds, so it holds what the lookups log. The first build knew
    // station "7" and the second does not, which is what makes "7" unknown here.
    engine::LogCapture log;
    EXPECT_EQ(StationLineManager::GetRightStation("7", kRed), "");
    EXPECT_TRUE(StationLineManager::PickRightLineColor("7") == Color::black());
    EXPECT_FALSE(StationLineManager::HasRightLine("7"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "no station \"7\""));
    // Taken after the failed lookups, so any further error has to come from the three lookups of
    // known stations that follow.
    const size_t errors = log.Count(engine::LogType::Error);
    EXPECT_EQ(StationLineManager::GetRightStation("2", kRed), "4");
    EXPECT_TRUE(StationLineManager::PickLeftLineColor("4") == kRed);
    // Black again, but for another reason than with "7": the station is known and its one line has
    // no left neighbour, so no error goes with it.
    EXPECT_TRUE(StationLineManager::PickLeftLineColor("2") == Color::black());
    EXPECT_EQ(log.Count(engine::LogType::Error), errors) << "known stations log nothing";
}

// ---- The car lanes.

TEST_F(L058Test, TheKindOfANewCarByLaneModeEndPhaseAndRoll) {
    // NextCarIsFull is asked directly with a given roll, so the rule is tested without drawing a
    // random number or making a car.
    auto& lane = engine::GameObject::Create("Lane").AddComponent<UberFlowController>();
    struct Case {
        bool emptyMode, endPhase;
        int roll;
        bool full;
    };
    // The rolls are chosen where the modes disagree. In the end phase 50 is still free and 51 is
    // full, so 99 would be full there without the empty-car mode, and 0 and 50 would be free there
    // but are full before it.
    const Case cases[] = {
        {true, false, 99, false}, {true, true, 99, false},                           // empty-car mode: always free
        {false, false, 0, true},  {false, false, 50, true},                          // before the end phase: always full
        {false, true, 50, false}, {false, true, 51, true}, {false, true, 0, false},  // the end phase's roll
    };
    for (const auto& c : cases) {
        lane.IsInEmptyCarMode = c.emptyMode;
        lane._isInEndFlow = c.endPhase;
        EXPECT_EQ(lane.NextCarIsFull(c.roll), c.full) << c.emptyMode << c.endPhase << " roll " << c.roll;
    }
}

// Adds a running leftward lane with one free and one full car template, an Adam to meet, and a
// record of the boarding and endpoint events that the lane's cars cause.
class L058LaneTest : public L058Test {
protected:
    void SetUp() override {
        L058Test::SetUp();
        model = UberRoadWaitContainer::StartingModel();
        for (bool full : {false, true}) {
            const std::string name = std::string("L058Test/") + (full ? "FullCar" : "FreeCar");
            // A template already registered under its name is used again, because this set-up runs
            // once for every test of the fixture. The flag is captured by value, as the loop
            // variable is gone by the time a copy is built.
            prefabs.push_back(engine::Prefab::Find(name) ? engine::Prefab::Find(name) : engine::Prefab::Register(name, [full](engine::GameObject& root) {
                root.AddComponent<UberCarController>().isFullCar = full;
            }));
        }
        road = &engine::GameObject::Create("Road").transform();
        auto& start = engine::GameObject::Create("Start");
        auto& end = engine::GameObject::Create("End");
        // The start lies at x 25 and the end at x -25, which is what makes this a leftward lane.
        start.transform().SetPosition({25, 17, 0});
        end.transform().SetPosition({-25, 17, 0});
        auto& go = engine::GameObject::Create("Lane");
        lane = &go.AddComponent<UberFlowController>();
        lane->onWhichRoad = road;
        lane->startPivot = &start.transform();
        lane->endPivot = &end.transform();
        lane->uberPrefabs = prefabs;
        // The road, the pivots and the templates have to be set before this step, since the lane
        // takes its direction from them when it starts.
        e.step();  // the lane starts
        adam = &engine::GameObject::Create("Adam").transform();
        using MorvLib::Module::SimpleEvent::SimpleEvent;
        MorvLib::MVCContainer::ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
            *lane, SimpleEvent<Event::NotifyIntoCarArgs>::Create(lane, [this](auto, const Event::NotifyIntoCarArgs& a) {
                boardings.push_back(a.boardingPosition);
            }));
        MorvLib::MVCContainer::ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
            *lane, SimpleEvent<Event::NotifyCarIntoEndpointArgs>::Create(lane, [this](auto, const auto&) { ++endpoints; }));
    }
    std::vector<std::shared_ptr<engine::Prefab>> prefabs;
    Model::UberRoadWaitModel* model = nullptr;
    engine::Transform* road = nullptr;
    engine::Transform* adam = nullptr;
    UberFlowController* lane = nullptr;
    std::vector<engine::Vector3> boardings;
    int endpoints = 0;
};

// Follows one stop from the meeting to the end of the level: the choice of the car, the boarding
// place, the drive-off and the endpoint event.
TEST_F(L058LaneTest, ALeftwardLaneStopsTheFirstFreeCarInReachAndEndsFourSecondsLater) {
    EXPECT_TRUE(lane->_carsMoveLeft);
    EXPECT_FLOAT_EQ(lane->_carSpeed, 10.0f);
    auto* full = lane->SpawnCar(true);
    auto* first = lane->SpawnCar(false);
    auto* second = lane->SpawnCar(false);
    ASSERT_TRUE(full && first && second);
    // All three cars stand on the same spot, so only their kind and their order in the list can
    // decide which one stops. Adam is 1.5 higher, more than the 1 unit of reach, so the height
    // does not count.
    for (auto* car : {full, first, second}) car->transform().SetPosition({0.05f, 17, 0});
    adam->SetPosition({0, 18.5f, 0});
    // 0.1 s covers 1 unit: a car 0.05 away is in reach; at 0.001 s (0.01 units) none is.
    EXPECT_FALSE(lane->TryMeetActor(*adam, 0.001f));
    engine::LogCapture log;
    EXPECT_TRUE(lane->TryMeetActor(*adam, 0.1f));
    EXPECT_TRUE(log.Contains(engine::LogType::Info, "Adam Meet a car"));
    EXPECT_FALSE(first->IsMoving()) << "the first free car in the list stops";
    EXPECT_TRUE(second->IsMoving());
    EXPECT_TRUE(full->IsMoving()) << "a full car never stops";
    ASSERT_EQ(boardings.size(), 1u);
    EXPECT_EQ(boardings[0], (engine::Vector3{3.05f, 20, 0})) << "3 right and 3 up of a leftward car";
    // 130 frames are about 2.17 s, just past the drive-off, and the 120 more below bring it to
    // about 4.17 s, just past the end. The margins keep rounding of the frame times out of the
    // result.
    e.step(60 * 2 + 10, 1.0 / 60.0);
    EXPECT_TRUE(first->IsMoving()) << "it drives off 2 s after the stop";
    EXPECT_EQ(endpoints, 0);
    e.step(60 * 2, 1.0 / 60.0);
    EXPECT_EQ(endpoints, 1) << "the end comes 4 s after the stop";
}

// The first case meets all the conditions and the others break one each, so every failure to meet
// has a single cause.
TEST_F(L058LaneTest, ALaneMeetsAdamOnlyAtTheCurbOfItsOwnStreetInTheEndPhase) {
    auto& actorObject = engine::GameObject::Create("AdamActor");
    auto& actor = actorObject.AddComponent<UberRoadWaitMainActorController>();
    actorObject.transform().SetPosition({0, 18.5f, 0});
    struct Case {
        const char* name;
        bool endPhase;
        Street street;
        RoadRegion region;
        bool meets;
    };
    const Case cases[] = {
        {"the upper street's curb in the end phase", true, Street::Above, RoadRegion::Curb, true},
        {"before the end phase", false, Street::Above, RoadRegion::Curb, false},
        {"on the sidewalk", true, Street::Above, RoadRegion::Sidewalk, false},
        {"on the lower street (a leftward lane)", true, Street::Below, RoadRegion::Curb, false},
        {"in the station", true, Street::Station, RoadRegion::Curb, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boardings.clear();
        auto* car = lane->SpawnCar(false);
        ASSERT_NE(car, nullptr);
        // At speed 10 one frame covers about 0.17 units, so a car 0.01 from Adam is in reach in
        // every case and only the conditions decide.
        car->transform().SetPosition({0.01f, 17, 0});
        lane->_isInEndFlow = c.endPhase;
        lane->_mainActor = c.endPhase ? &actor : nullptr;
        // With the timer at 0 and an interval of 1000 s, the tick cannot bring a car of its own
        // into the case.
        lane->_spawnTimer = 0;
        lane->_nextSpawnInterval = 1000;
        model->CurrentStreet.SetValue(c.street);
        model->CurrentRoadRegion.SetValue(c.region);
        lane->Tick(1.0f / 60.0f);
        EXPECT_EQ(boardings.size(), c.meets ? 1u : 0u);
        // Stopping the car and ticking once more takes it off the road, so it cannot meet Adam in
        // the next case.
        car->Stop();
        lane->Tick(0);  // the stopped car goes to its pool
    }
}

TEST_F(L058LaneTest, CarsAreReusedFromTheirKindsPoolOldestFirstAndALostOneIsReplaced) {
    auto* a = lane->SpawnCar(false);
    auto* b = lane->SpawnCar(false);
    a->Stop();
    b->Stop();
    model->CurrentStreet.SetValue(Street::Station);  // no new car while Adam is away
    lane->Tick(0);
    ASSERT_EQ(lane->_emptyCarPool.size(), 2u);
    // The car that was pooled first comes back first, while b stays in the pool for the steps
    // below.
    EXPECT_EQ(lane->SpawnCar(false), a);
    EXPECT_EQ(lane->SpawnCar(true) == b, false) << "a full car never comes from the free pool";
    // The pool is not told of the loss: after the step its entry is still counted but refers to
    // nothing. The next request has to drop that entry and build a new car instead of handing it
    // out.
    engine::Destroy(b->gameObject());
    e.step();
    ASSERT_EQ(lane->_emptyCarPool.size(), 1u);
    EXPECT_FALSE(lane->_emptyCarPool[0]) << "the pooled car's object is gone";
    auto* replaced = lane->SpawnCar(false);
    ASSERT_NE(replaced, nullptr) << "a new copy of the free car's template";
    EXPECT_TRUE(lane->_emptyCarPool.empty());
    EXPECT_FALSE(replaced->isFullCar);
}

TEST_F(L058LaneTest, TheEndPhaseKeepsTheTimeAlreadyCountedAndNoCarComesWhileAdamIsUnderground) {
    lane->_nextSpawnInterval = 5;
    model->CurrentStreet.SetValue(Street::Underground);
    // 6 s is past the 5 s interval, so a car is due, but Adam's place holds it back.
    lane->Tick(6);
    EXPECT_TRUE(lane->_activeCars.empty());
    lane->StartsSpawnEndFlow(5, 5, nullptr);
    model->CurrentStreet.SetValue(Street::Above);
    // 0.01 s alone is far short of the interval. The car can come only because the 6 s counted
    // underground survived both the wait and the start of the end phase.
    lane->Tick(0.01f);
    EXPECT_EQ(lane->_activeCars.size(), 1u) << "the first frame back on a street makes the car that came due";
}

// ---- The curb.

TEST_F(L058Test, TheCurbReachesUpToButNotIncluding1Point8FromEitherDivider) {
    // The nearer divider decides, and a distance of 100 takes the other one out of play. In the
    // last two rows both count: -2.5 is 1 from the divider at -1.5, so it is curb, while 8 is 9.5
    // from one and 10.5 from the other, so it is sidewalk.
    struct Case {
        float y, up, down;
        RoadRegion region;
    };
    // Dividers at 0 keep the distances exact.
    const Case cases[] = {{1.79f, 100, 0, RoadRegion::Curb},      {-1.79f, 100, 0, RoadRegion::Curb},
                          {1.8f, 100, 0, RoadRegion::Sidewalk},   {-1.8f, 100, 0, RoadRegion::Sidewalk},
                          {1.79f, 0, 100, RoadRegion::Curb},      {1.8f, 0, 100, RoadRegion::Sidewalk},
                          {-2.5f, 18.5f, -1.5f, RoadRegion::Curb}, {8.0f, 18.5f, -1.5f, RoadRegion::Sidewalk}};
    for (const auto& c : cases)
        EXPECT_EQ(UberRoadWaitMainActorController::RoadRegionAt(c.y, c.up, c.down), c.region) << "y " << c.y;
}

}  // namespace
