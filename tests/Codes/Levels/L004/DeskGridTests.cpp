// The falling-block grid inside the L004 desk and its blocks, on a small grid of their own:
// the closest column, the landing row, filled and unfilled rows, the two-layer clear, the waves
// and the blocks' own geometry.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Codes/Levels/L004/Container/WaitInClassContainer.h"
#include "Codes/Levels/L004/Desk/MovableObjectsManager.h"
#include "Codes/Levels/L004/Desk/TetrisObjectInteractable.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "scenes/L004/DeskScene.h"

namespace {

using namespace Codes::Levels::L004;
using Container::Model::EGameView;
using Desk::int2;
using Desk::MovableObjectsManager;
using Desk::TetrisObjectInteractable;

void SendView(EGameView view) {
    Container::Command::ChangeHandAreaCommand command(view);
    Container::WaitInClassContainer::Container()->SendCommand(command);
}

// A grid of 10 x 4 cells with its line (0, 0) at the manager's origin, one or two waves of
// blocks, and no desk hand.
struct Grid {
    engine::HeadlessEngine e;
    engine::LogCapture log;
    MovableObjectsManager* grid = nullptr;
    std::vector<engine::Transform*> waves;
    engine::GameObject* phone = nullptr;

    explicit Grid(const std::vector<std::vector<Scenes::L004::DeskBlock>>& waveBlocks, int xUnits = 10, int yUnits = 4) {
        if (Container::WaitInClassContainer::HasInstance()) Container::WaitInClassContainer::Container()->Clear();
        auto& go = engine::GameObject::Create("Grid");
        auto& leftBottom = engine::GameObject::Create("LeftBottomPoint", &go.transform());
        auto& active = engine::GameObject::Create("Active", &go.transform());
        auto& next = engine::GameObject::Create("Next", &go.transform());
        next.transform().SetLocalPosition({0, 9, 0});
        phone = &engine::GameObject::Create("Phone", &go.transform());
        phone->SetActive(false);
        grid = &go.AddComponent<MovableObjectsManager>();
        for (size_t w = 0; w < waveBlocks.size(); ++w) {
            auto& wave = engine::GameObject::Create("Wave" + std::to_string(w), &go.transform());
            for (const auto& shape : waveBlocks[w]) Scenes::L004::AddDeskBlock(shape, wave.transform());
            grid->bookGroups.emplace_back(&wave.transform());
            waves.push_back(&wave.transform());
        }
        grid->activeBookGroup = &active.transform();
        grid->nextBookGroup = &next.transform();
        grid->leftBottomPoint = &leftBottom.transform();
        grid->mobilePhone = &phone->transform();
        grid->xUnitNumber = xUnits;
        grid->yUnitNumber = yUnits;
        e.step(1);
    }
    // The container the blocks sent their commands to goes with the grid, so no later test
    // meets it.
    ~Grid() {
        if (Container::WaitInClassContainer::HasInstance()) Container::WaitInClassContainer::Container()->Clear();
    }
    // Enters the Down view and lets the wave slide in.
    void LoadWave() {
        SendView(EGameView::Down);
        e.step(60);
    }
    TetrisObjectInteractable* Block(const std::string& name) {
        for (auto* b : engine::FindObjectsOfType<TetrisObjectInteractable>(true))
            if (b->gameObject().name() == name) return b;
        return nullptr;
    }
    bool Logged(const std::string& text) const {
        for (const auto& l : log.Lines())
            if (l.text == text) return true;
        return false;
    }
    int Count(const std::string& text) const {
        int n = 0;
        for (const auto& l : log.Lines()) n += l.text == text ? 1 : 0;
        return n;
    }
};

}  // namespace

