// Physics2D queries: overlaps, rays and shape casts, masks, triggers, order; collider shapes.
#include "PhysicsTestUtil.h"

using namespace engine;
using namespace physics_test;

namespace {

using QueryTest = PhysicsTest;

// Keeps the order of the list, so comparing its result checks a query's order as well as its
// members. Each pointer is dereferenced, so a list with a null in it must not be passed.
std::vector<std::string> Names(const std::vector<Collider2D*>& cs) {
    std::vector<std::string> out;
    for (Collider2D* c : cs) out.push_back(c->gameObject().name());
    return out;
}

TEST_F(QueryTest, OverlapCircleIntoABufferGivesTheFirstOfTheSameAnswer) {
    GameObject& ground = Make("Ground", {0, -0.3f});
    ground.SetLayer(8);
    // The top of this box is at -0.3 + 0.25 = -0.05, so a circle of radius 0.2 at the origin
    // reaches it, while the origin itself lies outside it. The zero radius check below depends on
    // that gap.
    Box(ground, {4, 0.5f});
    GameObject& self = Make("Self", {0, 0});
    self.SetLayer(8);
    Circle(self, 0.1f);
    GameObject& decoration = Make("Decoration", {0.1f, 0});
    decoration.SetLayer(3);
    Box(decoration, {0.5f, 0.5f});

    // The list form is the reference: the buffer form must give the same colliders in the same
    // order.
    const std::vector<Collider2D*> all = Physics2D::OverlapCircleAll({0, 0}, 0.2f);
    ASSERT_EQ(all.size(), 3u);
    Collider2D* buffer[3] = {nullptr, nullptr, nullptr};
    ASSERT_EQ(Physics2D::OverlapCircleNonAlloc({0, 0}, 0.2f, buffer, 3), 3);
    EXPECT_EQ(std::vector<Collider2D*>(buffer, buffer + 3), all);
    // With room for two of the three, the return value is what was written, not what was found. A
    // full buffer therefore doesn't tell the caller whether more colliders were there.
    ASSERT_EQ(Physics2D::OverlapCircleNonAlloc({0, 0}, 0.2f, buffer, 2), 2) << "cut to the capacity";
    EXPECT_EQ(std::vector<Collider2D*>(buffer, buffer + 2), std::vector<Collider2D*>(all.begin(), all.begin() + 2));
    EXPECT_EQ(Physics2D::OverlapCircleNonAlloc({0, 0}, 0.2f, buffer, 3, 1 << 3), 1);
    EXPECT_EQ(buffer[0], decoration.GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapCircleNonAlloc({0, 2}, 0.2f, buffer, 3), 0);
    // A null buffer gives 0 even though the capacity passed with it is 3.
    EXPECT_EQ(Physics2D::OverlapCircleNonAlloc({0, 0}, 0.2f, nullptr, 3), 0);
    // The origin is inside Self and Decoration (x from -0.15 to 0.35) but above Ground, so a zero
    // radius must neither return nothing nor take in Ground.
    EXPECT_EQ(Physics2D::OverlapCircleNonAlloc({0, 0}, 0.0f, buffer, 3), static_cast<int>(Physics2D::OverlapPointAll({0, 0}).size()))
        << "no radius: the point's colliders";
}

TEST_F(QueryTest, OverlapCircleOnAMask) {
    GameObject& ground = Make("Ground", {0, -0.3f});
    ground.SetLayer(8);
    Box(ground, {4, 0.5f});
    GameObject& self = Make("Self", {0, 0});
    self.SetLayer(8);
    Circle(self, 0.1f);
    GameObject& decoration = Make("Decoration", {0.1f, 0});
    decoration.SetLayer(3);
    Box(decoration, {0.5f, 0.5f});

    // A mask has one bit for each layer, so layer 8 is 1 << 8, not the number 8, which would
    // select layer 3.
    int groundMask = 1 << 8;
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 0.2f, groundMask)), std::vector<std::string>({"Ground", "Self"}));
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 0.2f, 1 << 3)), std::vector<std::string>({"Decoration"}));
    EXPECT_EQ(Physics2D::OverlapCircle({0, 2}, 0.2f, groundMask), nullptr);
    // Without a mask the default applies, and it takes in both layer 3 and layer 8.
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 0.2f).size(), 3u);
}

