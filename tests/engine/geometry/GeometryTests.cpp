// Polygon clipping, outline tracing from alpha, the physics-shape file and sprites' shapes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/geometry/OutlineTracing.h"
#include "engine/geometry/PolygonClipping.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/HeadlessEngine.h"

using namespace engine;
using namespace engine::geometry;

namespace {

// Corners run so that the shoelace area comes out positive: Square(0, 0, 4) has SignedArea +16.
// The tests below use that sign to tell an outer path from a hole.
Path2D Square(float x, float y, float size) { return {{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}}; }

TEST(PolygonClipping, DifferenceUnionAndIntersectionAreas) {
    // a covers 0..4 and b covers 2..6 on both axes, so they overlap in a 2 x 2 square of area 4.
    // That gives 16 - 4 = 12 for the difference, 16 + 16 - 4 = 28 for the union and 4 for the
    // intersection.
    Paths2D a{Square(0, 0, 4)}, b{Square(2, 2, 4)};
    struct Case {
        ClipOperation op;
        double area;
    };
    for (const Case& c : {Case{ClipOperation::Difference, 12.0}, Case{ClipOperation::Union, 28.0},
                          Case{ClipOperation::Intersection, 4.0}}) {
        EXPECT_NEAR(Area(Clip(a, b, c.op)), c.area, 1e-6) << static_cast<int>(c.op);
    }
    // A hole punched in the middle: an outer path and a clockwise hole.
    Paths2D punched = Difference(a, {Square(1, 1, 2)});
    // Asserted rather than expected: with another number of paths, the hole count below would mean
    // nothing.
    ASSERT_EQ(punched.size(), 2u);
    EXPECT_NEAR(Area(punched), 12.0, 1e-6);
    int holes = 0;
    // Holes carry a negative area, so summing the signed areas subtracts them: 16 - 4 = 12.
    for (auto& p : punched) holes += SignedArea(p) < 0 ? 1 : 0;
    EXPECT_EQ(holes, 1);
    // Even-odd: a path inside another in the subject is a hole already.
    EXPECT_NEAR(Area(Union({Square(0, 0, 4), Square(1, 1, 2)}, {})), 12.0, 1e-6);
    // Disjoint, empty and degenerate input.
    EXPECT_TRUE(Intersection(a, {Square(10, 10, 1)}).empty());
    EXPECT_NEAR(Area(Difference(a, {})), 16.0, 1e-6);
    EXPECT_TRUE(Difference({{{0, 0}, {1, 1}}}, a).empty()) << "two points are no polygon";
    // The integer grid: results are exact to 1/10000 of a unit.
    Paths2D fine = Intersection({Square(0, 0, 1)}, {Square(0.12345f, 0, 1)});
    // 0.12345 does not fall on the grid and may land on 0.1234 or 0.1235. The tolerance of one
    // grid step accepts either.
    EXPECT_NEAR(Area(fine), 1.0 - 0.1235, 1e-4);
}

// Draws a hard-edged disc, row by row (index y * size + x). A radius of 0 around (0, 0) gives a
// clear image, because the nearest pixel centre is (0.5, 0.5), and a radius larger than the image
// fills it.
AlphaImage Disc(int size, float cx, float cy, float r) {
    AlphaImage img;
    img.width = img.height = size;
    img.alpha.resize(static_cast<size_t>(size * size));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distances are measured from pixel centres, hence the 0.5. Without it the disc would
            // sit half a pixel off the circle that the tests compare with.
            float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            img.alpha[static_cast<size_t>(y * size + x)] = dx * dx + dy * dy <= r * r ? 255 : 0;
        }
    return img;
}

