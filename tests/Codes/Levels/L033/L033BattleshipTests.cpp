// The battleship game of "L033", on the scene's own part (the Game page, both boards, the
// screens, the opponent and the neighbour) built under a stand-in screen, seeded: the
// coordinate, the board's timing and placements, one shot's order, the cells' turns, the ships,
// the opponent's hunting, the page's game cycle, the screens and the figure, and the waits that
// closing the page cancels.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Codes/Levels/L033/Battleship/BattleshipBoard.h"
#include "Codes/Levels/L033/Battleship/BattleshipCoordinate.h"
#include "Codes/Levels/L033/Battleship/BattleshipOpponent.h"
#include "Codes/Levels/L033/Battleship/BattleshipScreens.h"
#include "Codes/Levels/L033/Battleship/PlaneScreenAppGamePage.h"
#include "Codes/Levels/L033/Battleship/RippleEffect.h"
#include "Codes/Levels/L033/Container/WaitInPlaneContainer.h"
#include "Codes/Levels/L033/L033LevelFlow.h"
#include "Codes/Levels/L033/PlaneScreen/PlaneScreenApp.h"
#include "Codes/Levels/L033/WaitInPlaneMainActorController.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/storage/SettingsStore.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/physics/Collider2D.h"
#include "scenes/L033/L033Battleship.h"

namespace l033_battleship_tests {

namespace {

using namespace Codes::Levels::L033;
using namespace Codes::Levels::L033::Battleship;
using namespace Codes::Levels::L033::Container;
using Codes::Levels::L033::Gameplay::BattleshipCoordinate;
using Codes::Levels::L033::Gameplay::RippleEffect;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kTol = 2.5 * kFrame;

CoordinateRef C(int x, int y) { return BattleshipCoordinate::Make(x, y); }

// ---- the coordinate (no engine needed)

struct OffsetCase {
    const char* name;
    int x, y;
    EShipDir dir;
    int distance;
    bool onBoard;
    int ex, ey;
};

TEST(L033BattleshipCoordinate, OffsetEqualityHashAndText) {
    const OffsetCase cases[] = {
        {"north one", 2, 3, EShipDir::North, 1, true, 2, 2},   {"north back", 2, 3, EShipDir::North, -1, true, 2, 4},
        {"east", 2, 3, EShipDir::East, 2, true, 4, 3},         {"south", 2, 3, EShipDir::South, 1, true, 2, 4},
        {"west off", 0, 4, EShipDir::West, 1, false, 0, 0},    {"south off", 5, 5, EShipDir::South, 1, false, 0, 0},
        {"north off", 3, 0, EShipDir::North, 1, false, 0, 0},  {"east off far", 1, 1, EShipDir::East, 5, false, 0, 0},
        {"bad direction copy", 4, 1, static_cast<EShipDir>(7), 3, true, 4, 1},
    };
    for (const auto& c : cases) {
        auto r = BattleshipCoordinate(c.x, c.y).Offset(c.dir, c.distance);
        ASSERT_EQ(static_cast<bool>(r), c.onBoard) << c.name;
        if (r) {
            EXPECT_EQ(r->X, c.ex) << c.name;
            EXPECT_EQ(r->Y, c.ey) << c.name;
        }
    }
    const BattleshipCoordinate a(3, 0), b(3, 0), other(0, 3);
    EXPECT_TRUE(a.Equals(b));
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    EXPECT_FALSE(a.Equals(other));
    EXPECT_FALSE(a.Equals(CoordinateRef()));
    EXPECT_EQ(a.ToString(), "BC:(3, 0)");
    EXPECT_EQ(Opposite(EShipDir::North), EShipDir::South);
    EXPECT_EQ(Opposite(EShipDir::West), EShipDir::East);
}

// ---- the game on a stand-in screen

// The battleship's part of the level's scene, hung under a screen like the level's.
const bool kBenchRegistered = [] {
    engine::SceneRegistry::Register("L033BattleshipBench", [](engine::Scene) {
        auto& screen = engine::GameObject::Create("PlaneScreen");
        screen.transform().SetLocalPosition({0, 2, 0});
        auto& target = engine::GameObject::Create("PageTarget", &screen.transform());
        auto& view = engine::GameObject::Create("CheatZoomView");
        view.transform().SetLocalPosition({-24, 2, 0});
        Scenes::L033::BuildBattleship(screen.transform(), target.transform(), view.transform(), {60, 0, 0});
    });
    return true;
}();

class L033BattleshipTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void SetUp() override {
        LevelScenarioFixture::SetUp();
        if (WaitInPlaneContainer::HasInstance()) WaitInPlaneContainer::Container()->Clear();
    }
    // The model (and the state recorder Load subscribes to it) goes with the test.
    void TearDown() override {
        if (WaitInPlaneContainer::HasInstance()) WaitInPlaneContainer::Container()->Clear();
        LevelScenarioFixture::TearDown();
    }
    void Load(const std::function<void()>& beforeFirstFrame = {}) {
        LoadSceneWithoutFlow("L033BattleshipBench");
        page = &Find<PlaneScreenAppGamePage>();
        opponent = &Find<OpponentGameController>();
        figure = &Find<OpponentFigureController>();
        for (auto* g : engine::FindObjectsOfType<BattleshipGridController>()) (g->owner == EPlayer::Adam ? adam : theirs) = g;
        ASSERT_TRUE(adam && theirs);
        if (beforeFirstFrame) beforeFirstFrame();
        e.step(1);
        WaitInPlaneContainer::StartingModel()->GameState.Subscribe([this](EGameState s) { states.push_back({Now(), s}); });
    }
    template <class Cmd>
    void Send(Cmd&& c) {
        WaitInPlaneContainer::Container()->SendCommand(c);
    }
    void SetState(EGameState s) { Send(Command::SwitchGameStateCommand(s)); }
    EGameState State() const { return WaitInPlaneContainer::LiveModel()->GameState.Value(); }
    template <class T, class F>
    void On(F&& f) {
        WaitInPlaneContainer::Container()->RegisterEvent(SimpleEvent<T>::Create([f = std::forward<F>(f)](Sender, const T& a) { f(a); }));
    }
    // The first time the state was entered, or -1.
    double EnteredAt(EGameState s, double after = -1) const {
        for (const auto& [t, v] : states)
            if (v == s && t > after) return t;
        return -1;
    }
    int Entries(EGameState s) const {
        return static_cast<int>(std::count_if(states.begin(), states.end(), [s](const auto& p) { return p.second == s; }));
    }
    // A set-up without the page: the opponent builds its board 2 s after Setup, and Adam's is
    // built then too, as the page would.
    void SetUpBoards() {
        SetState(EGameState::Setup);
        StepSeconds(2.0 + kFrame);
        adam->InitGrid();
    }
    void BuildBoards() {
        SetUpBoards();
        ASSERT_TRUE(StepUntil([&] { return State() == EGameState::AdamTurnPlayer; }, 8));
        StepSeconds(1.1);  // Adam's touch targets are back
    }
    std::vector<CoordinateRef> ShipCellsOf(const BattleshipGridController& g) const {
        std::vector<CoordinateRef> out;
        for (auto& s : g.ships)
            if (s)
                for (auto& c : s->coords) out.push_back(c);
        return out;
    }
    std::vector<CoordinateRef> EmptyCellsOf(const BattleshipGridController& g) const {
        std::vector<CoordinateRef> out;
        for (int x = 0; x < Defines::GridSize; ++x)
            for (int y = 0; y < Defines::GridSize; ++y)
                if (auto* c = g.ShipCell(C(x, y).get()); c && !c->HasShip()) out.push_back(C(x, y));
        return out;
    }
    // Adam fires at `c` (his fire cell) as his touch would.
    void AdamFires(const CoordinateRef& c) {
        auto* cell = adam->FireCell(c.get());
        ASSERT_TRUE(cell);
        cell->cellInteractable->FireAtCell();
    }
    engine::GameObject& Actor(bool withLocator, EPlayer player = EPlayer::Adam) {
        auto& go = engine::GameObject::Create("TestActor");
        go.AddComponent<Codes::Modules::InteractableSystem::Actors::InteractableActor>();
        if (withLocator) go.AddComponent<BattleshipActorLocator>().player = player;
        return go;
    }