TEST_F(QueryTest, DefaultMaskLeavesOutLayerTwo) {
    // -5 has every bit set but bit 2, the same as ~(1 << 2).
    EXPECT_EQ(Physics2D::DefaultRaycastLayers, -5);
    GameObject& hidden = Make("IgnoreRaycast", {0, 0});
    hidden.SetLayer(2);
    Box(hidden);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_FALSE(Physics2D::Raycast({-3, 0}, {1, 0}));
    // Naming the layer finds the box, which shows that the two misses above come from the mask and
    // not from where the box stands.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, 1 << 2), hidden.GetComponent<BoxCollider2D>());
}

TEST_F(QueryTest, ZeroDirectionRaycastActsAsAPointTest) {
    GameObject& pillow = Make("Pillow", {0, 0});
    // The depth is set apart because the position given at creation is 2D. The pillow is made
    // first but lies deeper, so creation order alone would put it before the ring.
    pillow.transform().SetPosition(Vector3(0, 0, 1));
    Box(pillow, {2, 2}, true);
    GameObject& ring = Make("Ring", {0.2f, 0});
    ring.transform().SetPosition(Vector3(0.2f, 0, 0));  // nearer to the camera
    Circle(ring, 0.3f);

    // Scaling a zero vector leaves it zero, so the length of 100 reaches nothing. The point 0.1, 0
    // is inside both the pillow (x from -1 to 1) and the ring (x from -0.1 to 0.5).
    RaycastHit2D hit = Physics2D::Raycast({0.1f, 0}, Vector2(0, 0) * 100.0f, 100.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider.get(), ring.GetComponent<CircleCollider2D>()) << "the smallest z first";
    EXPECT_EQ(hit.point, Vector2(0.1f, 0));
    EXPECT_FLOAT_EQ(hit.distance, 0.0f);
    EXPECT_EQ(Physics2D::RaycastAll({0.1f, 0}, {0, 0}, 100.0f).size(), 2u);
    // This corner is inside the pillow but about 1.14 from the ring's centre, well beyond its
    // radius of 0.3.
    EXPECT_EQ(Physics2D::Raycast({0.9f, 0.9f}, {0, 0}).collider.get(), pillow.GetComponent<BoxCollider2D>());
    EXPECT_FALSE(Physics2D::Raycast({5, 5}, {0, 0}));
    RaycastHit2D empty = Physics2D::Raycast({5, 5}, {0, 0});
    // A miss leaves the point and normal at zero, which could also be a real point, so callers
    // must test the hit itself before reading them.
    EXPECT_EQ(empty.point, Vector2());
    EXPECT_EQ(empty.normal, Vector2());
}

TEST_F(QueryTest, RaycastFirstAndAllHitsByDistance) {
    GameObject& near = Make("Near", {2, 0});
    Box(near);
    GameObject& far = Make("Far", {5, 0});
    Box(far);
    GameObject& off = Make("Off", {3, 3});
    Box(off);
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name(), "Near");
    EXPECT_NEAR(hit.point.x, 1.5f, 1e-4f);
    EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);
    EXPECT_EQ(hit.normal, Vector2(-1, 0));
    EXPECT_EQ(hit.transform.get(), &near.transform());

    // If the length of the direction counted, this ray would be 100 long and the fraction below
    // would come out as 0.045.
    auto all = Physics2D::RaycastAll({0, 0}, {10, 0}, 10.0f);  // the direction is normalised
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider->gameObject().name(), "Near");
    EXPECT_EQ(all[1].collider->gameObject().name(), "Far");
    // Far's near face is at 4.5, and the fraction is the distance over the ray's length: 4.5 / 10
    // = 0.45.
    EXPECT_NEAR(all[1].fraction, 0.45f, 1e-4f);
    EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, 1.0f).size(), 0u) << "too short";
    EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, 10.0f, 0).size(), 0u) << "empty mask";
}

TEST_F(QueryTest, RayStartingInsideAColliderHitsItAtZero) {
    GameObject& crouch = Make("CrouchZone", {0, 0});
    Box(crouch, {2, 2}, true);
    GameObject& floor = Make("Floor", {0, -3});
    Box(floor, {4, 1});
    auto hits = Physics2D::RaycastAll({0, 0}, {0, -1});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider->gameObject().name(), "CrouchZone");
    EXPECT_FLOAT_EQ(hits[0].distance, 0.0f);
    EXPECT_EQ(hits[1].collider->gameObject().name(), "Floor");

    // The origin is inside CrouchZone, so with this off the zone is passed over and the floor,
    // whose top is at -2.5, becomes the first hit.
    Physics2D::SetQueriesStartInColliders(false);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {0, -1}).collider->gameObject().name(), "Floor");
    // Turned back on before the trigger setting is tried, so that the missing zone below is due to
    // that setting alone.
    Physics2D::SetQueriesStartInColliders(true);
    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {0, -1}).size(), 1u);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
}