// The nearest grid line wins, a tie goes to the line on the right, and the column is moved left
// so that the block stays inside the grid.
TEST(L004DeskGrid, FindClosestCoordinate) {
    Grid g(std::vector<std::vector<Scenes::L004::DeskBlock>>{{}});
    struct Case {
        float x;
        int sizeX;
        int column;
    };
    const float w = MovableObjectsManager::X_UNIT_LENGTH;
    for (const Case& c : {Case{0, 1, 0}, Case{1.0f, 1, 0}, Case{w * 0.5f, 1, 1}, Case{1.1f, 1, 1}, Case{-5, 1, 0},
                          Case{w * 2.5f, 2, 3}, Case{w * 6, 3, 6}, Case{w * 7, 3, 7}, Case{w * 8, 3, 7}, Case{30, 3, 7},
                          Case{30, 1, 9}, Case{w * 9.4f, 10, 0}})
        EXPECT_EQ(g.grid->FindClosestCoordinate(c.x, c.sizeX), c.column) << "x " << c.x << ", width " << c.sizeX;
    EXPECT_EQ(g.grid->XLocalPositions().size(), 11u);
    EXPECT_EQ(g.grid->YLocalPositions().size(), 5u);
    for (float x = -10; x < 30; x += 0.05f) {
        const int column = g.grid->FindClosestCoordinate(x, 3);
        ASSERT_GE(column, 0) << x;
        ASSERT_LE(column, 7) << "a block 3 wide never passes column 7 at x " << x;
    }
}

// A row is filled when its blocks cover it from column 0 to the right edge without a gap or an
// overlap; a two-layer block counts in both of its rows.
TEST(L004DeskGrid, FilledAndUnfilledRows) {
    struct Case {
        std::vector<Scenes::L004::DeskBlock> row;
        const char* checkLine;
        bool filled;
    };
    const std::vector<Case> cases = {
        {{{"A", {0, 0}, 2, 1}, {"B", {2, 0}, 3, 1}, {"C", {5, 0}, 5, 1}}, "0 row check: (0,2)(2,5)(5,10)", true},
        {{{"C", {5, 0}, 5, 1}, {"A", {0, 0}, 2, 1}, {"B", {2, 0}, 3, 1}}, "0 row check: (0,2)(2,5)(5,10)", true},
        {{{"A", {0, 0}, 2, 1}, {"B", {3, 0}, 7, 1}}, "0 row check: (0,2)(3,10)", false},
        {{{"A", {1, 0}, 9, 1}}, "0 row check: (1,10)", false},
        {{{"A", {0, 0}, 5, 1}, {"B", {4, 0}, 6, 1}}, "0 row check: (0,5)(4,10)", false},
        {{{"A", {0, 0}, 4, 1}, {"B", {4, 0}, 4, 1}}, "0 row check: (0,4)(4,8)", false},
        {{{"T", {0, 0}, 2, 2}, {"B", {2, 1}, 8, 1}}, "1 row check: (0,2)(2,10)", true},
    };
    for (const Case& c : cases) {
        Grid g({c.row});
        g.LoadWave();
        g.grid->CheckFilledRows();
        EXPECT_TRUE(g.Logged(c.checkLine)) << c.checkLine;
        const bool filled = g.Logged("Row 0 is filled!") || g.Logged("Row 1 is filled!");
        EXPECT_EQ(filled, c.filled) << c.checkLine;
    }
}