    PlaneScreenAppGamePage* page = nullptr;
    OpponentGameController* opponent = nullptr;
    OpponentFigureController* figure = nullptr;
    BattleshipGridController* adam = nullptr;
    BattleshipGridController* theirs = nullptr;
    std::vector<std::pair<double, EGameState>> states;
};

// The set-up's timing with the defaults: the first pair at once, the last at 3.5 s, the ships
// at 4.1, 4.4 and 4.7 s, the first turn at 7.0 s; the fire grid fills right to left.
TEST_F(L033BattleshipTest, BoardSetupTiming) {
    Load();
    SetState(EGameState::Setup);
    const double start = Now();
    adam->InitGrid();
    double firstPair = -1, lastPair = -1;
    std::vector<double> shipTimes;
    size_t ships = 0;
    while (Now() - start < 7.5) {
        e.step(1);
        if (firstPair < 0 && adam->ShipCell(C(0, 0).get()) && adam->FireCell(C(5, 0).get())) {
            firstPair = Now() - start;
            EXPECT_FALSE(adam->ShipCell(C(1, 0).get()));
            EXPECT_FALSE(adam->FireCell(C(4, 0).get())) << "the fire grid fills right to left";
        }
        if (lastPair < 0 && adam->ShipCell(C(5, 5).get()) && adam->FireCell(C(0, 5).get())) lastPair = Now() - start;
        if (adam->ships.size() > ships) {
            ships = adam->ships.size();
            shipTimes.push_back(Now() - start);
        }
    }
    EXPECT_NEAR(firstPair, kFrame, kTol);
    EXPECT_NEAR(lastPair, 3.5, kTol);
    ASSERT_EQ(shipTimes.size(), 3u);
    EXPECT_NEAR(shipTimes[0], 4.1, kTol);
    EXPECT_NEAR(shipTimes[1], 4.4, kTol);
    EXPECT_NEAR(shipTimes[2], 4.7, kTol);
    EXPECT_NEAR(EnteredAt(EGameState::AdamTurnPlayer) - start, 7.0, kTol);
    // Cell [X, Y] sits at (s X, -s Y) under its grid.
    auto* cell = adam->ShipCell(C(4, 2).get());
    ASSERT_TRUE(cell);
    EXPECT_NEAR(cell->transform().localPosition().x, 4 * adam->gridSpacing, 1e-4);
    EXPECT_NEAR(cell->transform().localPosition().y, -2 * adam->gridSpacing, 1e-4);
    EXPECT_EQ(cell->gameObject().name(), "AdamShipCell_4_2");
}

// Placements over many seeds: every ship on the board, none overlapping, the cells marked
// exactly where ships lie, and Adam's broadcast list holding every ship cell, root first.
TEST_F(L033BattleshipTest, PlacementsAreLegalForManySeeds) {
    Load();
    for (int seed = 1; seed <= 12; ++seed) {
        engine::Random::InitState(seed);
        std::shared_ptr<CoordinateList> broadcast;
        if (seed == 1) On<Event::NotifyBroadcastShipCoordsArgs>([&](const auto& a) { broadcast = a.ShipCoords; });
        BuildBoards();
        for (auto* g : {adam, theirs}) {
            ASSERT_EQ(g->ships.size(), 3u) << "seed " << seed;
            std::set<std::pair<int, int>> covered;
            size_t count = 0;
            for (auto& s : g->ships) {
                ASSERT_EQ(static_cast<int>(s->coords.size()), s->shipLength);
                for (size_t i = 0; i < s->coords.size(); ++i) {
                    ASSERT_TRUE(s->coords[i] && s->coords[i]->IsOnBoard());
                    if (i > 0) {
                        EXPECT_TRUE(s->coords[i]->Equals(s->coords[i - 1]->Offset(s->shipDir, -1))) << "the hull runs against the heading";
                    }
                    covered.insert({s->coords[i]->X, s->coords[i]->Y});
                    ++count;
                }
            }
            EXPECT_EQ(covered.size(), count) << "ships overlap, seed " << seed;
            for (int x = 0; x < 6; ++x)
                for (int y = 0; y < 6; ++y) EXPECT_EQ(g->ShipCell(C(x, y).get())->HasShip(), covered.count({x, y}) == 1);
        }
        if (seed == 1) {
            ASSERT_TRUE(broadcast);
            EXPECT_EQ(broadcast, adam->shipCoords) << "the board's own list object";
            EXPECT_EQ(broadcast->size(), 9u);
            EXPECT_TRUE((*broadcast)[0]->Equals(adam->ships[0]->GetRoot()));
        }
        SetState(EGameState::Inactive);
        StepSeconds(1.8);
    }
}

// One shot of Adam at an opponent ship cell: his fire cell is marked fired first, the mark
// follows (his fire cell shows the hit), then the ships check the hit. A miss leaves a ripple on
// the target's ship grid before the mark goes out, and the miss icon on the shooter's fire cell.
TEST_F(L033BattleshipTest, OneShotRunsInOrder) {
    Load();
    BuildBoards();
    std::vector<std::string> order;
    const auto empty = EmptyCellsOf(*theirs).front();
    On<Event::NotifyMarkCellArgs>([&](const Event::NotifyMarkCellArgs& a) {
        if (a.Shooter != EPlayer::Adam) return;
        order.push_back(std::string("mark ") + (a.IsHit ? "hit" : "miss") + (adam->FireCell(a.Coordinate.get())->HasFired() ? " fired" : ""));
        if (!a.IsHit) {
            auto* target = theirs->ShipCell(a.Coordinate.get());
            if (target->GetComponentInChildren<RippleEffect>()) order.push_back("ripple");
        }
    });
    On<Event::NotifySinkShipArgs>([&](const Event::NotifySinkShipArgs& a) { order.push_back(engine::Format("sink {0}", a.ShipType)); });
    AdamFires(empty);
    EXPECT_EQ(order, (std::vector<std::string>{"mark miss fired", "ripple"}));
    EXPECT_TRUE(Logged("Player Adam firing a missile at: " + empty->ToString()));
    EXPECT_EQ(State(), EGameState::AdamNotTurnPlayer);
    StepSeconds(0.4);
    EXPECT_NEAR(adam->FireCell(empty.get())->missIcon->localScale().x, 1.0f, 1e-3);
    EXPECT_NEAR(adam->FireCell(empty.get())->hitIcon->localScale().x, 0.0f, 1e-3);
    // The patrol boat (two cells): the second hit sinks it, once.
    order.clear();
    auto* patrol = theirs->ships[0].get();
    for (auto& c : patrol->coords) {
        ASSERT_TRUE(StepUntil([&] { return State() == EGameState::AdamTurnPlayer && adam->FireCell(c.get())->IsTouchTargetShown(); }, 5));
        AdamFires(c);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"mark hit fired", "mark hit fired", "sink Patrol"}));
    EXPECT_FALSE(theirs->ShipCell(patrol->coords[0].get())->GetComponentInChildren<RippleEffect>()) << "a hit leaves no ripple";
    EXPECT_TRUE(Logged("Player Opponent's Patrol has been sunk!"));
    EXPECT_EQ(opponent->shipsLeft, 2);
}

