// Level "L061" played headless and seeded: the hair's table over a small mesh of 8 rows of 4
// triangles (row 0 the outer row), its cuts and their log lines, the guards against scene values
// that leave no row, and the level's own hair cut by the hand to the end.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Codes/Levels/L061/HaircutMainActorController.h"
#include "Codes/Levels/L061/HaircutMeshController.h"
#include "Codes/Levels/L061/L061LevelFlow.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {

using namespace Codes::Levels::L061;
using engine::Vector3;
using Hair = HaircutMeshController;
using Tri = HaircutMeshController::HairTriangle;

constexpr float kL061Frame = 1.0f / 60.0f;

// 8 rows of 2 unit quads, each quad (bl, br, tr) then (bl, tr, tl): row r spans y r..r+1, its
// columns 0..3 are the left quad's two triangles, then the right one's.
std::shared_ptr<engine::Mesh> L061FixtureMesh() {
    auto mesh = std::make_shared<engine::Mesh>();
    std::vector<Vector3> vertices;
    for (int y = 0; y <= 8; ++y)
        for (int x = 0; x <= 2; ++x) vertices.emplace_back(static_cast<float>(x), static_cast<float>(y), 0.0f);
    std::vector<int> triangles;
    for (int r = 0; r < 8; ++r)
        for (int q = 0; q < 2; ++q) {
            const int bl = r * 3 + q, br = bl + 1, tl = bl + 3, tr = tl + 1;
            triangles.insert(triangles.end(), {bl, br, tr, bl, tr, tl});
        }
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

std::vector<std::pair<int, int>> L061RowsAndColumns(const std::vector<Tri*>& row) {
    std::vector<std::pair<int, int>> out;
    for (const auto* t : row) out.emplace_back(t->rowIndex, t->columnIndex);
    return out;
}

class L061ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    // A hair object of its own beside the level, on the fixture's mesh (or another), with
    // `rowCount` rows; one frame runs so that its logging listener is subscribed.
    Hair& MakeHair(int rowCount = 8, std::shared_ptr<engine::Mesh> mesh = L061FixtureMesh()) {
        if (!loaded_) {
            LoadLevel("L061");
            loaded_ = true;
        }
        auto& go = engine::GameObject::Create("HairFixture");
        go.SetActive(false);
        go.AddComponent<engine::MeshFilter>().SetSharedMesh(std::move(mesh));
        auto& hair = go.AddComponent<Hair>();
        hair.rowCount = rowCount;
        go.SetActive(true);
        StepSeconds(kL061Frame);
        return hair;
    }
    static int IndexCount(const Hair& hair) {
        return static_cast<int>(hair.gameObject().GetComponent<engine::MeshFilter>()->sharedMesh()->triangles().size());
    }
    static std::set<std::pair<int, int>> Removed(const Hair& hair) {
        std::set<std::pair<int, int>> out;
        for (const auto& t : hair.HairTriangles())
            if (t.isRemoved) out.emplace(t.rowIndex, t.columnIndex);
        return out;
    }
    int CountLines(const std::string& text) const { return static_cast<int>(LinesWith(text).size()); }

    bool loaded_ = false;
    // The warnings and errors too (the fixture keeps the information lines).
    engine::LogCapture capture_;
};

TEST_F(L061ScenarioTest, TheFirstOuterRowIsRowZeroInColumnOrder) {
    auto& hair = MakeHair();
    EXPECT_EQ(hair.TrianglesPerRow(), 4);
    ASSERT_EQ(hair.HairTriangles().size(), 32u);
    EXPECT_EQ(L061RowsAndColumns(hair.GetOuterRowOfUnremovedTriangles()), (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {0, 2}, {0, 3}}));
    // Table position j: row j / 4, column j mod 4, its corners in index order.
    const auto& t = hair.HairTriangles()[13];
    EXPECT_EQ(std::make_pair(t.rowIndex, t.columnIndex), std::make_pair(3, 1));
    EXPECT_TRUE(t == Tri(Vector3(0, 3, 0), Vector3(1, 4, 0), Vector3(0, 4, 0)));
}

