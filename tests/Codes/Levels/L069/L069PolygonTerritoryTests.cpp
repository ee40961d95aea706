// Level "L069"'s territory game in its polygon form: the plane geometry under it (the boundary
// rules of the point-in-polygon forms, the shared-end and zero-cross rules of segment crossings,
// the lowest crossed edge, the rectangle, the box) and the capture merge of a zone.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Codes/Levels/L069/Container/ViewController/PaperIO/Helper/Geometry.h"
#include "Codes/Levels/L069/Container/ViewController/PaperIO/PlayerZone.h"
#include "engine/geometry/PolygonClipping.h"

namespace {

using namespace Codes::Levels::L069::Container::ViewController::PaperIO;
using Helper::Geometry;
using Helper::Rect;
using Helper::Triangulator;
using engine::Vector2;
using Path = std::vector<Vector2>;

std::string Describe(const Path& path) {
    std::string text;
    for (const Vector2& p : path) text += "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") ";
    return text;
}

TEST(L069PolygonGeometry, TheExclusiveFormHoldsTheLeftAndBottomEdgesAndTheInclusiveFormTheOthers) {
    const Path square{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    struct Case {
        Vector2 point;
        bool exclusive;
        bool inclusive;
    };
    // On the boundary the two forms give opposite answers: (0, 0.5) on the left edge is held by
    // the exclusive form alone, (1, 0.5) on the right edge by the inclusive form alone. Inside and
    // outside the square they agree.
    const Case cases[] = {
        {{0.5f, 0.5f}, true, true},   {{0.0f, 0.5f}, true, false}, {{0.5f, 0.0f}, true, false},
        {{1.0f, 0.5f}, false, true},  {{0.5f, 1.0f}, false, true}, {{1.5f, 0.5f}, false, false},
        {{-0.5f, 0.5f}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.point.x) + ", " + std::to_string(c.point.y));
        EXPECT_EQ(Geometry::IsPointInPolygon(square, c.point, false), c.exclusive);
        EXPECT_EQ(Geometry::IsPointInPolygon(square, c.point, true), c.inclusive);
    }
    // A path without points holds nothing, in either form.
    EXPECT_FALSE(Geometry::IsPointInPolygon(Path{}, {0, 0}, false));
    EXPECT_FALSE(Geometry::IsPointInPolygon(Path{}, {0, 0}, true));
}

