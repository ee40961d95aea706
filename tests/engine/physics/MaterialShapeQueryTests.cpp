// Shared materials pushed to moving bodies, concave and multi-path polygon colliders, the overlap
// buffer, point rays, closest points per shape kind and joint reaction forces.
#include <cmath>

#include "PhysicsTestUtil.h"

using namespace engine;
using namespace physics_test;

namespace {

using MaterialShapeQueryTest = PhysicsTest;

// Advances the world one step at a time, because a single longer run would show just the final
// height and not the top of a path in between. The steps are really taken, so the whole scene has
// moved on when it returns.
float Highest(PhysicsTest& t, Rigidbody2D& rb, int steps) {
    float best = -1e9f;
    for (int i = 0; i < steps; ++i) {
        t.Steps(1);
        best = std::max(best, rb.position().y);
    }
    return best;
}

TEST_F(MaterialShapeQueryTest, MaterialChangeReachesADropInFlightAtItsNextContact) {
    // One material object is shared by both drops, so a later write to it concerns both without a
    // setter being called on either body.
    auto water = std::make_shared<PhysicsMaterial2D>();
    water->friction = 0.0f;
    water->bounciness = 0.0f;
    GameObject& floor = Make("Floor", {0, 0});
    Box(floor, {40, 1});  // default material: bounciness 0
    auto drop = [&](const char* name, float x) -> Rigidbody2D& {
        GameObject& go = Make(name, {x, 3});
        Circle(go, 0.25f);
        Rigidbody2D& rb = Body(go);
        rb.SetSharedMaterial(water);  // the body's material: its collider has none of its own
        return rb;
    };
    Rigidbody2D& first = drop("First", -5);
    Steps(5);
    EXPECT_FLOAT_EQ(first.GetAttachedColliders()[0]->bounciness(), 0.0f);
    // The floor's top is at 0.5 and the radius is 0.25, so a resting drop has its centre at 0.75.
    // Falling the 2.25 units takes about 0.7 s, and 100 steps are 2 s, which leaves time to
    // settle.
    Steps(95);  // landed
    EXPECT_NEAR(first.position().y, 0.75f, 0.03f) << "no bounce";
    EXPECT_NEAR(first.velocity().y, 0.0f, 0.05f);

    Rigidbody2D& second = drop("Second", 5);
    Steps(10);  // falling
    ASSERT_LT(second.velocity().y, -1.0f);
    water->bounciness = 0.8f;  // in place: both drops' fixtures take it at the next step
    float peak = Highest(*this, second, 150);
    EXPECT_GT(peak, 1.8f) << "the drop bounced: bounciness mixes as the larger of the two";
    EXPECT_FLOAT_EQ(second.GetAttachedColliders()[0]->bounciness(), 0.8f);

    // A collider's own material wins over its body's.
    auto stone = std::make_shared<PhysicsMaterial2D>();
    // The body's shared material is at 0.8 by now, so reading 0.1 from the collider shows which of
    // the two was used.
    stone->bounciness = 0.1f;
    first.GetAttachedColliders()[0]->SetSharedMaterial(stone);
    EXPECT_FLOAT_EQ(first.GetAttachedColliders()[0]->bounciness(), 0.1f);
    first.SetSharedMaterial(nullptr);
    // This collider has no material of its own, so clearing the body's leaves it with the
    // defaults. The friction tells them apart: the shared material had 0.
    second.SetSharedMaterial(nullptr);
    EXPECT_FLOAT_EQ(second.GetAttachedColliders()[0]->friction(), 0.4f) << "back to the defaults";
}

TEST_F(MaterialShapeQueryTest, FrictionMixesAsTheRootOfTheProduct) {
    auto rough = std::make_shared<PhysicsMaterial2D>();
    rough->friction = 1.0f;
    GameObject& floor = Make("Floor", {0, 0});
    // A friction of 1 on the floor reduces the mix to the root of the slider's own value, for
    // example sqrt(0.25) = 0.5.
    Box(floor, {200, 1}).SetSharedMaterial(rough);
    struct Case {
        float friction;  // the sliding box's
        float mixed;     // sqrt(1 * friction)
    };
    std::vector<std::pair<Case, Rigidbody2D*>> boxes;
    // The sliders start at -80, -20 and 40 on a floor reaching from -100 to 100. At speed 8 they
    // cover about 4 units in half a second, so they neither meet nor run off the edge.
    float x = -80;
    for (Case c : {Case{0.0f, 0.0f}, Case{0.25f, 0.5f}, Case{0.04f, 0.2f}}) {
        GameObject& go = Make("Slider", {x, 1.0f});
        x += 60;
        auto material = std::make_shared<PhysicsMaterial2D>();
        material->friction = c.friction;
        Box(go, {1, 1}).SetSharedMaterial(material);
        Rigidbody2D& rb = Body(go);
        // Without this, friction at the bottom edge could tip the box and disturb the steady
        // contact that the measurement needs.
        rb.SetFreezeRotation(true);
        boxes.push_back({c, &rb});
    }
    Steps(20);  // resting on the floor
    for (auto& [c, rb] : boxes) rb->SetVelocity({8, 0});
    // The starting speeds are read one step after the push, so the measured span lies wholly
    // within the sliding.
    Steps(1);
    std::vector<float> start;
    for (auto& [c, rb] : boxes) start.push_back(rb->velocity().x);
    Steps(25);  // half a second, none stops in it
    for (size_t i = 0; i < boxes.size(); ++i) {
        // The 25 steps of 0.02 s make the 0.5 s divisor. Sliding friction slows a box by mixed * g
        // whatever its mass: a mix of 0.5 gives about 4.9, so the box loses roughly 2.45 of its
        // speed of 8 and is still moving at the end.
        float decel = (start[i] - boxes[i].second->velocity().x) / 0.5f;
        EXPECT_NEAR(decel, boxes[i].first.mixed * 9.81f, 0.15f) << "friction " << boxes[i].first.friction;
    }
}

TEST_F(MaterialShapeQueryTest, ConcaveLShapeStopsABallInItsInnerCorner) {
    GameObject& ell = Make("L", {0, 0});
    auto& poly = ell.AddComponent<PolygonCollider2D>();
    // The lower arm's top is at y = 1 and the upright arm's inner side at x = 1. A ball of radius
    // 0.25 held by both therefore rests at (1.25, 1.25).
    poly.SetPoints({{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}});
    GameObject& ballGo = Make("Ball", {2.5f, 2.5f});  // inside the hull, outside the L
    Circle(ballGo, 0.25f);
    Rigidbody2D& ball = Body(ballGo);
    Steps(60);
    EXPECT_NEAR(ball.position().y, 1.25f, 0.03f) << "landed on the lower arm, not on the hull";
    // Sends the ball along the lower arm into the upright one, so the second half checks the inner
    // side as the first checked the top.
    ball.SetVelocity({-4, 0});
    Steps(100);
    EXPECT_NEAR(ball.position().x, 1.25f, 0.03f);
    EXPECT_NEAR(ball.position().y, 1.25f, 0.03f);
    EXPECT_LT(ball.velocity().magnitude(), 0.1f);
    // The overlap test has to follow the outline as well: the first point lies in the open notch,
    // the second inside the upright arm.
    EXPECT_FALSE(poly.OverlapPoint({2.5f, 2.5f}));
    EXPECT_TRUE(poly.OverlapPoint({0.5f, 3.5f}));
}

TEST_F(MaterialShapeQueryTest, PolygonPathsSplitIntoConvexPiecesOfAtMostEightCorners) {
    // A 24-point star, a concave comb and a 12-gon (convex but too many corners), in two paths.
    std::vector<Vector2> star, comb{{0, 0}, {7, 0}, {7, 2}, {6, 2}, {6, 1}, {5, 1}, {5, 2}, {4, 2}, {4, 1},
                                      {3, 1}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    // Corners alternate between radius 2 and 1. The inner ones bend inwards, so the star has to be
    // cut at many places.
    for (int i = 0; i < 24; ++i) {
        float a = static_cast<float>(i) * Mathf::PI * 2.0f / 24.0f, r = i % 2 ? 1.0f : 2.0f;
        star.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    std::vector<Vector2> gon;
    for (int i = 0; i < 12; ++i) {
        float a = static_cast<float>(i) * Mathf::PI * 2.0f / 12.0f;
        gon.emplace_back(10 + std::cos(a), std::sin(a));
    }
    struct Case {
        const char* name;
        std::vector<Vector2> path;
    };
    for (const Case& c : {Case{"star", star}, Case{"comb", comb}, Case{"12-gon", gon}}) {
        GameObject& go = Make(c.name, {0, 0});
        auto& poly = go.AddComponent<PolygonCollider2D>();
        // The count is set first so that both path indices exist when they are filled.
        poly.SetPathCount(2);
        poly.SetPath(0, c.path);
        // The second path has the same corners in the opposite winding, so it covers the same
        // region. Pieces are made for each path separately, and the area therefore counts twice.
        std::vector<Vector2> reversed(c.path.rbegin(), c.path.rend());  // clockwise works too
        poly.SetPath(1, reversed);
        std::vector<ShapePrimitive2D> pieces;
        poly.BuildShapes(Affine2D{}, pieces);
        double area = 0, expected = 0;
        for (size_t i = 0; i < c.path.size(); ++i) {
            const Vector2& a = c.path[i];
            const Vector2& b = c.path[(i + 1) % c.path.size()];
            // Each term is a cross product of neighbouring corners, and their sum is twice the
            // signed area. The sign depends on the winding, which is why the absolute value is
            // taken afterwards. The comb has an area of 7 + 4 = 11, giving 22 here and 44 for both
            // paths.
            expected += a.x * b.y - b.x * a.y;
        }
        expected = 2.0 * std::fabs(expected);  // twice the area (the sums below are doubled too), for each path
        for (const ShapePrimitive2D& p : pieces) {
            ASSERT_EQ(p.kind, ShapePrimitive2D::Polygon) << c.name;
            EXPECT_LE(p.points.size(), 8u) << c.name;
            for (size_t i = 0; i < p.points.size(); ++i) {
                const Vector2& a = p.points[i];
                const Vector2& b = p.points[(i + 1) % p.points.size()];
                const Vector2& d = p.points[(i + 2) % p.points.size()];
                // The cross product of a to b and a to d is not negative when the corners turn
                // left or run straight. Checked around the whole piece, it demands
                // counter-clockwise pieces whichever way the path was wound, and it lets the area
                // below be summed without an absolute value.
                EXPECT_GE((b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x), 0.0f) << c.name << " convex";
                area += a.x * b.y - b.x * a.y;
            }
        }
        EXPECT_NEAR(area, expected, 1e-3) << c.name << ": the pieces cover the path exactly";
        // Cutting a simple polygon of n corners into triangles gives n - 2 of them, so two paths
        // of the star would give 44, of the comb 28 and of the 12-gon 20. Fewer pieces means that
        // neighbours were merged.
        EXPECT_LT(pieces.size(), 2 * (c.path.size() - 2)) << c.name << ": triangles were joined again";
    }
}

// Results are ordered by depth, lower z first, and then by creation. The six circles near the
// probe therefore come as 4, 5, 0, 1, 2, 3, and a buffer of four keeps the first four of these.
TEST_F(MaterialShapeQueryTest, OverlapBufferKeepsTheFirstInEngineOrder) {
    GameObject& probeGo = Make("Probe", {0, 0});
    BoxCollider2D& probe = Box(probeGo, {4, 4}, true);
    std::vector<Collider2D*> all;
    for (int i = 0; i < 6; ++i) {
        GameObject& go = Make("C" + std::to_string(i), {static_cast<float>(i) * 0.5f - 1.0f, 0});
        // Reverse depth for the last two: they come first.
        go.transform().SetPosition(Vector3(static_cast<float>(i) * 0.5f - 1.0f, 0, i >= 4 ? -1.0f : 0.0f));
        // The second circle is a trigger. Without a filter it is listed like the solid ones, so it
        // appears among the four.
        all.push_back(&Circle(go, 0.3f, i == 1));
    }
    GameObject& far = Make("Far", {20, 0});
    Circle(far, 0.3f);

    Collider2D* buffer[4] = {nullptr, nullptr, nullptr, nullptr};
    ASSERT_EQ(Physics2D::OverlapCollider(probe, ContactFilter2D::NoFilter(), buffer, 4), 4);
    std::vector<Collider2D*> got(buffer, buffer + 4);
    EXPECT_EQ(got, std::vector<Collider2D*>({all[4], all[5], all[0], all[1]}));
    // The listing without a buffer has no limit and finds six: the probe does not report itself,
    // and the far circle is out of reach.
    EXPECT_EQ(Physics2D::OverlapCollider(probe, ContactFilter2D::NoFilter()).size(), 6u);

    ContactFilter2D solidOnly;
    solidOnly.useTriggers = false;
    Collider2D* two[2] = {nullptr, nullptr};
    ASSERT_EQ(probe.OverlapCollider(solidOnly, two, 2), 2);
    EXPECT_EQ(two[0], all[4]);
    EXPECT_EQ(two[1], all[5]);
    ContactFilter2D layered;
    all[2]->gameObject().SetLayer(9);
    // The filter takes a bit mask, not a layer number, and just one circle was moved to layer 9.
    layered.SetLayerMask(1 << 9);
    ASSERT_EQ(probe.OverlapCollider(layered, buffer, 4), 1);
    EXPECT_EQ(buffer[0], all[2]);
    // One collider matches, but with no room the result is 0: the return value counts what was
    // written, not what was found.
    EXPECT_EQ(probe.OverlapCollider(layered, buffer, 0), 0);
}

// The point query into a buffer keeps the first colliders of the listing's order, on the mask.
TEST_F(MaterialShapeQueryTest, PointBufferKeepsTheFirstInEngineOrder) {
    std::vector<Collider2D*> all;
    for (int i = 0; i < 4; ++i) {
        GameObject& go = Make("P" + std::to_string(i), {0, 0});
        // The circles' centres run from x = 0 to 0.3 with radius 0.5, so each contains the query
        // point at 0.05. The last two lie at a lower depth and are listed first.
        go.transform().SetPosition(Vector3(0.1f * static_cast<float>(i), 0, i >= 2 ? -1.0f : 0.0f));
        all.push_back(&Circle(go, 0.5f));
    }
    Circle(Make("Far", {20, 0}), 0.5f);
    // The full listing serves as the expected order, so this test ties the two forms of the query
    // together instead of spelling the order out.
    const std::vector<Collider2D*> listed = Physics2D::OverlapPointAll({0.05f, 0});
    ASSERT_EQ(listed.size(), 4u);
    Collider2D* buffer[3] = {nullptr, nullptr, nullptr};
    ASSERT_EQ(Physics2D::OverlapPointAll({0.05f, 0}, Physics2D::DefaultRaycastLayers, buffer, 3), 3);
    EXPECT_EQ(std::vector<Collider2D*>(buffer, buffer + 3), std::vector<Collider2D*>(listed.begin(), listed.begin() + 3));
    // The mask is applied before slots are filled, so the one matching circle lands in slot 0
    // whatever its place in the full listing.
    all[3]->gameObject().SetLayer(9);
    ASSERT_EQ(Physics2D::OverlapPointAll({0.05f, 0}, 1 << 9, buffer, 3), 1);
    EXPECT_EQ(buffer[0], all[3]);
    EXPECT_EQ(Physics2D::OverlapPointAll({0.05f, 0}, 1 << 9, buffer, 0), 0);
    // This point is 5 units above the far circle, so nothing is under it.
    EXPECT_EQ(Physics2D::OverlapPointAll({20, 5}, Physics2D::DefaultRaycastLayers, buffer, 3), 0);
}

TEST_F(MaterialShapeQueryTest, ZeroDirectionRayListsEveryColliderUnderThePoint) {
    GameObject& a = Make("A", {0, 0});
    Box(a, {2, 2});
    GameObject& b = Make("B", {0.5f, 0});
    Circle(b, 0.8f, true);
    GameObject& c = Make("C", {3, 0});
    Box(c, {1, 1});
    // With no direction the ray never leaves its origin, so the length of 50 does not bring in C,
    // which begins at x = 2.5. B is a trigger and is still listed.
    std::vector<RaycastHit2D> hits = Physics2D::RaycastAll({0.4f, 0.1f}, Vector2(), 50.0f);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider.get(), a.GetComponent<BoxCollider2D>());
    EXPECT_EQ(hits[1].collider.get(), b.GetComponent<CircleCollider2D>());
    for (const RaycastHit2D& h : hits) {
        EXPECT_EQ(h.point, Vector2(0.4f, 0.1f));
        EXPECT_FLOAT_EQ(h.distance, 0.0f);
    }
}

TEST_F(MaterialShapeQueryTest, ClosestPointForEachShapeKind) {
    GameObject& boxGo = Make("Box", {0, 0});
    // The quarter turn swaps the half sizes to 1 in x and 2 in y, so a test that ignored the
    // rotation would expect (2, 0) in the first case instead of (1, 0).
    boxGo.transform().SetEulerAngles(Vector3(0, 0, 90));
    Collider2D& box = Box(boxGo, {4, 2});  // 2 wide, 4 tall once turned
    GameObject& circleGo = Make("Circle", {10, 0});
    Collider2D& circle = Circle(circleGo, 1.0f);
    GameObject& polyGo = Make("Polygon", {20, 0});
    auto& poly = polyGo.AddComponent<PolygonCollider2D>();
    poly.SetPoints({{0, 0}, {2, 0}, {2, 2}, {1, 2}, {1, 1}, {0, 1}});  // an L
    GameObject& capsuleGo = Make("Capsule", {30, 0});
    auto& capsule = capsuleGo.AddComponent<CapsuleCollider2D>();
    capsule.SetSize({1, 3});  // vertical: ends at y = +-1.5

    struct Case {
        Collider2D* collider;
        Vector2 point, expected;
    };
    // In the notch case the upper arm's side is 0.5 away and the lower arm's top 0.6, so the side
    // wins. For the capsule's cap, the centre is (30, 1) and the radius 0.5. The point lies (3, 4)
    // from that centre, a length of 5, so scaling by 0.5 / 5 gives (0.3, 0.4).
    const Case cases[] = {
        {&box, {3, 0}, {1, 0}},
        {&box, {0, 5}, {0, 2}},
        {&box, {0.5f, 0.5f}, {0.5f, 0.5f}},            // inside: itself
        {&circle, {10, 4}, {10, 1}},
        {&circle, {13, 0}, {11, 0}},
        {&circle, {10.2f, 0.1f}, {10.2f, 0.1f}},
        {&poly, {21.5f, 1.5f}, {21.5f, 1.5f}},          // inside the upper arm
        {&poly, {20.5f, 1.6f}, {21.0f, 1.6f}},          // in the notch: nearest is the upper arm's side
        {&poly, {23, 3}, {22, 2}},
        {&capsule, {33, 0}, {30.5f, 0}},
        {&capsule, {30, 5}, {30, 1.5f}},
        {&capsule, {30.0f + 3.0f, 1.0f + 4.0f}, {30.0f + 0.3f, 1.0f + 0.4f}},  // the top cap's circle
        {&capsule, {30.1f, 1.2f}, {30.1f, 1.2f}},
    };
    for (const Case& c : cases) {
        Vector2 got = c.collider->ClosestPoint(c.point);
        EXPECT_NEAR(got.x, c.expected.x, 1e-3f) << c.collider->gameObject().name() << " from " << c.point.x << ", " << c.point.y;
        EXPECT_NEAR(got.y, c.expected.y, 1e-3f) << c.collider->gameObject().name() << " from " << c.point.x << ", " << c.point.y;
    }
    // Just outside by less than the inside distance (squared 9.9999994e-11): the point itself.
    Vector2 nearly(1.000005f, 0.3f);
    // The gap of about 0.000005 squares to roughly 2.5e-11, under the limit. The comparison is
    // exact because the point must come back unchanged, not moved to the edge.
    EXPECT_EQ(box.ClosestPoint(nearly), nearly);
    // A gap of 0.001 squares to 1e-6, far over the limit, so this point is moved to the box's side
    // at x = 1.
    Vector2 outside(1.001f, 0.3f);
    EXPECT_NEAR(box.ClosestPoint(outside).x, 1.0f, 1e-4f);
}

TEST_F(MaterialShapeQueryTest, SpringReactionForceGrowsWithItsStretch) {
    // Hangs a weight 1 + stretch below a static anchor on a spring of length 1, so the stretch
    // argument is the spring's starting extension.
    auto spring = [&](const char* name, float x, float stretch) -> SpringJoint2D& {
        GameObject& anchor = Make(std::string(name) + "Anchor", {x, 0});
        Body(anchor, RigidbodyType2D::Static);
        GameObject& weight = Make(name, {x, -1.0f - stretch});
        Circle(weight, 0.2f);
        Body(weight, RigidbodyType2D::Dynamic, 0.0f);
        auto& s = weight.AddComponent<SpringJoint2D>();
        s.SetConnectedBody(anchor.GetComponent<Rigidbody2D>());
        // Automatic placement is switched off before the anchor is set, so that the joint keeps
        // the point given here.
        s.SetAutoConfigureConnectedAnchor(false);
        s.SetConnectedAnchor({0, 0});
        s.SetDistance(1.0f);
        s.SetFrequency(2.0f);
        return s;
    };
    SpringJoint2D& loose = spring("Loose", 0, 0.0f);
    SpringJoint2D& some = spring("Some", 5, 0.5f);
    SpringJoint2D& more = spring("More", 10, 1.5f);
    EXPECT_EQ(some.GetReactionForce(Time::fixedDeltaTime()), Vector2()) << "not built before the first step";
    Steps(1);
    // The reaction is asked for with the same step length that the simulation used, so that it is
    // the force of that step.
    float dt = Time::fixedDeltaTime();
    float f0 = loose.GetReactionForce(dt).magnitude();
    float f1 = some.GetReactionForce(dt).magnitude();
    float f2 = more.GetReactionForce(dt).magnitude();
    EXPECT_NEAR(f0, 0.0f, 1e-3f);
    EXPECT_GT(f1, 0.1f);
    // The stretches are 1.5 and 0.5, a ratio of 3. Asking for more than 2 leaves room for the
    // movement within the step.
    EXPECT_GT(f2, 2.0f * f1) << "about three times the stretch";
    EXPECT_GT(some.GetReactionForce(dt).y, 0.0f) << "pulls the weight up towards the anchor";
    // A zero step length gives a zero force instead of a division by zero.
    EXPECT_EQ(some.GetReactionForce(0.0f), Vector2());
    EXPECT_NEAR(some.reactionForce().magnitude(), f1, 1e-4f) << "the step's own 1/dt";
}

}  // namespace