// The objects are made out of depth order, and two share z -1, so neither creation order nor depth
// alone could give the expected list.
TEST_F(QueryTest, OverlapOrderIsDepthThenCreation) {
    auto make = [&](const char* name, float z) {
        GameObject& go = Make(name, {0, 0});
        go.transform().SetPosition(Vector3(0, 0, z));
        Box(go);
    };
    make("Back", 5);
    make("FrontA", -1);
    make("Middle", 0);
    make("FrontB", -1);
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0})),
              std::vector<std::string>({"FrontA", "FrontB", "Middle", "Back"}));
    EXPECT_EQ(Names(Physics2D::OverlapBoxAll({0, 0}, {0.2f, 0.2f}, 45)),
              std::vector<std::string>({"FrontA", "FrontB", "Middle", "Back"}));
    // The single result form returns the first of the same order: FrontA and FrontB tie on depth
    // and FrontA was made earlier.
    EXPECT_EQ(Physics2D::OverlapArea({-0.1f, -0.1f}, {0.1f, 0.1f})->gameObject().name(), "FrontA");
}

// No step runs between a change and the query after it, so each query must itself take in the
// pending enable, move, offset or activation. Without that, a click would be tested against the
// previous frame's layout.
TEST_F(QueryTest, QueriesSeeChangesMadeInThisFrame) {
    GameObject& go = Make("Button", {0, 0});
    BoxCollider2D& box = Box(go);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), &box);
    box.SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    box.SetEnabled(true);
    go.transform().SetPosition(Vector3(5, 0, 0));
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), &box);
    box.SetOffset({1, 0});
    // The offset adds to the object's position: 5 + 1 = 6.
    EXPECT_EQ(Physics2D::OverlapPoint({6, 0}), &box);
    go.SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({6, 0}), nullptr);
}