TEST(OutlineTracing, TracedOutlineLiesWithinOnePixelOfTheEdge) {
    // The disc spans x 12..52 and y 10..50, which keeps it clear of both the square at x 56..61, y
    // 2..7 and the speck at (2, 60). Were they to touch, they would merge into one outline.
    const float cx = 32, cy = 30, r = 20;
    AlphaImage img = Disc(64, cx, cy, r);
    // A square island and a one-pixel speck too.
    for (int y = 2; y < 8; ++y)
        for (int x = 56; x < 62; ++x) img.alpha[static_cast<size_t>(y * 64 + x)] = 200;
    // One pixel can enclose at most an area of 1, which is below the minArea of 2 set next.
    img.alpha[static_cast<size_t>(60 * 64 + 2)] = 255;
    TraceSettings settings;
    settings.minArea = 2.0f;
    Paths2D outlines = TraceOutlines(img, settings);
    ASSERT_EQ(outlines.size(), 2u) << "the disc and the square; the speck is dropped";
    // The checks below depend on the order of the result: the disc at index 0, the square at index
    // 1.
    const Path2D& disc = outlines[0];
    EXPECT_GT(SignedArea(disc), 0.0) << "counter-clockwise";
    EXPECT_LT(disc.size(), 60u) << "simplified";
    // The lower bound guards against the opposite mistake, an outline simplified until it no
    // longer looks round.
    EXPECT_GT(disc.size(), 12u);
    // Every point, and the middle of every side, within a pixel of the circle.
    for (size_t i = 0; i < disc.size(); ++i) {
        // The modulo closes the path, joining the last point to the first. Middles are checked
        // because points can lie on the circle while a long side cuts inside it: an octagon of
        // radius 20 would be about 1.5 pixels off at the middle of its sides.
        Vector2 p = disc[i], m = (disc[i] + disc[(i + 1) % disc.size()]) * 0.5f;
        EXPECT_NEAR(std::hypot(p.x - cx, p.y - cy), r, 1.0f);
        EXPECT_NEAR(std::hypot(m.x - cx, m.y - cy), r, 1.0f);
    }
    EXPECT_NEAR(SignedArea(disc), Mathf::PI * r * r, 0.03 * Mathf::PI * r * r);
    // The 6 x 6 square: its pixel edges, each corner cut by half a pixel (kept: the cut lies further
    // than the tolerance from the chord without it).
    EXPECT_NEAR(SignedArea(outlines[1]), 35.5, 1e-4);
    EXPECT_EQ(outlines[1].size(), 8u);
    for (const Vector2& p : outlines[1]) {
        EXPECT_GE(p.x, 55.5f);
        EXPECT_LE(p.x, 62.5f);
    }
    // The threshold: alpha 200 is clear above 200.
    settings.alphaThreshold = 200;
    // The comparison is strict: the square's 200 is not above 200 and vanishes, while the disc's
    // 255 stays.
    EXPECT_EQ(TraceOutlines(img, settings).size(), 1u);
    // An empty and a full image.
    AlphaImage empty = Disc(8, 0, 0, 0);
    EXPECT_TRUE(TraceOutlines(empty).empty());
    // The farthest pixel centre is about 4.95 from (4, 4), so a radius of 100 makes all 64 pixels
    // opaque. The outline must then close along the image's border, where there are no clear
    // pixels outside.
    AlphaImage full = Disc(8, 4, 4, 100);
    TraceSettings exact;
    exact.tolerance = 0.0f;
    Paths2D whole = TraceOutlines(full, exact);
    ASSERT_EQ(whole.size(), 1u);
    // Even with a tolerance of 0, points along a straight edge are merged; what remains is two per
    // corner.
    EXPECT_EQ(whole[0].size(), 8u);
    EXPECT_NEAR(SignedArea(whole[0]), 63.5, 1e-6) << "the image's border, each corner cut by half a pixel";
}

TEST(OutlineTracing, HolesAreNotKeptAndDiagonalCornersJoin) {
    // The disc's area is about 707 and the hole cut into it about 113. An outline that had lost
    // the hole's area would enclose about 594, so the limit of 600 below tells the two cases
    // apart.
    AlphaImage ring = Disc(40, 20, 20, 15);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (std::hypot(x + 0.5f - 20, y + 0.5f - 20) < 6) ring.alpha[static_cast<size_t>(y * 40 + x)] = 0;
    Paths2D outlines = TraceOutlines(ring);
    ASSERT_EQ(outlines.size(), 1u);
    EXPECT_GT(SignedArea(outlines[0]), 600.0);
    AlphaImage diagonal;
    diagonal.width = diagonal.height = 2;
    // Row by row, pixels (0, 0) and (1, 1) are opaque and share nothing but a corner. minArea is
    // set to 0 so that a region this small is not dropped before it can be counted.
    diagonal.alpha = {255, 0, 0, 255};
    TraceSettings s;
    s.minArea = 0.0f;
    EXPECT_EQ(TraceOutlines(diagonal, s).size(), 1u) << "two pixels touching at a corner are one region";
}