TEST_F(L061ScenarioTest, ACutOverDeeperRowsOnlyRemovesNothingAndSaysSo) {
    auto& hair = MakeHair();
    hair.circleRadius = 1.2f;  // the corners of lines 3, 4 and 5 at x 1: rows 2 to 5, none of row 0
    hair.RemoveTrianglesInOverlappingArea({1, 4, 0});
    // In green, the flag written as "False".
    EXPECT_EQ(CountLines("<color=#00FF00>canCut: False</color>"), 1);
    EXPECT_EQ(CountLines("canCut: True"), 0);
    EXPECT_TRUE(Removed(hair).empty());
    EXPECT_EQ(IndexCount(hair), 96);
    EXPECT_EQ(CountLines("OnMeshTrianglesChanged"), 0);
    // A cut that covers no corner at all logs its line too.
    hair.circleRadius = 0.3f;
    hair.RemoveTrianglesInOverlappingArea({0.5f, 0.5f, 0});
    EXPECT_EQ(CountLines("canCut: False"), 2);
    EXPECT_EQ(IndexCount(hair), 96);
}

TEST_F(L061ScenarioTest, ACutAtAnOuterCornerTakesEveryCoveredTriangleAndTheOuterRowSkipsRows) {
    auto& hair = MakeHair();
    hair.RemoveTrianglesInOverlappingArea({1, 1, 0});  // the corner (1, 1) between rows 0 and 1
    EXPECT_EQ(CountLines("<color=#00FF00>canCut: True</color>"), 1);
    EXPECT_EQ(CountLines(" HairFixture OnMeshTrianglesChanged"), 1);
    EXPECT_EQ(Removed(hair), (std::set<std::pair<int, int>>{{0, 0}, {0, 1}, {0, 3}, {1, 0}, {1, 2}, {1, 3}}));
    EXPECT_EQ(IndexCount(hair), 96 - 6 * 3);
    // Per column the lowest remaining row, columns in the order the table first meets them.
    EXPECT_EQ(L061RowsAndColumns(hair.GetOuterRowOfUnremovedTriangles()), (std::vector<std::pair<int, int>>{{0, 2}, {1, 1}, {2, 0}, {2, 3}}));
    // The kept triangles keep their order and corners: the next cut at the same corner finds
    // nothing there any more.
    hair.RemoveTrianglesInOverlappingArea({1, 1, 0});
    EXPECT_EQ(CountLines("canCut: False"), 1);
    EXPECT_EQ(CountLines("OnMeshTrianglesChanged"), 1);
}

TEST_F(L061ScenarioTest, ACornerAtExactlyTheRadiusCounts) {
    struct Case {
        float y;
        bool cuts;
    };
    // The corner (1, 1), the radius 0.25: exact in binary, so the distances are exact too.
    for (const Case c : {Case{1.25f, true}, Case{std::nextafter(1.25f, 2.0f), false}, Case{1.0f, true}}) {
        SCOPED_TRACE(c.y);
        auto& hair = MakeHair();
        hair.circleRadius = 0.25f;
        hair.RemoveTrianglesInOverlappingArea({1, c.y, 0});
        EXPECT_EQ(!Removed(hair).empty(), c.cuts);
        engine::Destroy(&hair.gameObject(), 0);
    }
}