TEST(L069PolygonGeometry, SegmentsCrossOnlyProperlyAndNeverAtASharedEnd) {
    struct Case {
        const char* name;
        Vector2 a1, a2, b1, b2;
        bool crosses;
        Vector2 point;
    };
    // The two cases that start on the edge differ in direction alone. The start lies at height 0,
    // on the line of b, and counts with the side above it: going to -1 changes sides and crosses,
    // going to 1 does not. In the last case the lines would meet at (1, 1), but a ends at (0.5,
    // 0.5).
    const Case cases[] = {
        {"an X", {0, 0}, {2, 2}, {0, 2}, {2, 0}, true, {1, 1}},
        {"parallel", {0, 0}, {2, 0}, {0, 1}, {2, 1}, false, {0, 0}},
        {"a shared end", {0, 0}, {1, 1}, {1, 1}, {2, 0}, false, {0, 0}},
        {"ends within the tolerance", {0, 0}, {1, 1}, {1.000001f, 1}, {2, 0}, false, {0, 0}},
        {"overlapping on one line with a shared end", {0, 0}, {2, 0}, {0, 0}, {1, 0}, false, {0, 0}},
        {"starting on the edge going down", {0.5f, 0}, {0.5f, -1}, {0, 0}, {1, 0}, true, {0.5f, 0}},
        {"starting on the edge going up", {0.5f, 0}, {0.5f, 1}, {0, 0}, {1, 0}, false, {0, 0}},
        {"short of the other", {0, 0}, {0.5f, 0.5f}, {0, 2}, {2, 0}, false, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts at a value that no case expects, so the rows without a crossing also prove that
        // the call resets the point to (0, 0) instead of leaving it as it was.
        Vector2 point{9, 9};
        EXPECT_EQ(Geometry::IntersectSegments(c.a1, c.a2, c.b1, c.b2, point), c.crosses);
        EXPECT_NEAR(point.x, c.point.x, 1e-5f);
        EXPECT_NEAR(point.y, c.point.y, 1e-5f);
    }
}

TEST(L069PolygonGeometry, APathReportsItsLowestCrossedEdgeAndTheClosingEdgeOnlyWhenClosed) {
    // A U open at the top: edges 0 (left), 1 (bottom), 2 (right); the closing edge runs across the top.
    const Path u{{0, 2}, {0, 0}, {2, 0}, {2, 2}};
    Vector2 point;
    std::vector<int> edge;
    // Right to left through both uprights: the left one (edge 0) is reported, not the nearer right one.
    EXPECT_TRUE(Geometry::IntersectSegmentWithPath({3, 1}, {-1, 1}, &u, point, &edge, false));
    // An edge is reported as the indices of its two vertices, start first; the closing edge
    // therefore reads 3, 0.
    EXPECT_EQ(edge, (std::vector<int>{0, 1}));
    EXPECT_NEAR(point.x, 0.0f, 1e-5f);
    // Emptied by hand, so that the entries of the previous call cannot be taken for a result of
    // the next one.
    edge.clear();
    EXPECT_FALSE(Geometry::IntersectSegmentWithPath({1, 1}, {1, 3}, &u, point, &edge, false));
    EXPECT_TRUE(edge.empty());
    EXPECT_TRUE(Geometry::IntersectSegmentWithPath({1, 1}, {1, 3}, &u, point, &edge, true));
    EXPECT_EQ(edge, (std::vector<int>{3, 0}));
    EXPECT_NEAR(point.y, 2.0f, 1e-5f);
    // The form that takes both ends in one array: a null path and a path of one point give no
    // crossing, even when closed.
    const Vector2 segment[2] = {{1, 1}, {1, 3}};
    EXPECT_TRUE(Geometry::IntersectSegmentWithPath(segment, &u, point, true));
    EXPECT_FALSE(Geometry::IntersectSegmentWithPath(segment, nullptr, point, true));
    const Path single{{0, 0}};
    EXPECT_FALSE(Geometry::IntersectSegmentWithPath(segment, &single, point, true));
}

TEST(L069PolygonGeometry, TheNearestPointTheRectangleTheClampAndTheBox) {
    EXPECT_EQ(Geometry::FindNearestPointIndex(Path{}, {0, 0, 0}), -1);
    // The last three points all lie 1 away in the plane, and the lowest index of them wins. The
    // height 7 is the same for every point and changes no order.
    EXPECT_EQ(Geometry::FindNearestPointIndex(Path{{3, 0}, {-1, 0}, {1, 0}, {0, 1}}, {0, 0, 7}), 1);

    // Width 2 and height 4 around (1, 1) span x from 0 to 2 and y from -1 to 3. The corners run
    // clockwise from the lower left, which is why the signed area is negative; the
    // counterclockwise triangle below gives a positive one.
    const Path rectangle = Geometry::CreateRectangle(2, 4, {1, 1});
    EXPECT_EQ(Describe(rectangle), Describe(Path{{0, -1}, {0, 3}, {2, 3}, {2, -1}}));
    EXPECT_FLOAT_EQ(Triangulator::SignedArea(rectangle), -8.0f);
    EXPECT_FLOAT_EQ(Triangulator::SignedArea(Path{{0, 0}, {1, 0}, {0, 1}}), 0.5f);
    EXPECT_FLOAT_EQ(Triangulator::SignedArea(Path{}), 0.0f);

    const engine::Vector3 clamped = Geometry::ClampToRectangle({5, -5, 3}, 2, 4, {1, 1});
    EXPECT_FLOAT_EQ(clamped.x, 2.0f);
    EXPECT_FLOAT_EQ(clamped.y, -1.0f);
    EXPECT_FLOAT_EQ(clamped.z, 3.0f);

    Rect a;
    a.ResetTo({0, 0});
    a.Encapsulate({1, 1});
    Rect b;
    b.ResetTo({1, 0});
    b.Encapsulate({2, 1});
    EXPECT_TRUE(a.Overlaps(b, 0)) << "boxes sharing an edge";
    Rect c;
    c.ResetTo({1.5f, 0});
    c.Encapsulate({2, 1});
    EXPECT_FALSE(a.Overlaps(c, 0));
    // The gap from 1 to 1.5 closes because both boxes grow: they meet at 1.25, and touching counts
    // as overlapping. Growing one box alone would leave 0.25 open.
    EXPECT_TRUE(a.Overlaps(c, 0.25f)) << "each box grown by the margin";
    c.Clear();
    EXPECT_EQ(c.minX + c.maxX + c.minY + c.maxY, 0.0f);
}

// With these numbers a start rectangle is 1 by 1, or 1 wide and 2 high when CreateStartRectangle
// is given true.
PlayerZone::Settings UnitSettings() { return PlayerZone::Settings{1.0f, 1.0f, 2.0f}; }

// The start is a 4 by 4 square (area 16) with two extra vertices on its top side, where the trail
// leaves and returns. The trail adds a 2 by 2 block: 16 + 4 = 20. Closing the trail along the
// short stretch of the top would give the block alone, area 4. Its ends are already vertices of
// the zone, so just its two interior points are new: 6 + 2 = 8.
TEST(L069PolygonZone, TheWorkedMergeGivesTheEightVertexZoneOfAreaTwentyEitherWay) {
    const Path start{{0, 0}, {0, 4}, {1, 4}, {3, 4}, {4, 4}, {4, 0}};
    const Path expected{{3, 4}, {4, 4}, {4, 0}, {0, 0}, {0, 4}, {1, 4}, {1, 6}, {3, 6}};
    const Path paths[] = {{{1, 4}, {1, 6}, {3, 6}, {3, 4}}, {{3, 4}, {3, 6}, {1, 6}, {1, 4}}};
    for (const Path& path : paths) {
        SCOPED_TRACE(Describe(path));
        // The zone is given the address of the settings, so they are a named local declared before
        // it and outlive it.
        const PlayerZone::Settings settings = UnitSettings();
        PlayerZone zone(&settings);
        zone.SetVertices(start);
        PlayerZoneService service(&zone);
        service.MergePath(path);
        EXPECT_EQ(zone.Vertices().size(), 8u);
        EXPECT_FLOAT_EQ(zone.Area(), 20.0f);
        EXPECT_FLOAT_EQ(zone.CalculateArea(), 20.0f);
        EXPECT_FLOAT_EQ(zone.Bounds().maxY, 6.0f);
        EXPECT_FLOAT_EQ(zone.Bounds().minX, 0.0f);
        // The exact vertex order is checked for the first trail, which runs the same way round as
        // the zone; the reversed one is held to count, area and box.
        if (&path == &paths[0]) {
            EXPECT_EQ(Describe(zone.Vertices()), Describe(expected));
        }
    }
}

// At height 4 floats are too coarse for this limit: 4.2f - 4 is about 0.1999998 and would fall
// below 0.2f. Measured from 0 the step keeps its exact value.
TEST(L069PolygonZone, TheMergeThinsAtOneFifthAndLeavesTheZoneForAShortTrail) {
    // The worked zone moved down by 4, so that the trail's first step is exactly 0.19 or 0.2.
    const Path start{{0, -4}, {0, 0}, {1, 0}, {3, 0}, {4, 0}, {4, -4}};
    struct Case {
        const char* name;
        Path path;
        std::size_t vertices;
    };
    // The limit itself is kept: at 0.19 the point is dropped and 6 + 2 vertices remain, at 0.2 it
    // stays and makes 9. A trail of two ends has no interior point, so the 6 vertices stand.
    const Case cases[] = {
        {"an interior point 0.19 from the crossing vertex", {{1, 0}, {1, 0.19f}, {1, 2}, {3, 2}, {3, 0}}, 8},
        {"an interior point 0.2 from the crossing vertex", {{1, 0}, {1, 0.2f}, {1, 2}, {3, 2}, {3, 0}}, 9},
        {"a trail that left and came straight back", {{1, 0}, {3, 0}}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PlayerZone::Settings settings = UnitSettings();
        PlayerZone zone(&settings);
        zone.SetVertices(start);
        PlayerZoneService(&zone).MergePath(c.path);
        EXPECT_EQ(zone.Vertices().size(), c.vertices) << Describe(zone.Vertices());
    }
}

TEST(L069PolygonZone, BothTrailEndsOnOneVertexKeepTheWholeZoneClosedByTheTrail) {
    const PlayerZone::Settings settings = UnitSettings();
    PlayerZone zone(&settings);
    zone.SetVertices({{0, 0}, {0, 4}, {4, 4}, {4, 0}});
    // A loop out of the top-right corner and back to it.
    PlayerZoneService(&zone).MergePath({{4, 4}, {5, 4}, {5, 5}, {4, 5}, {4, 4}});
    // Four corners and three loop points make seven distinct points; the eighth entry is the
    // shared corner, passed once on leaving and once on returning.
    EXPECT_EQ(zone.Vertices().size(), 8u) << Describe(zone.Vertices());
    // The square's 16 plus the loop's 1. The loop is given counterclockwise and the zone
    // clockwise, so joined as given their signed areas would partly cancel to 15.
    EXPECT_FLOAT_EQ(zone.Area(), 17.0f);
}

TEST(L069PolygonZone, TheStartRectangleAndClearKeepingTheStoredArea) {
    const PlayerZone::Settings settings = UnitSettings();
    PlayerZone zone(&settings);
    zone.CreateStartRectangle({2, 3}, true);
    EXPECT_EQ(Describe(zone.Vertices()), Describe(Path{{1.5f, 2}, {1.5f, 4}, {2.5f, 4}, {2.5f, 2}}));
    EXPECT_FLOAT_EQ(zone.Area(), 2.0f);
    // A second start rectangle replaces the first, so the area is 1 and not 3.
    zone.CreateStartRectangle({0, 0}, false);
    EXPECT_FLOAT_EQ(zone.Area(), 1.0f);
    // Area() reads a stored value and CalculateArea() works from the vertices. ClearVertices
    // leaves the stored one alone, whereas SetVertices with an empty list sets it to 0.
    zone.ClearVertices();
    EXPECT_FLOAT_EQ(zone.CalculateArea(), 0.0f);
    EXPECT_FLOAT_EQ(zone.Area(), 1.0f);
    zone.SetVertices({});
    EXPECT_FLOAT_EQ(zone.Area(), 0.0f);
    // The box is still that of the 1 by 1 rectangle around the origin, so it cannot tell whether a
    // zone is empty.
    EXPECT_FLOAT_EQ(zone.Bounds().maxX, 0.5f) << "an empty list keeps the old box";
}


// The engine's even-odd difference, as the capture cuts another zone with it: a band across a
// zone leaves two pieces, and a point of the remaining ground (even one just off the cut) lies in
// its own piece alone by the exclusive test, so the piece holding an owner's home is found.
TEST(L069PolygonZone, AZoneCutInTwoByACaptureLeavesTwoPiecesEachHoldingItsOwnGround) {
    const Path other = Geometry::CreateRectangle(4, 2, {0, 0});  // clockwise, as the zones start
    const Path capture{{-0.5f, -3}, {-0.5f, 3}, {0.5f, 3}, {0.5f, -3}};
    const engine::geometry::Paths2D pieces = engine::geometry::Difference({other}, {capture});
    ASSERT_EQ(pieces.size(), 2u);
    struct Case {
        Vector2 home;
        int holders;
    };
    // The band covers x from -0.5 to 0.5. The third home lies 0.001 outside it and still has a
    // piece; the last lies in the captured band and has none.
    const Case cases[] = {{{-1.5f, 0}, 1}, {{1.5f, 0.9f}, 1}, {{-0.501f, 0}, 1}, {{0, 0}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.home.x) + ", " + std::to_string(c.home.y));
        int holders = 0;
        // Goes through all the pieces without stopping at the first hit, so a home claimed by both
        // would show as 2.
        for (const auto& piece : pieces) {
            if (Geometry::IsPointInPolygon(piece, c.home, false)) ++holders;
        }
        EXPECT_EQ(holders, c.holders);
    }
    // The 4 by 2 zone loses a band of 1 by 2: 8 - 2 = 6, or 3 for each piece. Absolute values keep
    // the sum independent of the winding of the pieces.
    float area = 0.0f;
    for (const auto& piece : pieces) area += std::abs(Triangulator::SignedArea(piece));
    EXPECT_NEAR(area, 6.0f, 1e-3f);
}

}  // namespace
