/*
 * Checks colours, rectangles and bounding boxes with small inputs whose results can be worked out
 * by hand. The colour tests cover float and byte channels, the conversions between them, and
 * luminance with contrast. The shape tests pin which edges count as inside, since rectangles and
 * boxes treat touching differently. Some tests change one object step by step, so the later checks
 * there depend on the earlier calls.
 */
#include <gtest/gtest.h>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/ColorUtility.h"
#include "engine/math/Rect.h"

using namespace engine;

namespace {

TEST(Color, ConstantsLerpAndOperators) {
    EXPECT_EQ(Color::white(), Color(1, 1, 1, 1));
    EXPECT_EQ(Color::clear(), Color(0, 0, 0, 0));
    EXPECT_EQ(Color::black().a, 1.0f);
    EXPECT_EQ(Color::yellow(), Color(1, 0.92156863f, 0.015686275f, 1));
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 4.0f), Color::white());
    EXPECT_EQ(Color::LerpUnclamped(Color::clear(), Color(0.5f, 0, 0, 0), 2.0f), Color(1, 0, 0, 0));
    // Adding does not clamp: the two alphas of 1 sum to 2. Clamping happens on conversion to
    // bytes.
    EXPECT_EQ(Color::red() + Color::blue(), Color(1, 0, 1, 2));
    EXPECT_EQ(Color::white() * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Color(1, 0.5f, 0.2f, 1) * Color(0.5f, 0.5f, 0.5f, 0.5f), Color(0.5f, 0.25f, 0.1f, 0.5f));
    EXPECT_EQ(Color(0.2f, 0.8f, 0.4f).maxColorComponent(), 0.8f);
}

TEST(Color, BytesConvertBothWays) {
    // Channels are clamped, scaled by 255 and rounded half to even.
    Color32 c = Color(1.0f, 0.5f, -1.0f, 2.0f);
    EXPECT_EQ(c, Color32(255, 128, 0, 255));  // 127.5 rounds to 128 (even)
    Color back = Color32(255, 0, 51, 102);
    EXPECT_EQ(back, Color(1, 0, 0.2f, 0.4f));
    // A byte turned into a float and back must be the same byte, although v / 255 is rarely exact;
    // rounding on the way back absorbs the error.
    for (int v : {0, 1, 17, 127, 128, 254, 255}) {
        Color32 b(static_cast<uint8_t>(v), 0, 0, 0);
        EXPECT_EQ(Color32(Color(b)).r, v) << v;
    }
    // The half-way value is 127.5 and the byte Lerp cuts it to 127, unlike the conversion from
    // Color above, which rounds it to 128.
    EXPECT_EQ(Color32::Lerp(Color32(0, 0, 0, 0), Color32(255, 255, 255, 255), 0.5f).r, 127);
    // 200 * 2 = 400 must stop at 255; wrapping around in a byte would give 144.
    EXPECT_EQ(Color32::LerpUnclamped(Color32(0, 0, 0, 0), Color32(200, 0, 0, 0), 2.0f).r, 255);
}

// The contrast of text on its background: black on white is 21, a colour on itself 1, in either
// order; mid grey (sRGB 0.5) sits at about a fifth of white's luminance, not half.
TEST(Color, LuminanceAndContrast) {
    EXPECT_FLOAT_EQ(ColorUtility::RelativeLuminance(Color::black()), 0.0f);
    EXPECT_NEAR(ColorUtility::RelativeLuminance(Color::white()), 1.0f, 1e-5f);
    EXPECT_NEAR(ColorUtility::RelativeLuminance(Color::gray()), 0.214f, 0.001f);
    EXPECT_NEAR(ColorUtility::RelativeLuminance(Color(0, 1, 0, 0)), 0.7152f, 1e-4f) << "alpha plays no part";
    // The ratio is (lighter + 0.05) / (darker + 0.05), so 1.05 / 0.05 = 21. Grey against white
    // gives 1.05 / 0.264, about 3.98.
    EXPECT_NEAR(ColorUtility::ContrastRatio(Color::black(), Color::white()), 21.0f, 1e-3f);
    EXPECT_NEAR(ColorUtility::ContrastRatio(Color::white(), Color::black()), 21.0f, 1e-3f);
    EXPECT_FLOAT_EQ(ColorUtility::ContrastRatio(Color::red(), Color::red()), 1.0f);
    EXPECT_NEAR(ColorUtility::ContrastRatio(Color::gray(), Color::white()), 3.98f, 0.01f);
}