// The turn table: Adam's fire cells show their touch targets 1 s after his turn begins and
// hide at once at the opponent's; the opponent's fire cells the other way round; a fired cell
// never shows again. Hover shows on fire cells only.
TEST_F(L033BattleshipTest, CellsFollowTheTurnsAndAFiredCellStaysHidden) {
    Load();
    SetUpBoards();
    ASSERT_TRUE(StepUntil([&] { return State() == EGameState::AdamTurnPlayer; }, 8));
    auto* mine = adam->FireCell(C(2, 2).get());
    auto* other = theirs->FireCell(C(2, 2).get());
    EXPECT_FALSE(mine->IsTouchTargetShown());
    StepSeconds(0.9);
    EXPECT_FALSE(mine->IsTouchTargetShown());
    StepSeconds(0.2);
    EXPECT_TRUE(mine->IsTouchTargetShown());
    EXPECT_FALSE(other->IsTouchTargetShown());
    EXPECT_FALSE(adam->ShipCell(C(2, 2).get())->IsTouchTargetShown()) << "ship-grid cells never show theirs";
    AdamFires(C(2, 2));
    EXPECT_FALSE(mine->IsTouchTargetShown());
    StepSeconds(0.9);
    EXPECT_FALSE(other->IsTouchTargetShown());
    StepSeconds(0.2);
    EXPECT_TRUE(other->IsTouchTargetShown());
    ASSERT_TRUE(StepUntil([&] { return State() == EGameState::AdamTurnPlayer; }, 3));
    EXPECT_FALSE(other->IsTouchTargetShown()) << "hidden at once on Adam's turn";
    StepSeconds(1.2);
    EXPECT_FALSE(mine->IsTouchTargetShown()) << "a fired cell stays hidden";
    EXPECT_TRUE(adam->FireCell(C(3, 2).get())->IsTouchTargetShown());
    mine->ShowHover();
    EXPECT_TRUE(mine->hoverRenderer->gameObject().activeSelf());
}

// Touches: an actor without the locator, or with the other player's, gets the base interaction
// and fires nothing; a touch outside Adam's turn fires nothing and logs nothing.
TEST_F(L033BattleshipTest, OnlyAdamsActorFiresAndOnlyOnHisTurn) {
    Load();
    BuildBoards();
    auto* target = adam->FireCell(C(1, 4).get())->cellInteractable.get();
    auto& bare = Actor(false);
    auto& wrong = Actor(true, EPlayer::Opponent);
    auto& adams = Actor(true, EPlayer::Adam);
    e.step(1);
    using Codes::Modules::InteractableSystem::Actors::InteractableActor;
    target->InteractWith({}, bare.GetComponent<InteractableActor>());
    target->InteractWith({}, wrong.GetComponent<InteractableActor>());
    target->InteractWith({}, nullptr);
    EXPECT_FALSE(Logged("firing a missile"));
    EXPECT_EQ(State(), EGameState::AdamTurnPlayer);
    EXPECT_EQ(LinesWith("interacts with").size(), 3u) << "the base interaction runs every time";
    SetState(EGameState::AdamNotTurnPlayer);
    target->InteractWith({}, adams.GetComponent<InteractableActor>());
    EXPECT_FALSE(Logged("firing a missile"));
    SetState(EGameState::AdamTurnPlayer);
    target->InteractWith({}, adams.GetComponent<InteractableActor>());
    EXPECT_TRUE(Logged("Player Adam firing a missile at: BC:(1, 4)"));
    // An opponent-owned cell never fires by touch.
    auto* theirsTarget = theirs->FireCell(C(1, 4).get())->cellInteractable.get();
    SetState(EGameState::AdamTurnPlayer);
    theirsTarget->InteractWith({}, adams.GetComponent<InteractableActor>());
    EXPECT_EQ(LinesWith("firing a missile").size(), 1u);
}

// Ships: the heading turns the sprite; a length-1 ship covers only its root; placement refuses
// occupied or off-board cells; a fourth report on a length-3 ship sends nothing; the owner's own
// shots are ignored.
TEST_F(L033BattleshipTest, ShipPlacementHitsAndHeading) {
    Load();
    EXPECT_FLOAT_EQ(ShipController::HeadingAngle(EShipDir::North), 0);
    EXPECT_FLOAT_EQ(ShipController::HeadingAngle(EShipDir::East), -90);
    EXPECT_FLOAT_EQ(ShipController::HeadingAngle(EShipDir::South), 180);
    EXPECT_FLOAT_EQ(ShipController::HeadingAngle(EShipDir::West), 90);
    SetState(EGameState::Setup);
    adam->InitGrid();
    StepSeconds(3.7);  // every cell, no ship yet
    ASSERT_EQ(adam->ships.size(), 0u);
    auto& go = engine::GameObject::Create("TestShips");
    auto& one = engine::GameObject::Create("One", &go.transform()).AddComponent<ShipController>();
    one.shipLength = 1;
    ASSERT_TRUE(one.SetShipPlacement(C(0, 0), EShipDir::North, adam->shipCells)) << "a length-1 ship fits in a corner";
    ASSERT_EQ(one.coords.size(), 1u);
    EXPECT_TRUE(adam->ShipCell(C(0, 0).get())->HasShip());
    EXPECT_FALSE(adam->ShipCell(C(0, 1).get())->HasShip());
    auto& three = engine::GameObject::Create("Three", &go.transform()).AddComponent<ShipController>();
    three.shipLength = 3;
    three.shipType = EShipType::Cruiser;
    EXPECT_FALSE(three.SetShipPlacement(C(0, 0), EShipDir::North, adam->shipCells)) << "occupied root";
    EXPECT_FALSE(three.SetShipPlacement(C(2, 4), EShipDir::North, adam->shipCells)) << "the hull leaves the board";
    EXPECT_FALSE(three.SetShipPlacement(C(0, 2), EShipDir::South, adam->shipCells)) << "the hull runs into the length-1 ship";
    ASSERT_TRUE(three.SetShipPlacement(C(2, 1), EShipDir::North, adam->shipCells));
    EXPECT_TRUE(three.coords[1]->Equals(C(2, 2)));
    EXPECT_TRUE(three.coords[2]->Equals(C(2, 3)));
    EXPECT_TRUE(one.SetShipPlacement(C(1, 1), EShipDir::East, adam->shipCells)) << "ships may touch";
    three.InitShip(EPlayer::Opponent, {1, 2, 0});
    EXPECT_NEAR(three.transform().localRotation().z, engine::Quaternion::Euler(0, 0, 0).z, 1e-5);
    one.InitShip(EPlayer::Adam, {0, 0, 0});
    EXPECT_NEAR(one.transform().localEulerAngles().z, 270.0f, 1e-3) << "East turns -90 degrees";
    e.step(1);
    EXPECT_EQ(three.health, 3);
    int sinks = 0;
    On<Event::NotifySinkShipArgs>([&](const auto&) { ++sinks; });
    three.CheckHit(EPlayer::Opponent, C(2, 2));
    EXPECT_EQ(three.health, 3) << "the owner's own shot";
    for (auto& c : {C(2, 1), C(2, 2), C(2, 3)}) three.CheckHit(EPlayer::Adam, c);
    EXPECT_EQ(sinks, 1);
    three.CheckHit(EPlayer::Adam, C(2, 3));
    EXPECT_EQ(sinks, 1) << "a fourth report sends nothing more";
    EXPECT_TRUE(Logged("Player Opponent's Cruiser has been sunk!"));
}

// The fade-outs: the winner's ships are gone 2.6 s after the end, the loser's 1.6 s after it.
TEST_F(L033BattleshipTest, ShipsFadeOutAfterTheEnd) {
    Load();
    BuildBoards();
    engine::Ref<ShipController> mine(adam->ships[0].get());
    engine::Ref<ShipController> lost(theirs->ships[0].get());
    SetState(EGameState::AdamWin);
    const double end = Now();
    ASSERT_TRUE(StepUntil([&] { return !lost; }, 3));
    EXPECT_NEAR(Now() - end, 1.6, kTol);
    ASSERT_TRUE(StepUntil([&] { return !mine; }, 3));
    EXPECT_NEAR(Now() - end, 2.6, kTol);
}

