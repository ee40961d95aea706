/*
 * Drives three level components in a headless engine: a scroller that moves a row of segments and
 * wraps them round, a follower that carries a path's waypoints along with a root transform, and a
 * component that stops an animator. The fixtures build their scene in an engine of their own; the
 * tests then change public fields or transforms, step that engine so the components can react, and
 * read back positions, waypoints or speeds. Small whole coordinates and a binary frame time let
 * many of those results be compared exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Codes/Levels/Common/PauseAnimatorWhenStart.h"
#include "Codes/Levels/Common/RepeatScroll.h"
#include "Codes/Levels/Common/TranslatePath.h"
#include "engine/animator/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/tween/Ease.h"

namespace scroll_and_path_tests {

using Codes::Levels::Common::RepeatScroll;
using Codes::Levels::Common::TranslatePath;
using engine::Vector3;

namespace {

// At speed 5 a step moves 5 / 16 = 0.3125, which a float holds exactly, so 64 steps add up to 20
// without rounding.
constexpr double kFrame = 1.0 / 16.0;  // speeds of 5 move exact binary steps

struct Scroll : ::testing::Test {
    engine::HeadlessEngine e;
    RepeatScroll* scroll = nullptr;
    std::vector<engine::Transform*> segs;

    // Segments are children of the scroller, so their positions are local to it. mapSegList and
    // mapWidthList are matched by index and have to grow together. The nonzero y and z let a test
    // see that scrolling changes x alone. segs is appended to, so a second call within one test
    // needs it cleared first.
    void Make(std::vector<float> xs, float speed) {
        auto& go = engine::GameObject::Create("Background");
        scroll = &go.AddComponent<RepeatScroll>();
        scroll->leftBoundary = -30.0f;
        scroll->rightBoundary = 30.0f;
        scroll->scrollSpeed = speed;
        for (size_t i = 0; i < xs.size(); ++i) {
            auto& seg = engine::GameObject::Create("Seg" + std::to_string(i), &go.transform());
            seg.transform().SetLocalPosition({xs[i], 3.0f, 1.0f});
            segs.push_back(&seg.transform());
            scroll->mapSegList.emplace_back(&seg.transform());
            scroll->mapWidthList.push_back(20.0f);
        }
    }
    void step(int n = 1) { e.step(n, kFrame); }
    std::vector<float> xs() const {
        std::vector<float> v;
        for (auto* s : segs) v.push_back(s->localPosition().x);
        return v;
    }
};

}  // namespace

TEST_F(Scroll, SegmentsWrapPastTheBoundaryAndKeepTheirSpacing) {
    const struct {
        float speed;
        std::vector<float> after4s;
        const char* what;
    } cases[] = {
        {5.0f, {0.0f, 20.0f, -20.0f}, "right: the one at 20 jumps to -20 once its left edge is at 30"},
        {-5.0f, {20.0f, -20.0f, 0.0f}, "left: the one at -20 jumps to 20 once its right edge is at -30"},
    };
    for (const auto& c : cases) {
        segs.clear();
        Make({-20.0f, 0.0f, 20.0f}, c.speed);
        // One frame short: nothing wrapped yet.
        step(63);
        EXPECT_FLOAT_EQ(scroll->totalWidth(), 60.0f);
        // Picks the leading segment for the direction. After 63 steps it has moved 63 * 0.3125 =
        // 19.6875 from 20 or -20, one step short of the wrap at 40 or -40.
        const float edge = c.speed > 0 ? segs[2]->localPosition().x : segs[0]->localPosition().x;
        EXPECT_FLOAT_EQ(std::fabs(edge), 39.6875f) << c.what;
        step(1);
        // The 64th step brings the leader to 40, where its left edge, 40 - 10, meets the boundary
        // at 30. It goes back by the total width, 40 - 60 = -20, which keeps the spacing of 20.
        EXPECT_EQ(xs(), c.after4s) << c.what;
        for (auto* s : segs) {
            EXPECT_EQ(s->localPosition().y, 3.0f);
            EXPECT_EQ(s->localPosition().z, 1.0f);
        }
    }
}

TEST_F(Scroll, AtSpeedZeroOnlyASegmentAlreadyPastTheRightBoundaryWrapsOnce) {
    Make({-20.0f, 0.0f, 50.0f}, 0.0f);
    step(10);
    // The left edge of the segment at 50 is at 40, past 30, so it moves to 50 - 60 = -10. Its left
    // edge is then at -20 and the remaining steps leave it there.
    EXPECT_EQ(xs(), (std::vector<float>{-20.0f, 0.0f, -10.0f}));
}

TEST_F(Scroll, ASegmentWithoutAWidthMovesButNeverWraps) {
    Make({-20.0f, 0.0f, 20.0f}, 5.0f);
    // The third segment now has no entry at its index. It travels 80 * 0.3125 = 25 to x = 45,
    // beyond the 40 at which a width of 20 would have wrapped it.
    scroll->mapWidthList.pop_back();
    step(80);
    EXPECT_FLOAT_EQ(segs[2]->localPosition().x, 20.0f + 80 * 5.0f / 16.0f);
}

TEST_F(Scroll, SetScrollSpeedEasesTheSpeedAndTheSegmentsFollow) {
    Make({-20.0f, 0.0f, 20.0f}, 8.0f);
    step();
    scroll->SetScrollSpeed(0.0f, 1.0f, 0.0f, engine::Ease::OutCubic);
    std::vector<float> speeds;
    for (int i = 0; i < 20; ++i) {
        step();
        speeds.push_back(scroll->scrollSpeed);
    }
    // Index 7 is the eighth step, 8 / 16 = 0.5 s into an ease of 1 s. OutCubic gives 0.875 there,
    // so the speed is 8 * 0.125 = 1.
    EXPECT_NEAR(speeds[7], 8.0f * (1.0f - engine::EvaluateEase(engine::Ease::OutCubic, 0.5f)), 1e-4f);
    // Sorted when read backwards means the speed never rises from one step to the next.
    EXPECT_TRUE(std::is_sorted(speeds.rbegin(), speeds.rend())) << "slowing all the way";
    EXPECT_EQ(speeds.back(), 0.0f);
    const float x = segs[1]->localPosition().x;
    step(10);
    EXPECT_EQ(segs[1]->localPosition().x, x) << "stopped";
}

// ---------------------------------------------------------------- path follower

namespace {

struct PathFollow : ::testing::Test {
    engine::HeadlessEngine e;
    engine::Transform* root = nullptr;
    engine::TweenPath* path = nullptr;
    TranslatePath* follow = nullptr;
    void SetUp() override {
        auto& carrier = engine::GameObject::Create("Carrier");
        // The root gets a parent so that a test can move it in the world without touching its
        // local position.
        auto& rootGo = engine::GameObject::Create("Root", &carrier.transform());
        rootGo.transform().SetPosition({1.0f, 1.0f, 0.0f});
        root = &rootGo.transform();
        auto& pathGo = engine::GameObject::Create("Path");
        path = &pathGo.AddComponent<engine::TweenPath>();
        path->waypoints = {{2.0f, 1.0f, 0.0f}, {4.0f, 3.0f, 0.0f}};
        follow = &pathGo.AddComponent<TranslatePath>();
        follow->pathRootTransform = root;
        follow->path = path;
        // The follower has to take its offsets before a test moves the root: waypoint minus root
        // position, such as (4, 3, 0) - (1, 1, 0) = (3, 2, 0).
        e.step(2);
    }
};

}  // namespace

TEST_F(PathFollow, AResetRootLeavesTheListAloneAndAMovedRootCarriesTheWaypoints) {
    EXPECT_EQ(follow->waypointOffsets(), (std::vector<Vector3>{{1.0f, 0.0f, 0.0f}, {3.0f, 2.0f, 0.0f}}));
    const Vector3* list = path->waypoints.data();
    e.step(3);
    EXPECT_EQ(path->waypoints.data(), list) << "the same list object";

    root->SetPosition(root->position() + Vector3(2.0f, 0.0f, 0.0f));
    e.step();
    EXPECT_EQ(path->waypoints, (std::vector<Vector3>{{4.0f, 1.0f, 0.0f}, {6.0f, 3.0f, 0.0f}}));

    // A moving parent moves the root too.
    root->parent()->SetPosition({0.0f, 5.0f, 0.0f});
    e.step();
    EXPECT_EQ(path->waypoints, (std::vector<Vector3>{{4.0f, 6.0f, 0.0f}, {6.0f, 8.0f, 0.0f}}));

    // Turning the root changes nothing but the list object.
    root->SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    e.step();
    EXPECT_EQ(path->waypoints, (std::vector<Vector3>{{4.0f, 6.0f, 0.0f}, {6.0f, 8.0f, 0.0f}}));
}

TEST_F(PathFollow, UpdatePathWaypointsTakesTheOffsetsAnew) {
    path->waypoints.push_back({10.0f, 1.0f, 0.0f});
    // Called while the root is still at (1, 1, 0), so the new waypoint's offset is (9, 0, 0). With
    // the root at the origin that offset is the waypoint itself.
    follow->UpdatePathWaypoints();
    EXPECT_EQ(follow->waypointOffsets().size(), 3u);
    root->SetPosition({0.0f, 0.0f, 0.0f});
    e.step();
    EXPECT_EQ(path->waypoints.back(), Vector3(9.0f, 0.0f, 0.0f));
}

// ---------------------------------------------------------------- animator pause

TEST(PauseAnimatorWhenStart, FreezesTheAnimatorOfItsObjectOnly) {
    engine::HeadlessEngine e;
    auto& animated = engine::GameObject::Create("Animated");
    auto& animator = animated.AddComponent<engine::Animator>();
    animated.AddComponent<Codes::Levels::Common::PauseAnimatorWhenStart>();
    auto& plain = engine::GameObject::Create("Plain");
    plain.AddComponent<Codes::Levels::Common::PauseAnimatorWhenStart>();
    // Adding the component does not stop the animator yet; the first step does. The same step also
    // runs the component on an object that has no animator.
    EXPECT_EQ(animator.speed(), 1.0f);
    e.step();
    EXPECT_EQ(animator.speed(), 0.0f);
}

}  // namespace scroll_and_path_tests
