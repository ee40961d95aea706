/*
 * Checks a component that writes a curve between two transforms into a LineRenderer, either a
 * quadratic Bézier or a hanging catenary. A small helper builds the objects and assigns the
 * fields, then a test calls SetLine, or steps the engine once, and reads the vertices back. The
 * expected values come from geometry: the Bézier formula, the drop below the ends and the summed
 * length of the drawn segments. The failing catenaries are checked through the log and through a
 * vertex count that must not change. A headless engine has to exist before the helper is built,
 * because the helper creates scene objects.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Codes/Levels/Common/Cable/CableLineRenderer.h"
#include "engine/core/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"

using Codes::Levels::Common::Cable::CableLineRenderer;
using engine::Vector3;

namespace {

// The line and the cable component share one object, while the three points are objects of their
// own, so a test can move a point without moving the line.
struct Cable {
    engine::LineRenderer* line = nullptr;
    CableLineRenderer* cable = nullptr;
    engine::Transform* start = nullptr;
    engine::Transform* end = nullptr;
    engine::Transform* control = nullptr;

    // The fields are filled in after AddComponent, so they hold only because nothing is drawn
    // before the first frame or an explicit SetLine. The length matters to the catenary tests; the
    // quadratic ones leave it at 0.
    Cable(Vector3 a, Vector3 b, CableLineRenderer::CurveType type, float length = 0) {
        auto& go = engine::GameObject::Create("Cable");
        line = &go.AddComponent<engine::LineRenderer>();
        start = &engine::GameObject::Create("Start").transform();
        end = &engine::GameObject::Create("End").transform();
        control = &engine::GameObject::Create("Control").transform();
        start->SetPosition(a);
        end->SetPosition(b);
        cable = &go.AddComponent<CableLineRenderer>();
        cable->lineRenderer = line;
        cable->startPointTransform = start;
        cable->endPointTransform = end;
        cable->controlPointTransform = control;
        cable->type = type;
        cable->length = length;
    }
};

}  // namespace

// The quadratic curve: 200 vertices from the start point to the Bézier point at t = 0.995.
TEST(CableLineRenderer, QuadraticStopsShortOfTheEnd) {
    engine::HeadlessEngine e;
    Cable c({0, 0, 0}, {10, 0, 2}, CableLineRenderer::CurveType::Quadratic);
    c.control->SetPosition({5, -4, 1});
    c.cable->SetLine();
    ASSERT_EQ(c.line->positionCount(), 200);
    EXPECT_EQ(c.line->GetPosition(0), Vector3(0, 0, 0));
    // Vertex 199 of 200 sits at t = 199 / 200, so x = 5 * 0.00995 + 10 * 0.990025 = 9.95, just
    // short of the end at 10.
    const float t = 0.995f, u = 1 - t;
    const Vector3 want = Vector3(0, 0, 0) * (u * u) + Vector3(5, -4, 1) * (2 * t * u) + Vector3(10, 0, 2) * (t * t);
    EXPECT_NEAR(c.line->GetPosition(199).x, want.x, 1e-4f);
    EXPECT_NEAR(c.line->GetPosition(199).y, want.y, 1e-4f);
    EXPECT_NEAR(c.line->GetPosition(199).z, want.z, 1e-4f);
    EXPECT_LT(c.line->GetPosition(199).x, 10.0f);
}

// The catenary: both ends are met, it sags below them, lies at z = 0, and swapped ends give the
// same vertices.
TEST(CableLineRenderer, CatenaryHangsBetweenItsEnds) {
    engine::HeadlessEngine e;
    // The ends are about 4.12 apart, so a length of 6 leaves enough slack for a clear sag. Both
    // points lie at z = 5, which makes the vertices at z = 0 a real check.
    Cable c({0, 1, 5}, {4, 2, 5}, CableLineRenderer::CurveType::Catenary, 6);
    c.cable->SetLine();
    ASSERT_EQ(c.line->positionCount(), 200);
    EXPECT_FLOAT_EQ(c.line->GetPosition(0).x, 0);
    EXPECT_FLOAT_EQ(c.line->GetPosition(199).x, 4);
    EXPECT_NEAR(c.line->GetPosition(0).y, 1, 0.05f);
    EXPECT_NEAR(c.line->GetPosition(199).y, 2, 0.05f);
    // The start value of 10 lies above both ends, so the first vertex replaces it.
    float lowest = 10, length = 0;
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(c.line->GetPosition(i).z, 0.0f);
        lowest = std::fmin(lowest, c.line->GetPosition(i).y);
        // Vertex 0 has no predecessor, so 199 segments are summed. Straight segments cut the
        // curve's corners slightly, which the tolerance of 0.1 allows for.
        if (i) length += Vector3::Distance(c.line->GetPosition(i), c.line->GetPosition(i - 1));
    }
    EXPECT_LT(lowest, 0.0f);
    EXPECT_NEAR(length, 6, 0.1f) << "the drawn curve is about as long as the cable";

    Cable swapped({4, 2, 5}, {0, 1, 5}, CableLineRenderer::CurveType::Catenary, 6);
    swapped.cable->SetLine();
    ASSERT_EQ(swapped.line->positionCount(), 200);
    // The order is compared too: vertex 0 is at x = 0 in both lines, although the second cable
    // starts at x = 4.
    for (int i = 0; i < 200; ++i) EXPECT_EQ(swapped.line->GetPosition(i), c.line->GetPosition(i)) << i;
}

// Each failure logs its message and leaves the line as it was; a zero-width catenary drops
// straight between its ends.
TEST(CableLineRenderer, CatenaryFailuresAndStraightDrop) {
    engine::HeadlessEngine e;
    struct Case {
        const char* what;
        Vector3 a, b;
        float length;
        int limit;
        const char* message;
    };
    // The first two rows use 3-4-5 triangles, so the message names a distance of 5. In the second
    // row part of that distance lies along z, which counts for the length check although the curve
    // is drawn flat. A length equal to the distance ends with the integration message instead.
    const Case cases[] = {
        {"length left at 0", {0, 0, 0}, {3, 4, 0}, 0, 50, "Cable length must be greater than the distance between the points: 5"},
        {"length shorter than the 3D distance", {0, 0, 0}, {3, 0, 4}, 4, 50, "Cable length must be greater than the distance between the points: 5"},
        {"taut: length equal to the distance", {0, 0, 0}, {4, 0, 0}, 4, 50, "Iteration limit reached in numerical integration. Aborting..."},
        {"too few halvings", {0, 0, 0}, {4, 0, 0}, 6, 5, "Iteration limit reached in binary search. Aborting..."},
    };
    for (const Case& k : cases) {
        Cable c(k.a, k.b, CableLineRenderer::CurveType::Catenary, k.length);
        c.cable->iterationLimit = k.limit;
        // The limit of 5 marks the binary search case. The finer precision asks for more halvings
        // than five steps can give.
        if (k.limit == 5) c.cable->scalePrecision = 0.001f;
        // Three differs from the default count of 200, so a failed SetLine that still resized the
        // line would show.
        c.line->SetPositionCount(3);
        // A capture per case keeps a message from an earlier row from satisfying this one.
        engine::LogCapture log;
        c.cable->SetLine();
        EXPECT_TRUE(log.Contains(engine::LogType::Error, k.message)) << k.what;
        EXPECT_EQ(c.line->positionCount(), 3) << k.what;
    }

    // Both ends have x = 2, so the width is zero, while the length of 6 still exceeds the distance
    // of 4 and passes the length check. The finite test on y catches a division by that width.
    Cable drop({2, 5, 0}, {2, 1, 0}, CableLineRenderer::CurveType::Catenary, 6);
    drop.cable->linePositionCount = 5;
    drop.cable->SetLine();
    ASSERT_EQ(drop.line->positionCount(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(std::isfinite(drop.line->GetPosition(i).y));
        EXPECT_FLOAT_EQ(drop.line->GetPosition(i).x, 2);
    }
    EXPECT_FLOAT_EQ(drop.line->GetPosition(0).y, 5);
    EXPECT_FLOAT_EQ(drop.line->GetPosition(4).y, 1);
}

// Drawn once at start; a moved end changes nothing until SetLine.
TEST(CableLineRenderer, DrawnAtStartOnly) {
    engine::HeadlessEngine e;
    Cable c({0, 0, 0}, {2, 0, 0}, CableLineRenderer::CurveType::Quadratic);
    // Set after the component was added but before the first step; finding four vertices
    // afterwards shows that drawing waited for that step.
    c.cable->linePositionCount = 4;
    e.step(1);
    ASSERT_EQ(c.line->positionCount(), 4);
    c.start->SetPosition({-3, 0, 0});
    e.step(2);
    EXPECT_EQ(c.line->GetPosition(0), Vector3(0, 0, 0));
    c.cable->SetLine();
    EXPECT_EQ(c.line->GetPosition(0), Vector3(-3, 0, 0));
}
