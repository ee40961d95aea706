// The many-small-queries snapshot: which pieces it takes (layers, triggers, enabled, a list),
// in creation order, and its exact point, near and segment tests.
#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "engine/physics/ColliderSnapshot2D.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"

using namespace engine;

namespace {

// Makes a collider without a rigidbody, its box centred on `at`: size {2, 2} at the origin reaches
// from -1 to 1 on both axes.
BoxCollider2D& Box(const char* name, const Vector2& at, const Vector2& size, int layer = 0) {
    auto& go = GameObject::Create(name);
    go.SetLayer(layer);
    go.transform().SetPosition({at.x, at.y, 0});
    auto& box = go.AddComponent<BoxCollider2D>();
    box.SetSize(size);
    return box;
}

}  // namespace

TEST(ColliderSnapshot2D, TakesTheRegionsPiecesByLayerTriggerAndState) {
    HeadlessEngine e;
    auto& a = Box("A", {0, 0}, {2, 2});
    auto& b = Box("B", {3, 0}, {2, 2}, 4);
    auto& zone = Box("Zone", {-3, 0}, {2, 2});
    zone.SetIsTrigger(true);
    auto& off = Box("Off", {0, 3}, {1, 1});
    off.SetEnabled(false);
    Box("Far", {100, 0}, {1, 1});
    auto& circleGo = GameObject::Create("Ball");
    circleGo.transform().SetPosition({0, -3, 0});
    circleGo.AddComponent<CircleCollider2D>().SetRadius(0.5f);

    ColliderSnapshot2D s;
    // The mask -1 has every layer bit set, so B on layer 4 is taken too; the last argument, false,
    // leaves out the trigger Zone.
    s.Take({-10, -10}, {10, 10}, -1, false);
    ASSERT_EQ(s.colliderCount(), 3);  // A, B, Ball: no trigger, nothing disabled or far off
    EXPECT_EQ(s.collider(0), &a);
    EXPECT_EQ(s.collider(1), &b);
    // Clearing bit 4 drops B, while true lets triggers in. Zone was created after A and before
    // Ball, so it moves up to index 1.
    s.Take({-10, -10}, {10, 10}, ~(1 << 4), true);
    ASSERT_EQ(s.colliderCount(), 3);  // A, Zone, Ball
    EXPECT_EQ(s.collider(1), &zone);

    Collider2D* list[] = {&zone, nullptr, &off, &a, &zone};
    // A list keeps its own order, not that of creation: Zone comes before A here. Being a trigger
    // does not exclude it.
    s.TakeColliders(list);
    ASSERT_EQ(s.colliderCount(), 2) << "null, disabled and repeated entries are skipped";
    EXPECT_EQ(s.collider(0), &zone);
    EXPECT_EQ(s.collider(1), &a);
    // Pieces are numbered separately from colliders, so A's piece is found through colliderIndex,
    // A being collider 1. With two boxes taken, it is piece 0 if not piece 1.
    int piece = s.piece(1).colliderIndex == 1 ? 1 : 0;
    EXPECT_TRUE(s.Contains(piece, {0.9f, 0.9f}));
    EXPECT_FALSE(s.Contains(piece, {1.1f, 0.0f}));
    // A's right face is at x = 1, so this point is 0.3 away, within 0.35; the next one, at 0.5, is
    // not.
    EXPECT_TRUE(s.Near(piece, {1.3f, 0.0f}, 0.35f));
    EXPECT_FALSE(s.Near(piece, {1.5f, 0.0f}, 0.35f));

    Vector2 point, normal;
    float fraction = 0;
    // The segment runs down 10 units and meets A's top face at y = 1 after 4 of them, so the
    // fraction is 4 / 10 of its length, not a distance.
    ASSERT_TRUE(s.Segment(piece, {0, 5}, {0, -5}, point, normal, fraction));
    EXPECT_NEAR(point.y, 1.0f, 1e-4f);
    EXPECT_NEAR(normal.y, 1.0f, 1e-4f);
    EXPECT_NEAR(fraction, 0.4f, 1e-4f);
    EXPECT_FALSE(s.Segment(piece, {0, 0}, {0, -5}, point, normal, fraction)) << "from inside";
    EXPECT_FALSE(s.Segment(piece, {5, 5}, {5, -5}, point, normal, fraction)) << "beside it";

    // A moved collider is seen where it is now.
    a.transform().SetPosition({20, 0, 0});
    // No step runs between the move and this call, yet A at x = 20 is already out of the region,
    // which leaves B and Ball.
    s.Take({-10, -10}, {10, 10}, -1, false);
    EXPECT_EQ(s.colliderCount(), 2);
}