// The opponent's hunting: a hit turns Random to Scout and Scout to FollowUp; a miss turns
// FollowUp to TraceBack; Adam's marks are ignored; a sunk ship of Adam's resets to Random; a
// scout from a corner tries only the two directions on the board and, with both fired, fires at
// random and stays Scout; a follow-up off the board traces back in the same turn, stepping over
// fired cells at most 3 cells far; nothing free there fires at random and resets to Random.
TEST_F(L033BattleshipTest, OpponentHuntingStates) {
    Load();
    BuildBoards();
    auto& o = *opponent;
    struct MarkCase {
        EOpponentState from;
        EPlayer shooter;
        bool hit;
        EOpponentState to;
    };
    const MarkCase marks[] = {
        {EOpponentState::Random, EPlayer::Opponent, true, EOpponentState::Scout},
        {EOpponentState::Scout, EPlayer::Opponent, true, EOpponentState::FollowUp},
        {EOpponentState::FollowUp, EPlayer::Opponent, true, EOpponentState::FollowUp},
        {EOpponentState::TraceBack, EPlayer::Opponent, true, EOpponentState::TraceBack},
        {EOpponentState::FollowUp, EPlayer::Opponent, false, EOpponentState::TraceBack},
        {EOpponentState::Scout, EPlayer::Opponent, false, EOpponentState::Scout},
        {EOpponentState::Random, EPlayer::Adam, true, EOpponentState::Random},
    };
    for (const auto& m : marks) {
        o.state = m.from;
        o.OnMarkCell(C(1, 1), m.shooter, m.hit);
        EXPECT_EQ(o.state, m.to) << engine::Format("{0} {1} {2}", m.from, m.shooter, m.hit);
    }
    o.state = EOpponentState::FollowUp;
    o.OnSinkShip(EShipType::Patrol, EPlayer::Adam);
    EXPECT_EQ(o.state, EOpponentState::Random);

    // A scout from the corner (0, 0): East or South only.
    for (int seed = 1; seed <= 6; ++seed) {
        engine::Random::InitState(seed);
        o.firedCells = {};
        o.lastKnownHit = C(0, 0);
        SetState(EGameState::AdamNotTurnPlayer);
        o.state = EOpponentState::Scout;
        const size_t before = LinesWith("Opponent is firing a missile at: ").size();
        o.FireScout();
        auto shots = LinesWith("Opponent is firing a missile at: ");
        ASSERT_EQ(shots.size(), before + 1);
        const auto& text = shots.back().text;
        EXPECT_TRUE(text.find("BC:(1, 0)") != std::string::npos || text.find("BC:(0, 1)") != std::string::npos) << text;
        EXPECT_TRUE(o.lastKnownHitDir == EShipDir::East || o.lastKnownHitDir == EShipDir::South);
    }
    o.firedCells = {};
    o.firedCells[1][0] = o.firedCells[0][1] = true;
    o.lastKnownHit = C(0, 0);
    o.state = EOpponentState::Scout;
    SetState(EGameState::AdamNotTurnPlayer);
    o.FireScout();
    EXPECT_TRUE(Logged("Scout shot has no valid directions! Firing randomly."));
    EXPECT_EQ(o.state, EOpponentState::Scout);

    // A follow-up off the board: the trace back turns round and steps over fired cells.
    o.firedCells = {};
    o.lastKnownHit = C(5, 3);
    o.lastKnownHitDir = EShipDir::East;
    o.firedCells[4][3] = true;
    o.state = EOpponentState::FollowUp;
    SetState(EGameState::AdamNotTurnPlayer);
    o.FireFollowUp();
    EXPECT_TRUE(Logged("Follow up shot was invalid! Trying a trace back shot."));
    EXPECT_TRUE(LinesWith("Opponent is firing a missile at: ").back().text.find("BC:(3, 3)") != std::string::npos);
    EXPECT_EQ(o.lastKnownHitDir, EShipDir::West) << "turned round for good";
    EXPECT_EQ(o.state, adam->ShipCell(C(3, 3).get())->HasShip() ? EOpponentState::FollowUp : EOpponentState::TraceBack)
        << "FollowUp, then the shot's own mark";
    // Nothing free within 3 cells back: at random, and Random.
    o.firedCells = {};
    o.lastKnownHit = C(0, 2);
    o.lastKnownHitDir = EShipDir::West;
    o.firedCells[1][2] = o.firedCells[2][2] = o.firedCells[3][2] = true;
    o.state = EOpponentState::TraceBack;
    SetState(EGameState::AdamNotTurnPlayer);
    o.FireTraceBack();
    EXPECT_TRUE(Logged("Trace back shot reached limit! Firing randomly."));
    EXPECT_EQ(o.state, EOpponentState::Random);
    EXPECT_TRUE(LinesWith("Opponent is firing a missile at: ").back().text.find("BC:(4, 2)") == std::string::npos)
        << "no trace-back shot 4 cells away";
}

// Cheat shots take entries out of Adam's board's own list and hit his ships; with the list
// empty the opponent says so and fires at random; with every cell fired at no missile flies
// and the turn stays the opponent's.
TEST_F(L033BattleshipTest, CheatShotsUseAdamsOwnListAndTheIterationLimit) {
    Load([&] { opponent->cheatChance = 1.0f; });
    BuildBoards();
    auto& list = *adam->shipCoords;
    ASSERT_EQ(list.size(), 9u);
    ASSERT_EQ(opponent->cheatCoords.get(), adam->shipCoords.get());
    AdamFires(EmptyCellsOf(*theirs).front());
    ASSERT_TRUE(StepUntil([&] { return Logged("Opponent is firing a missile at: "); }, 2.5));
    EXPECT_TRUE(Logged("Firing cheat!"));
    EXPECT_EQ(list.size(), 8u) << "popped from Adam's board's own list";
    int health = 0;
    for (auto& ship : adam->ships) health += ship->health;
    EXPECT_EQ(health, 8) << "the cheat shot hit one of Adam's ships";
    // Empty list: said, then at random.
    list.clear();
    opponent->state = EOpponentState::Random;
    SetState(EGameState::AdamNotTurnPlayer);
    opponent->FireCheat();
    EXPECT_TRUE(std::any_of(Errors().begin(), Errors().end(), [](const std::string& e) { return e.find("Ran out of cheat coords!") != std::string::npos; }));
    // Every cell fired at: the limit, no missile, the turn stays.
    for (auto& column : opponent->firedCells) column.fill(true);
    SetState(EGameState::AdamNotTurnPlayer);
    const size_t shots = LinesWith("Opponent is firing a missile at: ").size();
    opponent->FireRandom();
    EXPECT_TRUE(std::any_of(Errors().begin(), Errors().end(), [](const std::string& e) { return e.find("Fire iteration limit reached!") != std::string::npos; }));
    EXPECT_EQ(LinesWith("Opponent is firing a missile at: ").size(), shots);
    EXPECT_EQ(State(), EGameState::AdamNotTurnPlayer);
}

// The page's cycle: opening seeks a match, 5 s later the set-up, 2 s later Adam's board, and
// the first turn 7 s after that. Leaving within the 5 s builds nothing.
TEST_F(L033BattleshipTest, PageOpensAMatchAndLeavingEarlyBuildsNothing) {
    Load();
    EXPECT_FALSE(page->IsCheatZoomAreaShown());
    page->OpenPage(true);
    EXPECT_EQ(State(), EGameState::Matchmaking);
    StepSeconds(4.5);
    states.clear();
    page->ClosePage();
    page->ClosePage();  // a switch closes the leaving page twice
    EXPECT_EQ(Entries(EGameState::Inactive), 1) << "the second close changes nothing";
    StepSeconds(12);
    EXPECT_EQ(State(), EGameState::Inactive);
    EXPECT_FALSE(adam->WasBuilt());
    EXPECT_FALSE(theirs->WasBuilt());
    // A whole opening.
    const double open = Now();
    page->OpenPage(true);
    ASSERT_TRUE(StepUntil([&] { return State() == EGameState::AdamTurnPlayer; }, 15));
    EXPECT_NEAR(EnteredAt(EGameState::Setup, open) - open, 5.0, kTol);
    EXPECT_NEAR(Now() - open, 14.0, kTol);
    EXPECT_TRUE(page->IsCheatZoomAreaShown());
    EXPECT_EQ(page->shipsLeft, 3);
}

