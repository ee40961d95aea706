// Level "L053"'s circuit board: the pieces' contacts and exits, the power trace on small boards
// built for the case (a loop, two pieces in one cell, a target fed twice, a target without a
// lamp), and, in the scene the player runs, the cover that opens the wiring, the five turns that
// finish it, the screwdriver's dropped moves and turns, and the leave zone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Codes/Levels/L053/Circuit/CircuitBoard.h"
#include "Codes/Levels/L053/Container/ViewController/DeskControllers.h"
#include "Codes/Levels/L053/Container/WaitForNetworkContainer.h"
#include "Codes/Levels/L053/Interaction/DeskInteractables.h"
#include "Codes/Levels/L053/L053LevelFlow.h"
#include "Codes/Levels/L053/WaitForNetworkMainActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/scene/GameObject.h"

namespace {

using namespace Codes::Levels::L053;
using namespace Codes::Levels::L053::Circuit;
using namespace Codes::Levels::L053::Container;
using Type = CircuitNodeController::ENodeType;
using Rot = CircuitNodeController::ENodeRotation;
using Coord = CircuitGridController::Coord;

struct L053Contacts {
    bool n, e, s, w;
};
L053Contacts ContactsOf(const CircuitNodeController& p) { return {p.northContact, p.eastContact, p.southContact, p.westContact}; }

class L053CircuitTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void SetUp() override {
        LevelScenarioFixture::SetUp();
        LoadLevel("L053");
    }
    template <class C>
    void Send(C&& command) {
        WaitForNetworkContainer::Container()->SendCommand(command);
    }
    EHandState Hand() const { return WaitForNetworkContainer::LiveModel()->HandState.Value(); }

    // A board of the case's own: pieces (each with a sprite of its own to colour), then a lamp
    // display (lamps for `lampIds`), then a source at (0, 0) when `withSource`, started on the
    // next frame in that order; the grid registers the pieces at once.
    struct Piece {
        int id;
        int x, y;
        Type type;
        Rot rot;
        bool target = false;
    };
    CircuitNodeController& AddPiece(const Piece& p) {
        auto& go = engine::GameObject::Create("TestPiece" + std::to_string(p.id));
        auto& node = go.AddComponent<CircuitNodeController>();
        auto& art = engine::GameObject::Create("TestPieceArt" + std::to_string(p.id), &go.transform()).AddComponent<engine::SpriteRenderer>();
        node.nodeId = p.id;
        node.gridX = p.x;
        node.gridY = p.y;
        node.nodeType = p.type;
        node.initialRotation = p.rot;
        node.targetNode = p.target;
        node.receiverRenderer = &art;
        node.elbowRenderers = {&art};
        node.lineRenderers = {&art};
        node.tRenderers = {&art};
        node.poweredColor = kPowered;
        node.unpoweredColor = kUnpowered;
        pieces.push_back(&node);
        return node;
    }
    void Board(const std::vector<Piece>& list, const std::vector<int>& lampIds, bool withSource = true, int required = 5) {
        for (const auto& p : list) AddPiece(p);
        auto& gridObject = engine::GameObject::Create("TestGrid");
        gridObject.SetActive(false);
        auto& grid = gridObject.AddComponent<CircuitGridController>();
        for (auto* p : pieces) grid.nodes.push_back(p);
        gridObject.SetActive(true);
        auto& displayObject = engine::GameObject::Create("TestLamps");
        display = &displayObject.AddComponent<CircuitIndicatorLightDisplay>();
        for (int id : lampIds) {
            auto& lamp = engine::GameObject::Create("TestLamp", &displayObject.transform()).AddComponent<engine::SpriteRenderer>();
            auto& glow = engine::GameObject::Create("TestGlow", &displayObject.transform()).AddComponent<engine::SpriteRenderer>();
            display->lights.push_back({&lamp, &glow, id});
        }
        if (withSource) {
            source = &engine::GameObject::Create("TestSource").AddComponent<CircuitSourceController>();
            source->lightDisplay = display;
            source->requiredPoweredTargets = required;
        }
        StepSeconds(1.0 / 60.0);
    }
    static bool IsPowered(const CircuitNodeController& p) { return p.activeRenderer && p.activeRenderer->color() == kPowered; }
    size_t Supplied(int id) const { return LinesWith("Power supplied to node with id: " + std::to_string(id)).size(); }

    static inline const engine::Color kPowered{1, 1, 0, 1};
    static inline const engine::Color kUnpowered{0.2f, 0.2f, 0.2f, 1};
    std::vector<CircuitNodeController*> pieces;
    CircuitIndicatorLightDisplay* display = nullptr;
    CircuitSourceController* source = nullptr;
};