// Two filled rows, the lower holding the bottom half of a two-layer block that also fills the
// upper one, vanish in one clear; the wave is then empty, and with no wave left the phone shows.
TEST(L004DeskGrid, TwoLayerClearTakesBothRowsAndTheTallBlockOnce) {
    Grid g({{{"Tall", {0, 0}, 2, 2}, {"Low1", {2, 0}, 3, 1}, {"Low2", {5, 0}, 5, 1}, {"Up", {2, 1}, 8, 1}}});
    g.LoadWave();
    ASSERT_EQ(g.grid->MovableObjects().size(), 4u);
    g.grid->CheckFilledRows();
    EXPECT_TRUE(g.Logged("Row 0 is filled!"));
    EXPECT_TRUE(g.Logged("Row 1 is filled!"));
    EXPECT_FALSE(g.Logged("A row has been cleared")) << "0.1 s after the check";
    g.e.step(8);
    EXPECT_EQ(g.Count("A row has been cleared"), 1);
    EXPECT_TRUE(g.grid->MovableObjects().empty());
    EXPECT_EQ(g.grid->CurrentGroupIndex(), 1);
    g.e.step(30);
    for (const char* name : {"Tall", "Low1", "Low2", "Up"}) {
        TetrisObjectInteractable* b = g.Block(name);
        ASSERT_NE(b, nullptr) << name;
        EXPECT_FALSE(b->gameObject().activeSelf()) << name << " sleeps";
        EXPECT_EQ(b->transform().parent(), g.waves[0]) << name << " back under its wave";
        EXPECT_EQ(b->spriteGroup->localScale(), engine::Vector3(1, 1, 1)) << name;
    }
    EXPECT_TRUE(g.Logged("All rows cleared, load next wave"));
    EXPECT_TRUE(g.phone->activeSelf()) << "the last wave is gone";
    EXPECT_FALSE(g.waves[0]->gameObject().activeSelf());
}

// A filled row holding a tall block waits for a second filled row; without one it stays.
TEST(L004DeskGrid, FilledRowWithATallBlockAloneStays) {
    Grid g({{{"Tall", {0, 0}, 2, 2}, {"Low", {2, 0}, 8, 1}, {"Up", {3, 1}, 2, 1}}});
    g.LoadWave();
    g.grid->CheckFilledRows();
    EXPECT_TRUE(g.Logged("Row 0 is filled!"));
    g.e.step(30);
    EXPECT_FALSE(g.Logged("A row has been cleared"));
    EXPECT_EQ(g.grid->MovableObjects().size(), 3u);
}

// With one row of a grid nothing is examined, so nothing vanishes.
TEST(L004DeskGrid, OneRowGridExaminesNothing) {
    Grid g({{{"A", {0, 0}, 10, 1}}}, 10, 1);
    g.LoadWave();
    g.grid->CheckFilledRows();
    EXPECT_FALSE(g.Logged("0 row check: (0,10)"));
    g.e.step(30);
    EXPECT_EQ(g.grid->MovableObjects().size(), 1u);
}

// The landing row: the highest top among the blocks below that share a column, 0 when none.
TEST(L004DeskGrid, FallingRow) {
    Grid g({{{"Base", {0, 0}, 4, 1}, {"Tower", {1, 1}, 2, 2}, {"Side", {6, 0}, 2, 1}, {"Mover", {2, 3}, 2, 1},
             {"Free", {8, 3}, 2, 1}, {"Edge", {4, 3}, 2, 1}}});
    g.LoadWave();
    auto* grid = g.grid;
    EXPECT_EQ(grid->CalculateFallingCoordinateY(*g.Block("Mover")), 3) << "on the tower's top, not the base's";
    EXPECT_EQ(grid->CalculateFallingCoordinateY(*g.Block("Free")), 0) << "nothing under it";
    EXPECT_EQ(grid->CalculateFallingCoordinateY(*g.Block("Edge")), 0) << "columns 4 and 5: the base ends at 4, the side "
                                                                          "block starts at 6";
    g.Block("Edge")->bottomLeftCoordinate = {5, 3};
    EXPECT_EQ(grid->CalculateFallingCoordinateY(*g.Block("Edge")), 1) << "over the side block's column 6";
    g.Block("Edge")->bottomLeftCoordinate = {4, 3};

    // One drop pass: each block's row changes at once, so later blocks see it.
    grid->DropAllMovableObjects(nullptr);
    EXPECT_TRUE(g.Logged("Check all objects if they have empty space below and need to drop, "));
    EXPECT_TRUE(g.Logged("Something has dropped. The drop might create new empty space below other objects,so do another check."));
    EXPECT_EQ(g.Block("Free")->bottomLeftCoordinate, (int2{8, 0}));
    EXPECT_EQ(g.Block("Edge")->bottomLeftCoordinate, (int2{4, 0}));
    EXPECT_EQ(g.Block("Mover")->bottomLeftCoordinate, (int2{2, 3}));
    g.e.step(60);
    const auto p = grid->CoordToLocalPosition({8, 0});
    EXPECT_NEAR(g.Block("Free")->transform().localPosition().y, p.y, 1e-4f) << "landed after the 0.5 s fall";
    grid->DropAllMovableObjects(nullptr);
    EXPECT_TRUE(g.Logged("No else object has empty space below, nothing dropped."));
}