TEST(Rect, EdgesAndContains) {
    Rect r(1, 2, 4, 6);
    EXPECT_EQ(r.xMax(), 5.0f);
    EXPECT_EQ(r.yMax(), 8.0f);
    EXPECT_EQ(r.center(), Vector2(3, 5));
    EXPECT_EQ(r.min(), Vector2(1, 2));
    EXPECT_EQ(r.max(), Vector2(5, 8));
    EXPECT_TRUE(r.Contains(Vector2(1, 2)));     // minimum edges are inside
    EXPECT_FALSE(r.Contains(Vector2(5, 3)));    // maximum edges are not
    EXPECT_FALSE(r.Contains(Vector2(3, 8)));
    EXPECT_TRUE(r.Contains(Vector3(4.99f, 7.99f, 100)));
    // Negative sizes describe the same area from its far corner, x from 5 back to 1 and y from 8
    // back to 2. Contains accepts points in it when the second argument is true.
    Rect inverted(5, 8, -4, -6);
    EXPECT_FALSE(inverted.Contains(Vector2(3, 5)));
    EXPECT_TRUE(inverted.Contains(Vector2(3, 5), true));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 5, 8), r);
    Rect moved = r;
    moved.SetXMin(0);
    // Moving the minimum edge keeps the maximum at 5, so the width grows from 4 to 5.
    EXPECT_EQ(moved, Rect(0, 2, 5, 6));
    moved.SetCenter({0, 0});
    EXPECT_EQ(moved.center(), Vector2(0, 0));
    EXPECT_EQ(Rect::NormalizedToPoint(r, {0.5f, 0.5f}), r.center());
    EXPECT_EQ(Rect::PointToNormalized(r, {5, 2}), Vector2(1, 0));
}

TEST(Rect, OverlapsNeedsSharedArea) {
    Rect a(0, 0, 2, 2);
    EXPECT_TRUE(a.Overlaps(Rect(1, 1, 2, 2)));
    EXPECT_FALSE(a.Overlaps(Rect(2, 0, 2, 2)));  // touching edges only
    EXPECT_FALSE(a.Overlaps(Rect(3, 3, 1, 1)));
    EXPECT_TRUE(a.Overlaps(Rect(0.5f, 0.5f, 0.5f, 0.5f)));
    EXPECT_TRUE(a.Overlaps(Rect(3, 3, -2, -2), true));
}

TEST(Bounds, MinMaxEncapsulateContainsIntersects) {
    // The second argument is the full size; the box stores half of it as extents.
    Bounds b({0, 0, 0}, {2, 4, 6});
    EXPECT_EQ(b.extents, Vector3(1, 2, 3));
    EXPECT_EQ(b.min(), Vector3(-1, -2, -3));
    EXPECT_EQ(b.max(), Vector3(1, 2, 3));
    EXPECT_EQ(b.size(), Vector3(2, 4, 6));
    EXPECT_TRUE(b.Contains({1, 2, 3}));  // faces count
    EXPECT_FALSE(b.Contains({1.01f, 0, 0}));
    // The box grows just enough to take the point in: x now runs from -1 to 5, which moves the
    // centre to 2.
    b.Encapsulate(Vector3(5, 0, 0));
    EXPECT_EQ(b.min(), Vector3(-1, -2, -3));
    EXPECT_EQ(b.max(), Vector3(5, 2, 3));
    EXPECT_EQ(b.center, Vector3(2, 0, 0));
    Bounds other({10, 0, 0}, {2, 2, 2});
    EXPECT_FALSE(b.Intersects(other));
    b.Encapsulate(other);
    EXPECT_EQ(b.max(), Vector3(11, 2, 3));
    EXPECT_TRUE(b.Intersects(other));
    EXPECT_TRUE(Bounds({0, 0, 0}, {2, 2, 2}).Intersects(Bounds({2, 0, 0}, {2, 2, 2})));  // touching faces
    Bounds e({0, 0, 0}, {2, 2, 2});
    // The amount is added to the whole size, so each face moves out by 1 and the box spans -2 to
    // 2.
    e.Expand(2.0f);
    EXPECT_EQ(e.size(), Vector3(4, 4, 4));
    EXPECT_EQ(e.ClosestPoint({10, 0, -10}), Vector3(2, 0, -2));
    // The nearest face is at x = 2, so the distance is 3 and its square 9.
    EXPECT_FLOAT_EQ(e.SqrDistance({5, 0, 0}), 9.0f);
    e.SetMinMax({0, 0, 0}, {4, 2, 2});
    EXPECT_EQ(e.center, Vector3(2, 1, 1));
}

}  // namespace