// Every shape at every rotation: its contacts, which incoming power it accepts, and where power
// leaves it; four turns bring each back to where it started.
TEST_F(L053CircuitTest, ContactsAndExitsPerShapeAndRotation) {
    struct Case {
        Type type;
        Rot rot;
        L053Contacts contacts;
    } cases[] = {
        {Type::Receiver, Rot::None, {false, false, false, true}},   {Type::Receiver, Rot::Quarter, {true, false, false, false}},
        {Type::Elbow, Rot::None, {true, false, false, true}},       {Type::Elbow, Rot::Quarter, {true, true, false, false}},
        {Type::Elbow, Rot::Half, {false, true, true, false}},       {Type::Elbow, Rot::ThreeQuarters, {false, false, true, true}},
        {Type::Line, Rot::None, {false, true, false, true}},        {Type::Line, Rot::Quarter, {true, false, true, false}},
        {Type::T, Rot::None, {true, false, true, true}},            {Type::T, Rot::Half, {true, true, true, false}},
        {Type::T, Rot::ThreeQuarters, {false, true, true, true}},
    };
    std::vector<Piece> list;
    int id = 1;
    for (const auto& c : cases) list.push_back({id, id * 10, 50, c.type, c.rot});
    Board(list, {}, false);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        auto& p = *pieces[i];
        SCOPED_TRACE("piece " + std::to_string(i));
        EXPECT_EQ(p.rotation, c.rot);
        const L053Contacts got = ContactsOf(p);
        EXPECT_EQ(got.n, c.contacts.n);
        EXPECT_EQ(got.e, c.contacts.e);
        EXPECT_EQ(got.s, c.contacts.s);
        EXPECT_EQ(got.w, c.contacts.w);
        // Power travelling North enters through the south side, and so on.
        EXPECT_EQ(p.IsValidContact(EDir::North), c.contacts.s);
        EXPECT_EQ(p.IsValidContact(EDir::East), c.contacts.w);
        EXPECT_EQ(p.IsValidContact(EDir::South), c.contacts.n);
        EXPECT_EQ(p.IsValidContact(EDir::West), c.contacts.e);
    }
    // A Receiver at None takes only power travelling East and passes nothing on.
    EXPECT_TRUE(pieces[0]->GetOtherDirs(EDir::East) == std::vector<EDir>{});
    // A Line at Quarter runs North to South: entered travelling North, power leaves North.
    EXPECT_TRUE(pieces[7]->GetOtherDirs(EDir::North) == std::vector<EDir>{EDir::North});
    // A T at None entered travelling East: North, then South.
    EXPECT_TRUE(pieces[8]->GetOtherDirs(EDir::East) == (std::vector<EDir>{EDir::North, EDir::South}));
    // The exits come in the order North, East, South, West without the entry side.
    EXPECT_TRUE(pieces[9]->GetOtherDirs(EDir::West) == (std::vector<EDir>{EDir::North, EDir::South}));
    EXPECT_TRUE(pieces[10]->GetOtherDirs(EDir::North) == (std::vector<EDir>{EDir::East, EDir::West}));

    auto& elbow = *pieces[3];
    for (int turn = 0; turn < 4; ++turn) elbow.OnTurnCircuitNode(elbow.nodeId);
    EXPECT_EQ(elbow.rotation, Rot::Quarter);
    const L053Contacts back = ContactsOf(elbow);
    EXPECT_TRUE(back.n && back.e && !back.s && !back.w);
}

// The cells: a fresh coordinate finds the cell; two pieces of one cell come in the order of the
// grid's list; an empty cell gives none; an unset entry is refused with an error line; the
// registry goes with its grid.
TEST_F(L053CircuitTest, TheGridFindsCellsByValueAndRefusesAnUnsetPiece) {
    Board({{1, 4, 4, Type::Line, Rot::None}, {2, 4, 4, Type::Elbow, Rot::None}, {3, 5, 4, Type::T, Rot::None}}, {}, false);
    const auto* cell = CircuitGridController::GetNode(Coord(4, 4));
    ASSERT_NE(cell, nullptr);
    ASSERT_EQ(cell->size(), 2u);
    EXPECT_EQ((*cell)[0]->nodeId, 1);
    EXPECT_EQ((*cell)[1]->nodeId, 2);
    EXPECT_EQ(CircuitGridController::GetNode(Coord(6, 4)), nullptr);
    const Coord east = CircuitGridController::GetAdjacentCoord(Coord(4, 4), EDir::East);
    EXPECT_EQ(CircuitGridController::GetNode(east)->front()->nodeId, 3);

    auto& other = engine::GameObject::Create("SecondGrid");
    other.SetActive(false);
    auto& grid = other.AddComponent<CircuitGridController>();
    grid.nodes = {pieces[0], engine::Ref<CircuitNodeController>()};
    other.SetActive(true);
    EXPECT_FALSE(Errors().empty());
    EXPECT_NE(Errors().back().find("is not set"), std::string::npos);
    EXPECT_EQ(CircuitGridController::GetNode(Coord(4, 4))->size(), 1u);
    engine::Destroy(other);
    StepSeconds(1.0 / 60.0);
    EXPECT_EQ(CircuitGridController::GetNode(Coord(4, 4)), nullptr);
}