// Leaving for the Middle view puts the blocks in play back under their wave; entering Down again
// brings the whole wave back at its initial coordinates, cleared blocks included.
TEST(L004DeskGrid, ReloadingTheWave) {
    Grid g({{{"A", {0, 0}, 10, 1}, {"B", {2, 1}, 3, 1}, {"C", {6, 2}, 2, 1}}});
    g.LoadWave();
    g.grid->CheckFilledRows();
    g.e.step(30);
    ASSERT_TRUE(g.Logged("A row has been cleared"));
    EXPECT_FALSE(g.Block("A")->gameObject().activeSelf());
    g.e.step(60);  // the drop pass after the clear
    EXPECT_EQ(g.Block("B")->bottomLeftCoordinate, (int2{2, 0}));
    SendView(EGameView::Middle);
    g.e.step(1);
    EXPECT_EQ(g.grid->ActiveBookGroup()->childCount(), 0);
    EXPECT_EQ(g.Block("B")->transform().parent(), g.waves[0]);
    g.LoadWave();
    ASSERT_EQ(g.grid->MovableObjects().size(), 3u);
    for (auto [name, at] : {std::pair{"A", int2{0, 0}}, std::pair{"B", int2{2, 1}}, std::pair{"C", int2{6, 2}}}) {
        TetrisObjectInteractable* b = g.Block(name);
        EXPECT_TRUE(b->gameObject().activeInHierarchy()) << name;
        EXPECT_EQ(b->bottomLeftCoordinate, at) << name;
        EXPECT_EQ(b->transform().parent(), g.grid->ActiveBookGroup()) << name;
        const auto p = g.grid->CoordToLocalPosition(at);
        EXPECT_NEAR(b->transform().localPosition().x, p.x, 1e-4f) << name;
        EXPECT_NEAR(b->transform().localPosition().y, p.y, 1e-4f) << name;
    }
}

// A wave that is emptied brings the next one in from its dimmed preview.
TEST(L004DeskGrid, EmptiedWaveBringsTheNext) {
    Grid g({{{"A", {0, 0}, 10, 1}}, {{"B", {0, 0}, 4, 1}, {"C", {5, 1}, 2, 1}}});
    g.LoadWave();
    EXPECT_EQ(g.Block("B")->transform().parent(), g.grid->nextBookGroup.get()) << "previewed";
    EXPECT_FALSE(g.Block("B")->BoxCollider()->enabled());
    g.grid->CheckFilledRows();
    g.e.step(40);
    EXPECT_EQ(g.grid->CurrentGroupIndex(), 1);
    ASSERT_EQ(g.grid->MovableObjects().size(), 2u);
    EXPECT_EQ(g.Block("B")->transform().parent(), g.grid->ActiveBookGroup());
    EXPECT_TRUE(g.Block("B")->BoxCollider()->enabled());
    EXPECT_FALSE(g.waves[0]->gameObject().activeSelf());
    EXPECT_FALSE(g.phone->activeSelf());
}