TEST(PhysicsShapeFile, RoundTripAndErrorsNameTheFile) {
    PhysicsShapeFile file;
    file.width = 16;
    file.height = 8;
    // Two shapes with different point counts, one with a fractional coordinate, so the round trip
    // covers more than whole numbers.
    file.shapes = {Square(1, 1, 3), {{5, 5}, {7, 5}, {6, 7.5f}}};
    PhysicsShapeFile back;
    std::string error;
    ASSERT_TRUE(ReadPhysicsShapes(WritePhysicsShapes(file), "a.physics.json", back, error)) << error;
    EXPECT_EQ(back.width, 16);
    EXPECT_EQ(back.shapes, file.shapes);
    EXPECT_EQ(PhysicsShapePathFor("Sprites/Toys/Bear.png"), "Sprites/Toys/Bear.physics.json");
    // The dot belongs to the directory, not to an extension, so nothing is cut off and the suffix
    // is appended.
    EXPECT_EQ(PhysicsShapePathFor("dir.v2/Bear"), "dir.v2/Bear.physics.json");
    struct Bad {
        const char* text;
        const char* says;
    };
    // The rows go from the outermost mistake to the innermost: no object, no height, no shapes, a
    // shape of two points, a point of one number.
    for (const Bad& b : {Bad{"[1]", "not a JSON object"}, Bad{"{\"width\": 1}", "\"width\" and \"height\""},
                         Bad{"{\"width\": 1, \"height\": 1}", "\"shapes\""},
                         Bad{"{\"width\": 1, \"height\": 1, \"shapes\": [[[0,0],[1,0]]]}", "shape 0"},
                         Bad{"{\"width\": 1, \"height\": 1, \"shapes\": [[[0,0],[1,0],[1]]]}", "not [x, y]"}}) {
        // back still holds the good file from above. Two of these texts carry a valid width of 1,
        // so a reader that stored values before finishing its checks would turn the 16 into a 1.
        ASSERT_FALSE(ReadPhysicsShapes(b.text, "Bear.physics.json", back, error)) << b.text;
        EXPECT_NE(error.find("Bear.physics.json"), std::string::npos) << error;
        EXPECT_NE(error.find(b.says), std::string::npos) << error;
    }
    EXPECT_EQ(back.width, 16) << "unchanged by a failed read";
}