// A loop of four Elbows fed through a Line that shares a cell with one of them: every piece is
// powered and followed once, and the trace ends. The Elbow that shares the Line's cell has no
// west contact, so the source's power enters only the Line.
TEST_F(L053CircuitTest, ALoopOfFourElbowsIsWalkedOnce) {
    Board({{1, 1, 0, Type::Line, Rot::None},
           {2, 1, 0, Type::Elbow, Rot::Quarter},
           {3, 2, 0, Type::Elbow, Rot::None},
           {4, 2, 1, Type::Elbow, Rot::ThreeQuarters},
           {5, 1, 1, Type::Elbow, Rot::Half}},
          {});
    for (auto* p : pieces) EXPECT_TRUE(IsPowered(*p)) << p->nodeId;
    EXPECT_EQ(source->visitedNodes.size(), 5u);
    EXPECT_EQ(source->visitedNodes[1]->nodeId, 3);  // the Line leads East first
    EXPECT_EQ(source->visitedNodes.back()->nodeId, 2);
    // The reset after the trace keeps the colours and clears the marks; the next takes them.
    for (auto* p : pieces) EXPECT_FALSE(p->preservePower);
    pieces[0]->OnResetCircuitPower();
    EXPECT_FALSE(IsPowered(*pieces[0]));
}

// Nothing east of the source accepts the power: no piece coloured, no lamp lit. A T splits the
// power and walks its northern branch before its southern one.
TEST_F(L053CircuitTest, AWrongFacingPieceStopsThePowerAndATWalksNorthFirst) {
    Board({{1, 1, 0, Type::T, Rot::Half}, {11, 1, -1, Type::Receiver, Rot::Quarter, true}}, {11});
    EXPECT_FALSE(IsPowered(*pieces[0]));
    EXPECT_FALSE(IsPowered(*pieces[1]));
    EXPECT_FALSE(display->IsLit(11));
    EXPECT_EQ(Supplied(11), 0u);

    engine::Destroy(source->gameObject());
    StepSeconds(1.0 / 60.0);
    pieces.clear();
    Board({{2, 11, 0, Type::T, Rot::None},
           {21, 11, 1, Type::Receiver, Rot::ThreeQuarters, true},
           {22, 11, -1, Type::Receiver, Rot::Quarter, true}},
          {21, 22}, false);
    auto& split = engine::GameObject::Create("TestSource2").AddComponent<CircuitSourceController>();
    split.gridX = 10;
    split.lightDisplay = display;
    StepSeconds(1.0 / 60.0);
    const auto north = LinesWith("Power supplied to node with id: 21");
    const auto south = LinesWith("Power supplied to node with id: 22");
    ASSERT_EQ(north.size(), 1u);
    ASSERT_EQ(south.size(), 1u);
    const auto& lines = Lines();
    size_t northAt = 0, southAt = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].text.find("id: 21") != std::string::npos) northAt = i;
        if (lines[i].text.find("id: 22") != std::string::npos) southAt = i;
    }
    EXPECT_LT(northAt, southAt);
    EXPECT_TRUE(display->IsLit(21) && display->IsLit(22));
}

// A target fed by two pieces of one cell is counted (and logged) each time the power reaches it:
// two counts for one target, enough for a board that asks two.
TEST_F(L053CircuitTest, ATargetReachedTwiceIsCountedTwice) {
    Board({{1, 1, 0, Type::Line, Rot::None}, {2, 1, 0, Type::Line, Rot::None}, {11, 2, 0, Type::Receiver, Rot::None, true}}, {11}, true, 2);
    EXPECT_EQ(source->poweredTargetCount, 2);
    EXPECT_EQ(Supplied(11), 2u);
    // The start makes no finish test; a check does.
    EXPECT_EQ(Hand(), EHandState::FreeMoving);
    bool finished = false;
    auto& listener = engine::GameObject::Create("FinishListener").AddComponent<CircuitScrewInteractable>();
    MorvLib::MVCContainer::Listen<Event::NotifyFinishCircuitGameArgs>(listener, [&finished] { finished = true; });
    Send(Command::CheckCircuitCompletionCommand());
    EXPECT_TRUE(finished);
    EXPECT_TRUE(Logged("Hand state became: FreeMoving"));
}