// A lost game: Adam's third ship sunk sends AdamLose once ("Adam loses!"), the opponent's
// winning shot hands no turn back; 2 s later Adam's board scatters away, 3 s after the end the
// next match is sought. The result screens mirror each other.
TEST_F(L033BattleshipTest, LosingTheGame) {
    Load([&] { opponent->cheatChance = 1.0f; });
    page->OpenPage(true);
    ASSERT_TRUE(StepUntil([&] { return State() == EGameState::AdamTurnPlayer; }, 15));
    auto misses = EmptyCellsOf(*theirs);
    size_t next = 0;
    while (State() != EGameState::AdamLose) {
        ASSERT_TRUE(StepUntil([&] { return State() == EGameState::AdamLose || (State() == EGameState::AdamTurnPlayer && adam->FireCell(misses[next].get())->IsTouchTargetShown()); }, 4));
        if (State() == EGameState::AdamLose) break;
        AdamFires(misses[next++]);
    }
    EXPECT_EQ(Entries(EGameState::AdamLose), 1);
    EXPECT_EQ(LinesWith("Adam loses!").size(), 1u);
    EXPECT_TRUE(Logged("Shot won opponent the game!"));
    EXPECT_GE(next, 5u) << "cheat shots find Adam's ships, the scouts and follow-ups the rest";
    const double end = Now();
    StepSeconds(0.1);
    EXPECT_NE(State(), EGameState::AdamTurnPlayer);
    auto* adamsScreen = [&]() -> BattleshipEndingScreen* {
        for (auto* s : engine::FindObjectsOfType<BattleshipEndingScreen>(true))
            if (s->owner == EPlayer::Adam) return s;
        return nullptr;
    }();
    ASSERT_TRUE(adamsScreen);
    EXPECT_FALSE(adamsScreen->gameObject().activeSelf());
    ASSERT_TRUE(StepUntil([&] { return adamsScreen->gameObject().activeSelf(); }, 2.5));
    EXPECT_NEAR(Now() - end, 2.0, kTol);
    e.step(2);
    EXPECT_TRUE(adamsScreen->endingScreenAnimator->GetCurrentAnimatorStateInfo(0).IsName("Lose"));
    for (auto* s : engine::FindObjectsOfType<BattleshipEndingScreen>(true))
        if (s->owner == EPlayer::Opponent) {
            EXPECT_TRUE(s->endingScreenAnimator->GetCurrentAnimatorStateInfo(0).IsName("Win")) << "mirrored";
            EXPECT_TRUE(s->confettiParticles->isPlaying());
        }
    ASSERT_TRUE(StepUntil([&] { return State() == EGameState::Matchmaking; }, 2));
    EXPECT_NEAR(Now() - end, 3.0, kTol);
    EXPECT_FALSE(adamsScreen->gameObject().activeSelf());
    EXPECT_FALSE(adam->ShipCell(C(0, 0).get())) << "Adam's board scattered away";
}

// A won game: "Adam wins!" at the opponent's third sunk ship, "Shot won Adam the game!", no
// turn for the opponent; the opponent's board scatters 2 s later.
TEST_F(L033BattleshipTest, WinningTheGame) {
    Load();
    page->OpenPage(true);
    ASSERT_TRUE(StepUntil([&] { return State() == EGameState::AdamTurnPlayer; }, 15));
    auto targets = ShipCellsOf(*theirs);
    ASSERT_EQ(targets.size(), 9u);
    for (auto& c : targets) {
        ASSERT_TRUE(StepUntil([&] { return State() == EGameState::AdamTurnPlayer && adam->FireCell(c.get())->IsTouchTargetShown(); }, 4));
        AdamFires(c);
    }
    EXPECT_EQ(State(), EGameState::AdamWin);
    EXPECT_EQ(LinesWith("Adam wins!").size(), 1u);
    EXPECT_TRUE(Logged("Shot won Adam the game!"));
    EXPECT_FALSE(opponent->HasPendingReturnFire());
    StepSeconds(3.0);  // 2 s, the cell's scattered delay (at most 0.6 s) and its 0.3 s shrink
    EXPECT_FALSE(theirs->ShipCell(C(0, 0).get()));
    EXPECT_TRUE(adam->ShipCell(C(0, 0).get()) == nullptr) << "Adam's board shrinks away uniformly";
}

// The waits that a closed page cancels: closing less than 3 s after a game leaves the game
// Inactive; closing during the set-up builds no more cells or ships and hands out no turn; a
// close and reopen during the set-up gives a new game with three ships a side.
TEST_F(L033BattleshipTest, ClosingThePageCancelsItsGamesWaits) {
    Load();
    page->OpenPage(true);
    ASSERT_TRUE(StepUntil([&] { return State() == EGameState::Setup; }, 6));
    StepSeconds(3.0);  // Adam's board half built
    const size_t shipCellsBefore = [&] {
        size_t n = 0;
        for (int x = 0; x < 6; ++x)
            for (int y = 0; y < 6; ++y) n += adam->ShipCell(C(x, y).get()) ? 1 : 0;
        return n;
    }();
    EXPECT_GT(shipCellsBefore, 0u);
    page->ClosePage();
    EXPECT_EQ(adam->PendingSetupSteps(), 0);
    StepSeconds(10);
    EXPECT_EQ(State(), EGameState::Inactive) << "no turn from the cancelled set-up";
    EXPECT_EQ(adam->ships.size(), 0u);
    EXPECT_FALSE(adam->ShipCell(C(5, 5).get()));

    // Close and reopen within the set-up: the new game has three ships a side.
    page->OpenPage(true);
    ASSERT_TRUE(StepUntil([&] { return State() == EGameState::Setup; }, 6));
    StepSeconds(2.5);
    page->ClosePage();
    page->OpenPage(true);
    const double reopened = Now();
    ASSERT_TRUE(StepUntil([&] { return State() == EGameState::AdamTurnPlayer; }, 15));
    EXPECT_NEAR(Now() - reopened, 14.0, kTol);
    EXPECT_EQ(Entries(EGameState::AdamTurnPlayer), 1);
    EXPECT_EQ(adam->ships.size(), 3u);
    EXPECT_EQ(theirs->ships.size(), 3u);
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 6; ++y) {
            EXPECT_TRUE(adam->ShipCell(C(x, y).get()) && adam->FireCell(C(x, y).get()));
            EXPECT_TRUE(theirs->ShipCell(C(x, y).get()) && theirs->FireCell(C(x, y).get()));
        }

    // A close less than 3 s after a game (and during the opponent's wait to fire).
    AdamFires(EmptyCellsOf(*theirs).front());
    StepSeconds(1.0);
    page->ClosePage();
    StepSeconds(3);
    EXPECT_FALSE(Logged("Opponent is firing a missile at: ")) << "no return fire on a closed page";
    EXPECT_EQ(State(), EGameState::Inactive);
    page->OpenPage(true);
    ASSERT_TRUE(StepUntil([&] { return State() == EGameState::AdamTurnPlayer; }, 15));
    SetState(EGameState::AdamLose);
    StepSeconds(1.0);
    page->ClosePage();
    StepSeconds(5);
    EXPECT_EQ(State(), EGameState::Inactive) << "no return to matchmaking on a closed page";
}