TEST_F(QueryTest, CircleAndBoxCasts) {
    GameObject& wall = Make("Wall", {5, 0});
    Box(wall, {1, 4});
    RaycastHit2D hit = Physics2D::CircleCast({0, 0}, 0.5f, {1, 0}, 10.0f);
    ASSERT_TRUE(hit);
    // The distance is how far the centre travels, not where the surfaces touch: the wall's face is
    // at 5 - 0.5 = 4.5, and the circle's radius stops the centre at 4.
    EXPECT_NEAR(hit.distance, 4.0f, 0.02f);
    EXPECT_NEAR(hit.centroid.x, 4.0f, 0.02f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
    // After 3 units the circle's front is at 3.5, still short of the face at 4.5.
    EXPECT_FALSE(Physics2D::CircleCast({0, 0}, 0.5f, {1, 0}, 3.0f));

    RaycastHit2D box = Physics2D::BoxCast({0, 0}, {1, 1}, 0, {1, 0}, 10.0f);
    ASSERT_TRUE(box);
    EXPECT_NEAR(box.distance, 4.0f, 0.02f);

    // A zero direction is an overlap at the origin.
    GameObject& ornament = Make("Ornament", {0.4f, 0});
    // Added after the casts above, since it stands on their path and would be their first hit. It
    // spans x from 0.2 to 0.6, so the circle of radius 0.5 at the origin overlaps it.
    Circle(ornament, 0.2f);
    // The 100 has no effect without a direction: the wall, 4.5 away, is not reported.
    auto overlap = Physics2D::CircleCastAll({0, 0}, 0.5f, {0, 0}, 100.0f);
    ASSERT_EQ(overlap.size(), 1u);
    EXPECT_EQ(overlap[0].collider->gameObject().name(), "Ornament");
    EXPECT_FLOAT_EQ(overlap[0].distance, 0.0f);
    EXPECT_EQ(Physics2D::BoxCast({0, 0}, {3.23f, 0.57f}, 0, {0, 0}, 0).collider->gameObject().name(), "Ornament");
}

TEST_F(QueryTest, OverlapColliderUnderAFilter) {
    GameObject& probe = Make("Probe", {0, 0});
    BoxCollider2D& shape = Box(probe, {2, 2}, true);
    GameObject& a = Make("A", {0.5f, 0});
    a.SetLayer(6);
    Box(a, {0.5f, 0.5f}, true);
    GameObject& b = Make("B", {-0.5f, 0});
    Circle(b, 0.2f);
    GameObject& outside = Make("Outside", {5, 0});
    Box(outside);
    ContactFilter2D filter;
    // The default filter takes in triggers and both layers used here. The probe's own collider is
    // not in its answer, and Outside is too far off.
    EXPECT_EQ(Names(Physics2D::OverlapCollider(shape, filter)), std::vector<std::string>({"A", "B"}));
    filter.useTriggers = false;
    EXPECT_EQ(Names(Physics2D::OverlapCollider(shape, filter)), std::vector<std::string>({"B"}));
    // A is a trigger, so triggers must be let in again before the layer mask can select it.
    filter.useTriggers = true;
    filter.SetLayerMask(1 << 6);
    EXPECT_EQ(Names(Physics2D::OverlapCollider(shape, filter)), std::vector<std::string>({"A"}));
}

TEST_F(QueryTest, ColliderPointTestsClosestPointAndBounds) {
    GameObject& go = Make("Zone", {1, 1});
    go.transform().SetLocalScale(Vector3(2, 1, 1));
    // Centred on 1, 1, it covers x from 0 to 2 and y from 0.5 to 1.5, which the points below are
    // chosen against.
    BoxCollider2D& box = Box(go);  // 2 x 1 in the world
    EXPECT_TRUE(box.OverlapPoint({1.9f, 1.4f}));
    EXPECT_FALSE(box.OverlapPoint({1.9f, 1.6f}));
    // A point already inside comes back unchanged; one outside, like the next, is brought to the
    // nearest edge.
    EXPECT_EQ(box.ClosestPoint({1.5f, 1.2f}), Vector2(1.5f, 1.2f));
    Vector2 closest = box.ClosestPoint({5, 1});
    EXPECT_NEAR(closest.x, 2.0f, 0.02f);
    EXPECT_NEAR(closest.y, 1.0f, 1e-3f);
    Bounds b = box.bounds();
    EXPECT_NEAR(b.min().x, 0.0f, 1e-4f);
    EXPECT_NEAR(b.max().y, 1.5f, 1e-4f);
    // The box now covers x from 0.5 to 1.5 and y from 0 to 2, so the point that was inside before
    // the turn is outside after it.
    go.transform().SetEulerAngles(Vector3(0, 0, 90));  // now 1 x 2
    EXPECT_TRUE(box.OverlapPoint({1.4f, 1.9f}));
    EXPECT_FALSE(box.OverlapPoint({1.9f, 1.4f}));
}

TEST_F(QueryTest, PolygonCapsuleAndEdgeShapes) {
    // An L shape: concave, split into pieces.
    GameObject& l = Make("L", {0, 0});
    auto& poly = l.AddComponent<PolygonCollider2D>();
    poly.SetPoints({{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}});
    EXPECT_TRUE(poly.OverlapPoint({2.5f, 0.5f}));
    EXPECT_TRUE(poly.OverlapPoint({0.5f, 2.5f}));
    EXPECT_FALSE(poly.OverlapPoint({2, 2})) << "the notch of the L";
    // The count is of the outline's points as they were set, not of the pieces the shape is split
    // into.
    EXPECT_EQ(poly.GetTotalPointCount(), 6);

    GameObject& cap = Make("Capsule", {10, 0});
    auto& capsule = cap.AddComponent<CapsuleCollider2D>();
    // Upright, the rounded ends have radius 0.5 and centres at y 1 and -1. The point 10.45, 1.45
    // is about 0.64 from the upper centre, so it is outside, though a box of this size would hold
    // it.
    capsule.SetSize({1, 3});
    EXPECT_TRUE(capsule.OverlapPoint({10, 1.4f}));
    EXPECT_FALSE(capsule.OverlapPoint({10.45f, 1.45f})) << "the rounded end";
    EXPECT_TRUE(capsule.OverlapPoint({10.45f, 0.0f}));
    capsule.SetDirection(CapsuleDirection2D::Horizontal);
    // Lying down, the end centres are at x 9 and 11, so 11.4 is 0.4 from the right one and inside.
    capsule.SetSize({3, 1});
    EXPECT_TRUE(capsule.OverlapPoint({11.4f, 0}));

    GameObject& door = Make("Doorway", {20, 0});
    auto& edge = door.AddComponent<EdgeCollider2D>();
    edge.SetPoints({{0, -1}, {0, 1}});
    EXPECT_FALSE(edge.OverlapPoint({20, 0})) << "an edge has no inside";
    // The ray starts at 18, past the capsule's right end at 11.5, so the edge at x 20 is the first
    // thing it can meet.
    RaycastHit2D hit = Physics2D::Raycast({18, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider.get(), &edge);
    EXPECT_NEAR(hit.distance, 2.0f, 1e-4f);
    door.SetActive(false);
    EXPECT_FALSE(Physics2D::Raycast({18, 0}, {1, 0}, 5.0f));
}

TEST_F(QueryTest, DegenerateShapesStayOutOfTheWorld) {
    GameObject& go = Make("Flat", {0, 0});
    auto& poly = go.AddComponent<PolygonCollider2D>();
    poly.SetPoints({{0, 0}, {1, 0}, {2, 0}});  // no area
    EXPECT_FALSE(poly.inWorld());
    auto& box = go.AddComponent<BoxCollider2D>();
    box.SetSize({1, 0});
    EXPECT_FALSE(box.inWorld());
    // A valid size brings the same collider back into the world, so being left out is not a
    // lasting state.
    box.SetSize({1, 1});
    EXPECT_TRUE(box.inWorld());
    // The size is still 1 x 1; it is the scaled width of 0.00001 that is too thin, so a transform
    // change alone can take a shape out.
    go.transform().SetLocalScale(Vector3(1e-5f, 1, 1));
    EXPECT_FALSE(box.inWorld());
    EXPECT_NO_THROW(Steps(2));
}

// A button's trigger deep under scaled parents (a terminal held out by a hand, its screen scrolled
// to another page) is found by a point query where it stands now: after the parents moved while the
// whole was hidden, after it was shown again, and after a scroll in the same frame as the query.
TEST_F(QueryTest, PointQueryFindsATriggerWhereItsMovedParentsPutItAfterHiddenAndShown) {
    GameObject& root = Make("Root", {0, 0});
    root.transform().SetLocalScale(Vector3(2, 2, 1));
    GameObject& hand = Make("Hand", {0, 0}, &root.transform());
    GameObject& screen = Make("Screen", {0, 0}, &hand.transform());
    GameObject& key = Make("Key", {0, 0}, &screen.transform());
    // The root's scale of 2 applies to the whole chain, so the key stands at 2 * (1, -4) = (2, -8)
    // and is 1 unit wide in the world.
    key.transform().SetLocalPosition(Vector3(1, -4, 0));
    Box(key, {0.5f, 0.5f}, true);
    Steps(1);
    ASSERT_NE(Physics2D::OverlapPoint({2, -8}), nullptr);

    root.SetActive(false);
    Steps(1);
    EXPECT_EQ(Physics2D::OverlapPoint({2, -8}), nullptr) << "hidden";
    // The key's new place is 2 * (-3 + 1, 1 - 4) = (-4, -6). The step after it runs while the root
    // is inactive, so the move must not be lost by the time the root is shown.
    hand.transform().SetLocalPosition(Vector3(-3, 1, 0));  // moved while hidden
    Steps(1);
    root.SetActive(true);
    EXPECT_EQ(Physics2D::OverlapPoint({2, -8}), nullptr) << "left behind at the old place";
    EXPECT_NE(Physics2D::OverlapPoint({-4, -6}), nullptr) << "shown at the hand's new place";

    // The scroll adds 4 before scaling: 2 * (1 - 4 + 4) = 2, so the key goes from y -6 to y 2.
    screen.transform().SetLocalPosition(Vector3(0, 4, 0));  // the page scrolled up, no step between
    EXPECT_NE(Physics2D::OverlapPoint({-4, 2}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({-4, -6}), nullptr);
    for (int i = 1; i <= 10; ++i) {  // and while the hand moves each frame
        // Each 0.1 of the hand is 0.2 in the world. A key left at its starting place would be
        // missed from i = 3 on, when the query is 0.6 away and the key's half width is 0.5.
        hand.transform().SetLocalPosition(Vector3(-3 + 0.1f * static_cast<float>(i), 1, 0));
        Steps(1);
        EXPECT_NE(Physics2D::OverlapPoint({-4 + 0.2f * static_cast<float>(i), 2}), nullptr) << "frame " << i;
    }
}

}  // namespace