// A target without a lamp: the trace goes on, the fault is told once, nothing breaks.
TEST_F(L053CircuitTest, ATargetWithoutALampIsToldOnce) {
    Board({{1, 1, 0, Type::Line, Rot::None}, {11, 2, 0, Type::Receiver, Rot::None, true}}, {12});
    Send(Command::CheckCircuitCompletionCommand());
    Send(Command::CheckCircuitCompletionCommand());
    EXPECT_EQ(Supplied(11), 3u);
    size_t told = 0;
    for (const auto& e : Errors())
        if (e.find("target 11 has no lamp") != std::string::npos) ++told;
    EXPECT_EQ(told, 1u);
    EXPECT_FALSE(display->IsLit(12));
}

// In the scene: the router's cover opens on the first touch, does nothing while it slides, and
// the next touch starts the wiring; the board starts with nothing powered.
class L053WiringTest : public L053CircuitTest {
protected:
    void OpenWiring() {
        ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Interaction"); }, 3));
        auto* go = engine::GameObject::Find("RouterCircuitCover");
        ASSERT_NE(go, nullptr);
        cover = go->GetComponent<Interaction::RouterCircuitPanelInteractable>();
        auto* hand = &Find<WaitForNetworkMainActorController>();
        cover->InteractWith({}, hand->interactableActor.get());
        EXPECT_EQ(cover->PanelState(), Interaction::RouterCircuitPanelInteractable::EPanelState::Opening);
        cover->InteractWith({}, hand->interactableActor.get());
        EXPECT_EQ(Hand(), EHandState::FreeMoving);
        StepSeconds(0.4);
        cover->InteractWith({}, hand->interactableActor.get());
        ASSERT_EQ(Hand(), EHandState::Wiring);
        StepSeconds(1.0 / 60.0);
        driver = &Find<ScrewdriverHandController>();
        mover = driver->gridMover.get();
        source = &Find<CircuitSourceController>();
        wiringAt = Now();
    }
    void Turn(int id) { Send(Command::TurnCircuitNodeCommand(id)); }
    Interaction::RouterCircuitPanelInteractable* cover = nullptr;
    ScrewdriverHandController* driver = nullptr;
    Codes::Levels::Common::Characters::Mover::GridMoverController* mover = nullptr;
    double wiringAt = 0;
};

TEST_F(L053WiringTest, FiveTurnsFinishTheGameAndEveryLaterCompleteCheckFinishesAgain) {
    OpenWiring();
    EXPECT_EQ(source->poweredTargetCount, 0);
    for (int id = 1; id <= 4; ++id) {
        Turn(id);
        StepSeconds(0.6);
    }
    EXPECT_EQ(source->poweredTargetCount, 4);
    EXPECT_EQ(Hand(), EHandState::Wiring);
    Turn(5);
    StepSeconds(0.6);
    EXPECT_EQ(Supplied(15), 1u);
    EXPECT_EQ(Hand(), EHandState::FreeMoving);
    // The router offers its launch.
    auto* fly = engine::GameObject::Find("RouterFly");
    ASSERT_NE(fly, nullptr);
    EXPECT_TRUE(fly->activeInHierarchy());
    const size_t wiringLines = LinesWith("Hand state became: FreeMoving").size();
    Send(Command::CheckCircuitCompletionCommand());
    EXPECT_EQ(LinesWith("Hand state became: FreeMoving").size(), wiringLines + 1);
}