TEST_F(L061ScenarioTest, TrianglesAreEqualUnderRotationsOnlyAndExactly) {
    const Vector3 a(0, 0, 0), b(1, 0, 0), c(1, 1, 0);
    const Tri stored(3, 2, a, b, c);
    struct Case {
        Tri probe;
        bool equal;
        const char* what;
    };
    const std::vector<Case> cases = {
        {Tri(a, b, c), true, "the same order"},
        {Tri(b, c, a), true, "rotated once"},
        {Tri(c, a, b), true, "rotated twice"},
        {Tri(a, c, b), false, "mirrored"},
        {Tri(c, b, a), false, "mirrored and rotated"},
        {Tri(a, b, Vector3(1, std::nextafter(1.0f, 2.0f), 0)), false, "one component a float apart"},
        {Tri(a, b, Vector3(1, 1, 1e-7f)), false, "off the plane by a hair"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(stored == k.probe, k.equal);
        EXPECT_EQ(k.probe == stored, k.equal);
    }
    // Row, column and the removed flag take no part.
    Tri other(0, 0, b, c, a);
    other.isRemoved = true;
    EXPECT_TRUE(stored == other);
}

TEST_F(L061ScenarioTest, ARotatedMeshTriangleMapsAndAMirroredOneDoesNot) {
    struct Case {
        std::vector<int> order;  // the new index order of the outer triangle at column 1
        bool cuts;
        const char* what;
    };
    for (const Case& c : {Case{{1, 2, 0}, true, "rotated"}, Case{{0, 2, 1}, false, "mirrored"}}) {
        SCOPED_TRACE(c.what);
        auto mesh = L061FixtureMesh();
        auto& hair = MakeHair(8, mesh);
        // Column 1 of row 0 is the left quad's (bl, tr, tl) = indices 3..5; re-wind it after the
        // table was made, then cut at its top-left corner (0, 1) with row 0's (0, 0) and
        // column 0's corners out of reach: only column 1 of row 0 and row 1's triangles at
        // (0, 1) are covered.
        auto indices = mesh->triangles();
        const std::vector<int> before(indices.begin() + 3, indices.begin() + 6);
        for (int i = 0; i < 3; ++i) indices[static_cast<size_t>(3 + i)] = before[static_cast<size_t>(c.order[static_cast<size_t>(i)])];
        mesh->SetTriangles(indices);
        const int trueBefore = CountLines("canCut: True");
        hair.RemoveTrianglesInOverlappingArea({0, 1, 0});
        EXPECT_EQ(CountLines("canCut: True") > trueBefore, c.cuts);
        EXPECT_EQ(Removed(hair).count({0, 1}) == 1, c.cuts);
        engine::Destroy(&hair.gameObject(), 0);
    }
}

TEST_F(L061ScenarioTest, TheEventComesBeforeTheFlagsAndTheOuterRowChange) {
    auto& hair = MakeHair();
    int removedDuringEvent = -1;
    std::vector<std::pair<int, int>> outerDuringEvent;
    hair.onMeshTrianglesChanged.AddListener(hair, [&] {
        removedDuringEvent = static_cast<int>(Removed(hair).size());
        outerDuringEvent = L061RowsAndColumns(hair.GetOuterRowOfUnremovedTriangles());
    });
    hair.RemoveTrianglesInOverlappingArea({1, 1, 0});
    EXPECT_EQ(removedDuringEvent, 0);
    EXPECT_EQ(outerDuringEvent, (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {0, 2}, {0, 3}}));
    // The mesh has already lost the triangles by then (only the table waits).
    EXPECT_EQ(Removed(hair).size(), 6u);
}

TEST_F(L061ScenarioTest, CuttingAColumnAwayLeavesItOutAndAllCutLeavesNothing) {
    auto& hair = MakeHair();
    hair.circleRadius = 0.5f;
    // Up the left edge: each corner (0, y) covers column 1 of row y-1 and column 0 and 1 of row
    // y; columns 0 and 1 empty out, columns 2 and 3 are never touched.
    for (int y = 1; y <= 8; ++y) hair.RemoveTrianglesInOverlappingArea({0, static_cast<float>(y), 0});
    hair.RemoveTrianglesInOverlappingArea({0, 0, 0});
    EXPECT_EQ(L061RowsAndColumns(hair.GetOuterRowOfUnremovedTriangles()), (std::vector<std::pair<int, int>>{{0, 2}, {0, 3}}));
    hair.circleRadius = 100.0f;
    hair.RemoveTrianglesInOverlappingArea({1, 0, 0});
    EXPECT_EQ(hair.UncutTriangleCount(), 0);
    EXPECT_TRUE(hair.GetOuterRowOfUnremovedTriangles().empty());
    EXPECT_EQ(hair.GetClosestTriangle({1, 1, 0}), nullptr);
    EXPECT_EQ(IndexCount(hair), 0);
}

TEST_F(L061ScenarioTest, TheClosestTriangleAndItsWorldPosition) {
    auto& hair = MakeHair();
    hair.transform().SetPosition({10, 20, 0});
    // Row 0's column 0 (0,0)-(1,0)-(1,1): centroid (2/3, 1/3) locally.
    auto* t = hair.GetClosestTriangle({10.6f, 20.3f, 0});
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(std::make_pair(t->rowIndex, t->columnIndex), std::make_pair(0, 0));
    const Vector3 at = hair.GetHairTriangleWorldPosition(t);
    EXPECT_NEAR(at.x, 10 + 2.0f / 3, 1e-5f);
    EXPECT_NEAR(at.y, 20 + 1.0f / 3, 1e-5f);
    const Vector3 none = hair.GetHairTriangleWorldPosition(nullptr);
    EXPECT_EQ(std::make_pair(none.x, none.y), std::make_pair(0.0f, 0.0f));
}