// The screens: at the start only the opponent's screen loads; Adam's screen keeps its set-up
// blue at the first turn of a game and turns blue at later ones; a Matchmaking within 1.3 s of a
// Setup cancels the pending "Start". The sink panel shows only the other player's sinks. The
// figure plays "Play" 0.8 s after Adam's shot and idles 0.3 s later; AdamWin cancels a pending
// "Play" only.
TEST_F(L033BattleshipTest, BackgroundsSinkPanelsAndTheFigure) {
    Load();
    BattleshipBackgroundController* mine = nullptr;
    BattleshipBackgroundController* other = nullptr;
    for (auto* b : engine::FindObjectsOfType<BattleshipBackgroundController>()) (b->player == EPlayer::Adam ? mine : other) = b;
    ASSERT_TRUE(mine && other);
    e.step(1);
    EXPECT_FALSE(mine->loadingAnimator->GetBool("Enabled"));
    EXPECT_TRUE(other->loadingAnimator->GetBool("Enabled"));
    auto look = [](BattleshipBackgroundController* b, const char* name) {
        return b->backgroundAnimator->GetCurrentAnimatorStateInfo(0).IsName(name);
    };
    SetState(EGameState::Matchmaking);
    EXPECT_TRUE(mine->ignoreOnce);
    SetState(EGameState::Setup);
    StepSeconds(1.0);
    SetState(EGameState::Matchmaking);  // before the colour
    StepSeconds(1.0);
    e.step(1);
    EXPECT_TRUE(look(mine, "Waiting")) << "the pending trigger was cancelled";
    SetState(EGameState::Setup);
    StepSeconds(1.4);
    e.step(1);
    EXPECT_TRUE(look(mine, "Blue"));
    EXPECT_TRUE(look(other, "Red"));
    SetState(EGameState::AdamNotTurnPlayer);
    e.step(1);
    EXPECT_TRUE(look(mine, "Red"));
    SetState(EGameState::AdamTurnPlayer);
    e.step(1);
    EXPECT_TRUE(look(mine, "Red")) << "the first AdamTurnPlayer after Matchmaking is ignored";
    EXPECT_TRUE(look(other, "Blue"));
    SetState(EGameState::AdamNotTurnPlayer);
    e.step(2);
    SetState(EGameState::AdamTurnPlayer);
    e.step(2);
    EXPECT_TRUE(look(mine, "Blue"));

    // The sink panels.
    BattleshipSinkDisplayController* adamsPanel = nullptr;
    for (auto* d : engine::FindObjectsOfType<BattleshipSinkDisplayController>())
        if (d->owner == EPlayer::Adam) adamsPanel = d;
    ASSERT_TRUE(adamsPanel);
    StepSeconds(2.0);  // the fade-in, 3 s after Setup
    EXPECT_NEAR(adamsPanel->cruiserShip->shipRenderer->color().a, 1.0f, 1e-3);
    Send(Command::SinkShipCommand(EShipType::Cruiser, EPlayer::Adam));
    StepSeconds(0.3);
    EXPECT_NEAR(adamsPanel->cruiserShip->fireTransforms[0]->localScale().x, 0.0f, 1e-4) << "its owner's own sinks never show";
    Send(Command::SinkShipCommand(EShipType::Cruiser, EPlayer::Opponent));
    StepSeconds(0.4);
    auto* cruiser = adamsPanel->cruiserShip.get();
    EXPECT_NEAR(cruiser->fireTransforms[0]->localScale().x, 0.3f, 1e-3) << "the fires burn at their authored scale";
    EXPECT_NEAR(cruiser->shipRenderer->color().r, cruiser->sunkColor.r, 1e-3);
    EXPECT_LT(cruiser->sunkColor.r, 0.5f) << "the authored colour was taken before the first reset";
    EXPECT_TRUE(cruiser->sinkParticles->isPlaying());

    // The figure.
    auto* spine = figure->playerSpine.get();
    ASSERT_TRUE(spine);
    const double shot = Now();
    SetState(EGameState::AdamNotTurnPlayer);
    ASSERT_TRUE(StepUntil([&] { return spine->CurrentState() && *spine->CurrentState() == "Play"; }, 1.5));
    EXPECT_NEAR(Now() - shot, 0.8, kTol);
    ASSERT_TRUE(StepUntil([&] { return spine->CurrentState() && *spine->CurrentState() != "Play"; }, 1.0));
    EXPECT_NEAR(Now() - shot, 1.1, kTol);
    SetState(EGameState::AdamTurnPlayer);
    SetState(EGameState::AdamNotTurnPlayer);
    StepSeconds(0.5);
    SetState(EGameState::AdamWin);
    StepSeconds(1.0);
    EXPECT_NE(*spine->CurrentState(), "Play") << "AdamWin cancels the pending Play";
}

// Scene data the set-up must survive: a fleet that cannot fit gives up the ship that finds no
// room (an error naming it) instead of hanging; a ripple without rings removes itself at once;
// a sink picture without fires does not fail.
TEST_F(L033BattleshipTest, BadSceneDataIsSkippedNotHung) {
    Load();
    auto huge = std::make_shared<engine::Prefab>("L033TooLongShip", [](engine::GameObject& root) {
        auto& ship = root.AddComponent<ShipController>();
        ship.shipLength = 7;
    });
    adam->shipTemplates.push_back(huge);
    SetState(EGameState::Setup);
    adam->InitGrid();
    ASSERT_TRUE(StepUntil([&] { return State() == EGameState::AdamTurnPlayer; }, 8));
    EXPECT_EQ(adam->ships.size(), 3u);
    EXPECT_TRUE(std::any_of(Errors().begin(), Errors().end(), [](const std::string& e) {
        return e.find("L033TooLongShip") != std::string::npos && e.find("no room") != std::string::npos;
    }));
    EXPECT_EQ(engine::FindObjectsOfType<ShipController>().size(), 6u - 3u + 3u) << "the ship that found no room is gone";

    auto& empty = engine::GameObject::Create("EmptyRipple");
    empty.AddComponent<RippleEffect>();
    engine::Ref<engine::GameObject> ripple(&empty);
    e.step(2);
    EXPECT_FALSE(ripple) << "a ripple with no rings is removed at once";

    auto& bare = engine::GameObject::Create("BareSinkPicture");
    auto& picture = bare.AddComponent<BattleshipSinkDisplayShip>();
    e.step(1);
    picture.Reset();
    picture.SinkShip();
    picture.FadeOut();
    e.step(2);
    EXPECT_FLOAT_EQ(picture.fireScale.x, 1.0f);
}

// The miss ripple of the scene's cell: its three rings start 0, 0.2 and 0.4 s after it is made,
// each growing to ringMaxScale on all axes (out-quad) while its alpha goes to 0 (linear), and
// the ripple is gone at 1.4 s. It goes only after its last ring has faded, whatever the order in
// which the fades end: with the third ring's fade ended first, the ripple waits for the second.
TEST_F(L033BattleshipTest, RippleRingsGrowAndFadeInTurnAndTheRippleGoesAfterItsLastRing) {
    Load();
    SetState(EGameState::Setup);
    theirs->InitGrid();
    StepSeconds(0.1);
    auto* cell = theirs->ShipCell(C(0, 0).get());
    ASSERT_TRUE(cell && cell->missRipple);
    auto make = [&](std::vector<engine::SpriteRenderer*>& rings) -> engine::GameObject& {
        auto& go = engine::Instantiate(*cell->missRipple, nullptr, false);
        rings.clear();
        for (auto& r : go.GetComponent<RippleEffect>()->rings) rings.push_back(r.get());
        return go;
    };
    std::vector<engine::SpriteRenderer*> rings;
    engine::Ref<engine::GameObject> ripple(&make(rings));
    ASSERT_EQ(rings.size(), 3u);
    const auto* effect = ripple->GetComponent<RippleEffect>();
    const float maxScale = effect->ringMaxScale;
    const engine::Vector3 s0 = rings[0]->transform().localScale();
    const float a0 = rings[0]->color().a;
    ASSERT_LT(s0.x, maxScale);
    const double made = Now();
    std::vector<double> started(3, -1);
    double gone = -1;
    bool checkedMid = false;
    while (Now() - made < 2.0) {
        e.step(1);
        if (!ripple) {
            gone = Now() - made;
            break;
        }
        for (size_t i = 0; i < 3; ++i)
            if (started[i] < 0 && rings[i]->transform().localScale().x > s0.x + 1e-4f) started[i] = Now() - made - kFrame;
        if (!checkedMid && started[0] >= 0 && Now() - made - started[0] >= 0.5) {
            checkedMid = true;
            const double t = Now() - made - started[0];
            const double outQuad = 1.0 - (1.0 - t) * (1.0 - t);
            EXPECT_NEAR(rings[0]->transform().localScale().x, s0.x + (maxScale - s0.x) * outQuad, 0.03) << "out-quad growth";
            EXPECT_NEAR(rings[0]->transform().localScale().z, s0.z + (maxScale - s0.z) * outQuad, 0.03) << "on all axes";
            EXPECT_NEAR(rings[0]->color().a, a0 * (1.0 - t), 0.03) << "a linear fade";
        }
    }
    ASSERT_TRUE(checkedMid);
    EXPECT_LT(started[0], 0.1);
    EXPECT_NEAR(started[1] - started[0], 0.2, kTol);
    EXPECT_NEAR(started[2] - started[0], 0.4, kTol);
    EXPECT_NEAR(gone - started[0], 1.4, kTol);

    // The third ring's fade ended first: the first ring's end (1.0 s) leaves the ripple too; it
    // goes with the second's (1.2 s).
    engine::Ref<engine::GameObject> second(&make(rings));
    const double made2 = Now();
    StepSeconds(0.5);
    for (auto t : engine::tween::TweensOf(*rings[2])) t.Complete();
    EXPECT_EQ(second->GetComponent<RippleEffect>()->ringsDone, 1);
    e.step(1);
    EXPECT_TRUE(second) << "two rings still fade";
    ASSERT_TRUE(StepUntil([&] { return !second || second->GetComponent<RippleEffect>()->ringsDone == 2; }, 1.0));
    EXPECT_TRUE(second) << "the first ring's end is not the last";
    ASSERT_TRUE(StepUntil([&] { return !second; }, 0.5));
    EXPECT_NEAR(Now() - made2, 1.2, 3 * kTol);
}