// The blocks' own tests and geometry.
TEST(L004DeskPieces, ColumnTestsSortingAndCollider) {
    Grid g({{{"P", {2, 0}, 2, 1}, {"O", {0, 2}, 1, 1}, {"Tall", {0, 0}, 2, 2}, {"Sq", {3, 2}, 2, 2}}});
    g.LoadWave();
    TetrisObjectInteractable& p = *g.Block("P");
    struct Taken {
        int x0, x1;
        bool taken;
    };
    // P covers [2, 4). The block [1, 5) that covers it entirely is taken too.
    for (const Taken& c : {Taken{3, 5, true}, Taken{1, 3, true}, Taken{0, 4, true}, Taken{3, 4, true}, Taken{0, 2, false},
                           Taken{4, 6, false}, Taken{1, 5, true}, Taken{2, 4, true}})
        EXPECT_EQ(p.IsCoordinateTaken({c.x0, 0}, {c.x1, 0}, {c.x0, 1}, {c.x1, 1}), c.taken) << "[" << c.x0 << ", " << c.x1 << ")";

    TetrisObjectInteractable& tall = *g.Block("Tall");
    TetrisObjectInteractable& other = *g.Block("O");
    struct Below {
        int2 otherAt;
        int otherWidth;
        bool below;
    };
    for (const Below& c : {Below{{0, 1}, 1, false}, Below{{0, 2}, 1, true}, Below{{2, 2}, 1, false}, Below{{1, 2}, 1, true},
                           Below{{1, 3}, 3, true}}) {
        other.bottomLeftCoordinate = c.otherAt;
        other.sizeX = c.otherWidth;
        EXPECT_EQ(tall.IsBelowOtherMovableObject(other), c.below) << c.otherAt.x << "," << c.otherAt.y;
    }
    other.sizeX = 3;
    other.bottomLeftCoordinate = {0, 3};
    tall.bottomLeftCoordinate = {1, 0};
    tall.sizeX = 1;
    EXPECT_TRUE(tall.IsBelowOtherMovableObject(other)) << "[1, 2) overlaps [0, 3)";

    TetrisObjectInteractable& sq = *g.Block("Sq");
    g.e.step(1);
    EXPECT_EQ(sq.objectSpriteRenderer->gameObject().GetComponent<engine::SortingGroup>()->sortingOrder(), 170);
    EXPECT_EQ(sq.ghost->gameObject().GetComponent<engine::SortingGroup>()->sortingOrder(), 169);
    EXPECT_NEAR(sq.BoxCollider()->size().x, 4.0f, 1e-4f);
    EXPECT_NEAR(sq.BoxCollider()->size().y, 3.5f, 1e-4f);
    EXPECT_NEAR(sq.BoxCollider()->offset().x, 2.05f, 1e-4f);
    EXPECT_NEAR(sq.BoxCollider()->offset().y, 1.8f, 1e-4f);
    EXPECT_TRUE(sq.IsTwoLayer());
    EXPECT_EQ(sq.GetTopRightCoordinate(), (int2{5, 4}));
}

// A fall to another row changes the coordinate at once and locks nothing more than the move; the
// same row starts no move, and a release on the same row runs the drop pass at once.
TEST(L004DeskPieces, DropAndReleaseWithTheSameRow) {
    Grid g({{{"P", {2, 2}, 2, 1}}});
    g.LoadWave();
    TetrisObjectInteractable& p = *g.Block("P");
    EXPECT_FALSE(p.HasDroppedDown(2, 0.5f));
    EXPECT_TRUE(p.HasDroppedDown(0, 0.5f));
    EXPECT_EQ(p.bottomLeftCoordinate, (int2{2, 0})) << "before the move ends";
    g.e.step(40);
    p.Release(0);
    EXPECT_TRUE(g.Logged("Check all objects if they have empty space below and need to drop, ")) << "at once";
    EXPECT_TRUE(g.Logged("P is released, coordinate: int2(2, 0)"));
    p.bottomLeftCoordinate = {2, 3};
    p.Release(1);
    EXPECT_TRUE(g.Logged("P is released, coordinate: int2(2, 1)")) << "the row after the call";
}