TEST(SpritePhysicsShapes, CutToTheRectAndTakenByAPolygonCollider) {
    HeadlessEngine engine;
    auto texture = std::make_shared<Texture2D>(64, 32);
    texture->name = "Sheet";
    // The sheet's right half is the sprite: 32 x 32 pixels, pivot in the middle, 32 pixels a unit.
    auto sprite = Sprite::Create(texture, Rect(32, 0, 32, 32), {0.5f, 0.5f}, 32.0f);
    ASSERT_TRUE(sprite);
    PhysicsShapeFile file;
    file.width = 64;
    file.height = 32;
    // The sprite's rect is x 32..64, y 0..32. The first square lies outside and disappears, the
    // second keeps its 16 x 16, and the third spans x 60..68 and is cut at 64 to 4 x 8.
    file.shapes = {Square(2, 2, 10), Square(40, 8, 16), Square(60, 0, 8)};  // left half, inside, across the edge
    ASSERT_TRUE(sprite->LoadPhysicsShapes(WritePhysicsShapes(file), "Sheet.physics.json"));
    ASSERT_EQ(sprite->GetPhysicsShapeCount(), 2);
    std::vector<Vector2> shape;
    EXPECT_EQ(sprite->GetPhysicsShape(0, shape), 4);
    // An index past the end is answered with 0 points rather than an error.
    EXPECT_EQ(sprite->GetPhysicsShape(5, shape), 0);
    double area = 0;
    for (auto& s : sprite->physicsShapes()) area += SignedArea(s);
    // Pixels become units by dividing by 32 on each axis, so the area is (256 + 32) / 1024 =
    // 0.28125.
    EXPECT_NEAR(area, (16.0 * 16.0 + 4.0 * 8.0) / (32.0 * 32.0), 1e-4) << "in units, cut to the rect";
    for (const Vector2& p : sprite->physicsShapes()[0]) {
        EXPECT_GE(p.x, -0.5f);
        EXPECT_LE(p.x, 0.5f);
    }
    EXPECT_FALSE(sprite->LoadPhysicsShapes("{}", "Broken.physics.json"));
    EXPECT_EQ(sprite->GetPhysicsShapeCount(), 2) << "kept";

    // The file beside the image.
    auto dir = std::filesystem::temp_directory_path() / ("shapes-" + std::to_string(::getpid()));
    // The process id in the name keeps test processes that run at the same time out of each
    // other's files.
    std::filesystem::create_directories(dir);
    // The path of the image serves to find the JSON file next to it; Sheet.png itself is never
    // created here.
    EXPECT_FALSE(sprite->LoadPhysicsShapesBeside((dir / "Sheet.png").string())) << "no file: nothing read";
    EXPECT_EQ(sprite->GetPhysicsShapeCount(), 2);
    // One shape instead of three, so that a count of 1 proves the file was read and the old shapes
    // were replaced.
    file.shapes = {Square(40, 8, 16)};
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // next line reads it.
    std::ofstream(dir / "Sheet.physics.json") << WritePhysicsShapes(file);
    EXPECT_TRUE(sprite->LoadPhysicsShapesBeside((dir / "Sheet.png").string()));
    EXPECT_EQ(sprite->GetPhysicsShapeCount(), 1);
    std::ofstream(dir / "Sheet.physics.json") << "{\"width\": 1}";
    EXPECT_FALSE(sprite->LoadPhysicsShapesBeside((dir / "Sheet.png").string()));
    EXPECT_EQ(sprite->GetPhysicsShapeCount(), 1);
    std::filesystem::remove_all(dir);
    // Brings back the three squares, two of which survive the cut, for the collider checks below.
    sprite->LoadPhysicsShapes(WritePhysicsShapes({64, 32, {Square(2, 2, 10), Square(40, 8, 16), Square(60, 0, 8)}}), "again");

    GameObject& go = GameObject::Create("Toy");
    // The sprite is set before the collider is added, because the collider is expected to have its
    // paths as soon as AddComponent returns.
    go.AddComponent<SpriteRenderer>().SetSprite(sprite);
    auto& poly = go.AddComponent<PolygonCollider2D>();
    EXPECT_EQ(poly.pathCount(), 2) << "one path per physics shape";
    // The pivot is pixel (48, 16): the (40..56, 8..24) square is local (-0.25..0.25, -0.25..0.25),
    // the cut one (60..64, 0..8) local (0.375..0.5, -0.5..-0.25).
    EXPECT_TRUE(poly.OverlapPoint({0.0f, 0.0f}));
    // In pixels this is (62.4, 3.2), inside the cut square. The next point, (62.4, 16), is above
    // it, and the one after, (35.2, 16), lies left of the large square.
    EXPECT_TRUE(poly.OverlapPoint({0.45f, -0.4f}));
    EXPECT_FALSE(poly.OverlapPoint({0.45f, 0.0f}));
    EXPECT_FALSE(poly.OverlapPoint({-0.4f, 0.0f}));
    // Without paths the collider contains no point, so the hit after CreateFromSprite must come
    // from the rebuilt paths.
    poly.SetPathCount(0);
    EXPECT_FALSE(poly.OverlapPoint({0.0f, 0.0f}));
    poly.CreateFromSprite(*sprite);
    EXPECT_TRUE(poly.OverlapPoint({0.0f, 0.0f}));
}

}  // namespace