// Leaving the game within 2 s of its set-up, before either board is built, and opening the page
// again: nothing of the left game fires into the next matchmaking (neither board is built during
// it, no turn comes), and the next game is whole, three ships a side, one first turn.
TEST_F(L033BattleshipTest, LeavingBeforeTheBoardsAreBuiltLeavesTheNextMatchmakingAlone) {
    Load();
    page->OpenPage(true);
    ASSERT_TRUE(StepUntil([&] { return State() == EGameState::Setup; }, 6));
    StepSeconds(1.0);
    ASSERT_FALSE(adam->WasBuilt());
    ASSERT_FALSE(theirs->WasBuilt());
    page->ClosePage();
    page->OpenPage(true);
    const double reopened = Now();
    states.clear();
    while (Now() - reopened < 4.9) {
        e.step(1);
        ASSERT_FALSE(adam->WasBuilt()) << "the page's board build of the left game, at " << Now() - reopened;
        ASSERT_FALSE(theirs->WasBuilt()) << "the opponent's board build of the left game, at " << Now() - reopened;
        ASSERT_EQ(State(), EGameState::Matchmaking);
    }
    ASSERT_TRUE(StepUntil([&] { return State() == EGameState::AdamTurnPlayer; }, 15));
    EXPECT_NEAR(Now() - reopened, 14.0, kTol);
    EXPECT_EQ(Entries(EGameState::AdamTurnPlayer), 1);
    EXPECT_EQ(adam->ships.size(), 3u);
    EXPECT_EQ(theirs->ships.size(), 3u);
}

// Cheap edges of the screens and the cells: leaving within 3 s of a Setup (Inactive or
// Matchmaking) cancels the sink panels' fade-in; Inactive within 2 s of the end hides the result
// screen, and the delay still shows it with its result (kept as designed); a cell told to shrink
// away twice drops the first shrink and its destruction and goes with the second.
TEST_F(L033BattleshipTest, EarlyLeavesOnTheScreensAndASecondShrinkOfACell) {
    Load();
    auto panels = engine::FindObjectsOfType<BattleshipSinkDisplayController>();
    ASSERT_EQ(panels.size(), 2u);
    auto alphas = [&] {
        std::vector<float> out;
        for (auto* p : panels)
            for (auto* ship : {p->patrolShip.get(), p->cruiserShip.get(), p->battleshipShip.get()}) out.push_back(ship->shipRenderer->color().a);
        return out;
    };
    for (EGameState leave : {EGameState::Inactive, EGameState::Matchmaking}) {
        SetState(EGameState::Matchmaking);
        SetState(EGameState::Setup);
        StepSeconds(2.5);
        SetState(leave);
        StepSeconds(1.5);
        for (float a : alphas()) EXPECT_NEAR(a, 0.0f, 1e-4) << "left by " << static_cast<int>(leave) << ": the fade-in is cancelled";
    }
    SetState(EGameState::Matchmaking);
    SetState(EGameState::Setup);
    StepSeconds(3.4);
    for (float a : alphas()) EXPECT_NEAR(a, 1.0f, 1e-3) << "an uninterrupted set-up fades them in";
    SetState(EGameState::Inactive);

    BattleshipEndingScreen* screen = nullptr;
    for (auto* s : engine::FindObjectsOfType<BattleshipEndingScreen>(true))
        if (s->owner == EPlayer::Adam) screen = s;
    ASSERT_TRUE(screen);
    SetState(EGameState::AdamWin);
    const double end = Now();
    StepSeconds(1.0);
    SetState(EGameState::Inactive);
    EXPECT_FALSE(screen->gameObject().activeSelf());
    ASSERT_TRUE(StepUntil([&] { return screen->gameObject().activeSelf(); }, 1.5)) << "the pending delay still shows it";
    EXPECT_NEAR(Now() - end, 2.0, kTol);
    e.step(2);
    EXPECT_TRUE(screen->endingScreenAnimator->GetCurrentAnimatorStateInfo(0).IsName("Win"));
    SetState(EGameState::Inactive);

    SetState(EGameState::Setup);
    adam->InitGrid();
    StepSeconds(0.5);
    engine::Ref<BattleshipCellController> cell(adam->ShipCell(C(0, 0).get()));
    ASSERT_TRUE(cell);
    cell->DestroyCell(false);
    StepSeconds(0.15);
    const float half = cell->transform().localScale().x;
    EXPECT_GT(half, 0.05f);
    EXPECT_LT(half, 0.95f);
    cell->DestroyCell(false);
    const double second = Now();
    StepSeconds(0.2);
    ASSERT_TRUE(cell) << "the first shrink's destruction was dropped with it";
    EXPECT_GT(cell->transform().localScale().x, 0.0f);
    EXPECT_LT(cell->transform().localScale().x, half);
    ASSERT_TRUE(StepUntil([&] { return !cell; }, 0.5));
    EXPECT_NEAR(Now() - second, 0.3, kTol);
}

}  // namespace

// ---- the game in the level itself

namespace {

class L033BattleshipLevelTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void Load(const std::function<void()>& beforeFirstFrame = {}) {
        LoadLevel("L033", [&] {
            if (beforeFirstFrame) beforeFirstFrame();
        });
        manager = &Find<PlaneScreen::PlaneScreenAppManager>();
        page = &Find<PlaneScreenAppGamePage>();
        flow = &Find<L033LevelFlow>();
        for (auto* g : engine::FindObjectsOfType<BattleshipGridController>()) (g->owner == EPlayer::Adam ? adam : theirs) = g;
        ASSERT_TRUE(adam && theirs);
        ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 10));
    }
    EGameState State() const { return WaitInPlaneContainer::LiveModel()->GameState.Value(); }
    bool WaitForTurn(const CoordinateRef& c) {
        return StepUntil([&] {
            auto* cell = adam->FireCell(c.get());
            return State() == EGameState::AdamTurnPlayer && cell && cell->IsTouchTargetShown();
        }, 20);
    }
    void Fire(const CoordinateRef& c) { adam->FireCell(c.get())->cellInteractable->FireAtCell(); }
    std::vector<CoordinateRef> Ships(const BattleshipGridController& g) const {
        std::vector<CoordinateRef> out;
        for (auto& s : g.ships)
            for (auto& c : s->coords) out.push_back(c);
        return out;
    }
    PlaneScreen::PlaneScreenAppManager* manager = nullptr;
    PlaneScreenAppGamePage* page = nullptr;
    L033LevelFlow* flow = nullptr;
    BattleshipGridController* adam = nullptr;
    BattleshipGridController* theirs = nullptr;
};