TEST_F(L061ScenarioTest, RandomPeeksTakeFromTheListOnlyAndNeverTwiceUntilACut) {
    auto& hair = MakeHair();
    std::set<Tri*> seen;
    for (int i = 0; i < 4; ++i) {
        auto* t = hair.RandomPeekOuterRowOfUnremovedTriangles();
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(seen.insert(t).second) << "peek " << i << " repeated a triangle";
        EXPECT_FALSE(t->isRemoved);
        EXPECT_EQ(t->rowIndex, 0);
    }
    // An empty outer row: none, with a warning, and no crash.
    EXPECT_EQ(hair.RandomPeekOuterRowOfUnremovedTriangles(), nullptr);
    EXPECT_TRUE(capture_.Contains(engine::LogType::Warning, "no outer row of hair is left to peek at"));
    // The next cut's update puts the peeked triangles back where they are still lowest.
    hair.circleRadius = 0.3f;
    hair.RemoveTrianglesInOverlappingArea({2, 0, 0});
    EXPECT_EQ(CountLines("canCut: False"), 1) << "an outer row emptied by peeks cannot be cut";
}

TEST_F(L061ScenarioTest, RowCountsThatLeaveNoRowAreRefusedAndLeftoversFormDeeperRows) {
    struct Case {
        int rowCount;
        int trianglesPerRow;
        bool refused;
    };
    for (const Case c : {Case{0, 0, true}, Case{-1, 0, true}, Case{33, 0, true}, Case{32, 1, false}, Case{5, 6, false}}) {
        SCOPED_TRACE(c.rowCount);
        auto& hair = MakeHair(c.rowCount);
        EXPECT_EQ(hair.TrianglesPerRow(), c.trianglesPerRow);
        EXPECT_EQ(hair.HairTriangles().empty(), c.refused);
        EXPECT_EQ(capture_.Contains(engine::LogType::Error, engine::Format("rowCount {0} does not fit a mesh of 32 triangles", c.rowCount)),
                  c.refused);
        // The operations still answer: a cut changes nothing, a peek and a search find none.
        if (c.refused) {
            hair.RemoveTrianglesInOverlappingArea({1, 1, 0});
            EXPECT_EQ(IndexCount(hair), 96);
            EXPECT_EQ(hair.RandomPeekOuterRowOfUnremovedTriangles(), nullptr);
            EXPECT_EQ(hair.GetClosestTriangle({0, 0, 0}), nullptr);
        }
        engine::Destroy(&hair.gameObject(), 0);
    }
    // 32 triangles in 5 rows of 6: the last two have row 5, past rowCount, and join columns 0, 1.
    auto& hair = MakeHair(5);
    EXPECT_EQ(hair.HairTriangles()[31].rowIndex, 5);
    EXPECT_EQ(hair.HairTriangles()[31].columnIndex, 1);
}

// The level's own hair, cut by the hand: each line across above the tips in turn, from the
// tips upwards; the last cut empties the hair and the graph gives "End" in that frame's update.
TEST_F(L061ScenarioTest, TheHandCutsTheHairFromItsTipsToTheEnd) {
    LoadLevel("L061");
    loaded_ = true;
    auto* flow = &Find<L061LevelFlow>();
    auto& hand = Find<HaircutMainActorController>();
    auto& hair = Find<Hair>();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 3));
    const int total = hair.UncutTriangleCount();
    ASSERT_EQ(total, 8 * 24);
    const Vector3 origin = hair.transform().position();
    // Cutting the second line first takes the two outer rows; a deeper line first takes nothing.
    hand.transform().SetPosition(origin + Vector3(0.5f, 3 * 0.6f, 0));
    hand.Cut();
    EXPECT_EQ(hair.UncutTriangleCount(), total);
    for (int line = 1; line < 8; line += 2) {
        for (int x = 0; x <= 12; ++x) {
            hand.transform().SetPosition(origin + Vector3(0.5f * static_cast<float>(x), 0.6f * static_cast<float>(line), 0));
            hand.Cut();
        }
        EXPECT_EQ(hair.UncutTriangleCount(), total - (line + 1) * 24) << "after line " << line;
        for (const auto* t : hair.GetOuterRowOfUnremovedTriangles()) EXPECT_EQ(t->rowIndex, line + 1);
    }
    EXPECT_TRUE(Logged("L061: the last of the hair is cut"));
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("End"); }, 0.1));
}

}  // namespace