// Turning a piece so that a branch loses its way darkens what lies behind it; a second turn
// before the first has arrived drops the first animation: one check, at the end of the second.
TEST_F(L053WiringTest, ATurnOffThePathDarkensWhatLiesBehindAndASecondTurnSendsOneCheck) {
    OpenWiring();
    for (int id = 1; id <= 3; ++id) {
        Turn(id);
        StepSeconds(0.6);
    }
    EXPECT_EQ(source->poweredTargetCount, 3);
    const size_t before11 = Supplied(11), before12 = Supplied(12);
    Turn(1);
    StepSeconds(0.1);
    Turn(1);
    StepSeconds(0.6);
    // Piece 1 went ThreeQuarters -> None -> Quarter (North, East, West): its southern branch to
    // target 11 is gone. A check after the first turn (None: North, South, West) would have
    // powered 11 and not 12; the one check powered 12 and not 11.
    EXPECT_EQ(Supplied(11), before11);
    EXPECT_EQ(Supplied(12), before12 + 1);
    EXPECT_EQ(source->poweredTargetCount, 2);
    auto& lamps = Find<CircuitIndicatorLightDisplay>();
    EXPECT_FALSE(lamps.IsLit(11));
    EXPECT_TRUE(lamps.IsLit(12));
    EXPECT_TRUE(lamps.IsLit(13));
    for (auto* p : engine::FindObjectsOfType<CircuitNodeController>())
        if (p->nodeId == 11) { EXPECT_EQ(p->activeRenderer->color(), p->unpoweredColor); }
}

// The screwdriver: moves are dropped while it waits to step onto the board and while it turns;
// a turn needs it at rest and no turn running; a turn over no screw does nothing.
TEST_F(L053WiringTest, TheScrewdriverDropsMovesAndTurnsWhileBusy) {
    OpenWiring();
    EXPECT_TRUE(driver->waitingForEntry);
    Send(Command::MoveScrewdriverHandCommand(engine::Vector2(1, 0)));
    StepSeconds(0.5);
    EXPECT_EQ(mover->gridState, Codes::Levels::Common::Characters::Mover::GridMoverController::EGridState::SouthOfGrid);
    // Below the board no screw lies under it: a turn plays nothing.
    Send(Command::TurnScrewdriverHandCommand());
    EXPECT_FALSE(driver->turning);
    StepSeconds(0.9);
    EXPECT_FALSE(driver->waitingForEntry);
    EXPECT_EQ(mover->columnIndex, 0);
    EXPECT_EQ(mover->gridState, Codes::Levels::Common::Characters::Mover::GridMoverController::EGridState::InGrid);
    // A step under way: the turn does nothing.
    Send(Command::MoveScrewdriverHandCommand(engine::Vector2(1, 0)));
    StepSeconds(0.05);
    ASSERT_TRUE(mover->inTween);
    Send(Command::TurnScrewdriverHandCommand());
    EXPECT_FALSE(driver->turning);
    StepSeconds(0.5);
    EXPECT_EQ(mover->columnIndex, 1);
    // At rest: the turn turns screw 2; within the half second another does nothing, a move too.
    Send(Command::TurnScrewdriverHandCommand());
    EXPECT_TRUE(driver->turning);
    StepSeconds(0.2);
    Send(Command::TurnScrewdriverHandCommand());
    Send(Command::MoveScrewdriverHandCommand(engine::Vector2(1, 0)));
    StepSeconds(0.5);
    EXPECT_FALSE(driver->turning);
    EXPECT_EQ(mover->columnIndex, 1);
    // Screw 2 turned once, from Half to ThreeQuarters; piece 1 untouched.
    for (auto* p : engine::FindObjectsOfType<CircuitNodeController>()) {
        if (p->nodeId == 1) { EXPECT_EQ(p->rotation, Rot::Half); }
        if (p->nodeId == 2) { EXPECT_EQ(p->rotation, Rot::ThreeQuarters); }
    }
}

// Leaving: the screwdriver starts inside the zone, so its first entry does nothing; out once and
// back in gives the hand back once and disarms the zone. The entry step still comes when the
// wiring was left within its second.
TEST_F(L053WiringTest, TheLeaveZoneNeedsAnExitFirstAndTheEntryStepComesAnyway) {
    OpenWiring();
    auto& zone = Find<CircuitGameLeaveZoneController>();
    zone.OnZoneEnter();
    EXPECT_EQ(Hand(), EHandState::Wiring);
    StepSeconds(1.5);
    EXPECT_TRUE(zone.ready);  // the step up left the zone
    Send(Command::MoveScrewdriverHandCommand(engine::Vector2(0, -1)));
    StepSeconds(0.6);
    EXPECT_EQ(Hand(), EHandState::FreeMoving);
    EXPECT_FALSE(zone.ready);
    EXPECT_EQ(LinesWith("Hand state became: FreeMoving").size(), 1u);
}

TEST_F(L053WiringTest, LeavingTheWiringWithinItsFirstSecondStillStepsOntoTheBoard) {
    OpenWiring();
    Send(Command::SwitchHandStateCommand(EHandState::FreeMoving));
    StepSeconds(0.1);
    EXPECT_TRUE(driver->waitingForEntry);
    StepSeconds(1.0);
    EXPECT_FALSE(driver->waitingForEntry);
}

}  // namespace