// Two wins in a row on the seat-back screen: "L033_A1" is unlocked, and its line logged, on the
// first only; between the games the page seeks the next match by itself. The peek area follows
// the hand. Leaving by Home closes the page twice and sends Inactive once.
TEST_F(L033BattleshipLevelTest, TwoWinsUnlockOnceAndHomeLeavesTheGame) {
    Load();
    manager->SwitchTo(EPlaneScreenPageType::Game);
    EXPECT_EQ(State(), EGameState::Matchmaking);
    for (int game = 0; game < 2; ++game) {
        ASSERT_TRUE(StepUntil([&] { return State() == EGameState::AdamTurnPlayer; }, 20)) << "game " << game;
        StepSeconds(0.1);
        for (auto& c : Ships(*theirs)) {
            ASSERT_TRUE(WaitForTurn(c));
            Fire(c);
        }
        ASSERT_EQ(State(), EGameState::AdamWin);
        StepSeconds(0.5);
    }
    EXPECT_EQ(LinesWith("Adam wins!").size(), 2u);
    engine::SettingsStore::Current().Flush(std::chrono::milliseconds(2000));  // the line waits for the store's save
    e.step(2);
    EXPECT_EQ(LinesWith("Achievement: L033_A1 is unlocked!").size(), 1u) << "logged only when the unlock took";
    EXPECT_TRUE(Unlocked("L033_A1"));

    // The peek: the hand over the area turns the peek camera on, leaving it turns it off.
    ASSERT_TRUE(StepUntil([&] { return State() == EGameState::AdamTurnPlayer; }, 20));
    ASSERT_TRUE(page->IsCheatZoomAreaShown());
    auto* hand = engine::FindObjectOfType<WaitInPlaneMainActorController>();
    auto* body = hand->gameObject().GetComponent<engine::Rigidbody2D>();
    auto moveHand = [&](const engine::Vector3& at) {
        hand->transform().SetPosition(at);
        if (body) body->SetPosition({at.x, at.y});
        e.step(3);
    };
    const auto peekAt = page->cheatZoomTrigger->transform().position();
    moveHand(peekAt);
    EXPECT_TRUE(flow->cheatZoomCam->gameObject().activeSelf());
    moveHand({peekAt.x + 4.0f, peekAt.y, 0});
    EXPECT_FALSE(flow->cheatZoomCam->gameObject().activeSelf());

    int inactive = 0;
    WaitInPlaneContainer::LiveModel()->GameState.AsObservable().Skip(1).Subscribe([&](EGameState s) { inactive += s == EGameState::Inactive; });
    manager->SwitchTo(EPlaneScreenPageType::Home);
    EXPECT_EQ(inactive, 1);
    EXPECT_FALSE(page->IsCheatZoomAreaShown());
    StepSeconds(8);
    EXPECT_EQ(State(), EGameState::Inactive);
}

// A lost game in the level: the opponent cheats every random turn and Adam only misses; his
// third ship sunk: "Adam loses!" once, no achievement, and the next match 3 s later.
TEST_F(L033BattleshipLevelTest, LosingOnTheSeatBackScreen) {
    Load([] {
        for (auto* o : engine::FindObjectsOfType<OpponentGameController>()) o->cheatChance = 1.0f;
    });
    manager->SwitchTo(EPlaneScreenPageType::Game);
    ASSERT_TRUE(StepUntil([&] { return State() == EGameState::AdamTurnPlayer; }, 20));
    std::vector<CoordinateRef> misses;
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 6; ++y)
            if (!theirs->ShipCell(C(x, y).get())->HasShip()) misses.push_back(C(x, y));
    for (auto& c : misses) {
        if (!StepUntil([&] { return State() == EGameState::AdamLose || (State() == EGameState::AdamTurnPlayer && adam->FireCell(c.get())->IsTouchTargetShown()); }, 5)) break;
        if (State() == EGameState::AdamLose) break;
        Fire(c);
    }
    ASSERT_TRUE(StepUntil([&] { return State() == EGameState::AdamLose; }, 3));
    EXPECT_EQ(LinesWith("Adam loses!").size(), 1u);
    EXPECT_TRUE(Logged("Shot won opponent the game!"));
    EXPECT_FALSE(Logged("Achievement: L033_A1"));
    EXPECT_FALSE(Unlocked("L033_A1"));
    ASSERT_TRUE(StepUntil([&] { return State() == EGameState::Matchmaking; }, 3.5));
}

// A win while the achievement manager reloads its catalogue: the unlock is kept until the load
// ends, and its line is logged when it lands, once; a later win during a load (the achievement
// had already) logs nothing, as the refused unlock it is.
TEST_F(L033BattleshipLevelTest, AWinDuringACatalogueLoadLogsTheUnlockWhenItLands) {
    Load();
    auto* achievements = Codes::Modules::AchievementSystem::AchievementManager::Instance();
    ASSERT_TRUE(achievements);
    manager->SwitchTo(EPlaneScreenPageType::Game);
    for (int game = 0; game < 2; ++game) {
        ASSERT_TRUE(StepUntil([&] { return State() == EGameState::AdamTurnPlayer; }, 20)) << "game " << game;
        StepSeconds(0.1);
        auto targets = Ships(*theirs);
        for (size_t i = 0; i < targets.size(); ++i) {
            ASSERT_TRUE(WaitForTurn(targets[i]));
            if (i + 1 == targets.size()) {
                achievements->LoadAchievementState();
                ASSERT_TRUE(achievements->IsLoadingCatalogue());
            }
            Fire(targets[i]);
        }
        ASSERT_EQ(State(), EGameState::AdamWin);
        ASSERT_TRUE(achievements->IsLoadingCatalogue());
        EXPECT_EQ(LinesWith("Achievement: L033_A1 is unlocked!").size(), game == 0 ? 0u : 1u) << "game " << game << ": nothing unlocked yet";
        ASSERT_TRUE(StepUntil([&] { return !achievements->IsLoadingCatalogue(); }, 10));
        engine::SettingsStore::Current().Flush(std::chrono::milliseconds(2000));
        e.step(2);
        EXPECT_TRUE(Unlocked("L033_A1"));
        EXPECT_EQ(LinesWith("Achievement: L033_A1 is unlocked!").size(), 1u) << "game " << game << ": logged when the first unlock landed, only";
    }
}

// The hover of a fire cell follows the hand through the main-actor filter of its area: the hand
// over a cell shows it, fired or not, and leaving hides it; another collider over it does nothing.
TEST_F(L033BattleshipLevelTest, HoverFollowsTheHandOnly) {
    Load();
    manager->SwitchTo(EPlaneScreenPageType::Game);
    ASSERT_TRUE(StepUntil([&] { return State() == EGameState::AdamTurnPlayer; }, 20));
    StepSeconds(1.1);
    auto* hand = engine::FindObjectOfType<WaitInPlaneMainActorController>();
    auto* body = hand->gameObject().GetComponent<engine::Rigidbody2D>();
    auto moveHand = [&](const engine::Vector3& at) {
        hand->transform().SetPosition(at);
        if (body) body->SetPosition({at.x, at.y});
        e.step(3);
    };
    auto* cell = adam->FireCell(C(2, 2).get());
    auto hovered = [&](BattleshipCellController* c) { return c->hoverRenderer->gameObject().activeSelf(); };
    const auto at = cell->transform().position();
    const auto away = engine::Vector3(at.x, at.y - 8.0f, 0);
    moveHand(away);
    EXPECT_FALSE(hovered(cell));
    moveHand(at);
    EXPECT_TRUE(hovered(cell));
    moveHand(away);
    EXPECT_FALSE(hovered(cell));
    Fire(C(2, 2));
    moveHand(at);
    EXPECT_TRUE(hovered(cell)) << "fired or not";
    moveHand(away);

    auto& other = engine::GameObject::Create("NotTheHand");
    other.transform().SetPosition(away);
    auto& otherBody = other.AddComponent<engine::Rigidbody2D>();
    otherBody.SetIsKinematic(true);
    auto& circle = other.AddComponent<engine::CircleCollider2D>();
    circle.SetRadius(0.3f);
    circle.SetIsTrigger(true);
    e.step(2);
    other.transform().SetPosition(at);
    otherBody.SetPosition({at.x, at.y});
    e.step(3);
    EXPECT_FALSE(hovered(cell)) << "not the main actor";
}

}  // namespace

}  // namespace l033_battleship_tests
