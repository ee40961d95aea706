#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Codes/Levels/Common/Utils/DigitalTimerControl.h"
#include "Codes/Levels/Common/Utils/FakeGravity3D.h"
#include "Codes/Levels/Common/Utils/LineRendererUtility.h"
#include "Codes/Levels/Common/Utils/SetQuadSizeToMatchTheSprite.h"
#include "Codes/Levels/Common/Utils/SpineUtils/OverrideSpineMaterial.h"
#include "Codes/Levels/Common/Utils/SpriteExtruder.h"
#include "Codes/Levels/Common/Utils/Triangulator.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics3D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/text/WorldText.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"

using namespace Codes::Levels::Common::Utils;
using engine::Vector2;
using engine::Vector3;

namespace {

// Triangles as sets of their corner points, whatever the index order or winding of the list.
std::multiset<std::set<std::pair<float, float>>> Shapes(const std::vector<Vector2>& points, const std::vector<int>& t) {
    std::multiset<std::set<std::pair<float, float>>> out;
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        std::set<std::pair<float, float>> tri;
        for (int k = 0; k < 3; ++k) tri.insert({points[t[i + k]].x, points[t[i + k]].y});
        out.insert(tri);
    }
    return out;
}

bool Clockwise(const std::vector<Vector2>& p, const std::vector<int>& t) {
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        const Vector2 a = p[t[i]], b = p[t[i + 1]], c = p[t[i + 2]];
        if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) >= 0) return false;
    }
    return true;
}

}  // namespace

// Ear clipping: an L-shaped outline in either winding gives the same triangles, all
// clockwise (the winding a front face has, as a quad's); fewer than three points give none; a point on a candidate ear's edge
// blocks that ear.
TEST(Triangulator, SameTrianglesInEitherWinding) {
    const std::vector<Vector2> ccw = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    std::vector<Vector2> cw(ccw.rbegin(), ccw.rend());
    const std::vector<int> a = Triangulator(ccw).Triangulate();
    const std::vector<int> b = Triangulator(cw).Triangulate();
    ASSERT_EQ(a.size(), 12u);
    ASSERT_EQ(b.size(), 12u);
    EXPECT_EQ(Shapes(ccw, a), Shapes(cw, b));
    EXPECT_TRUE(Clockwise(ccw, a));
    EXPECT_TRUE(Clockwise(cw, b));

    EXPECT_TRUE(Triangulator({{0, 0}, {1, 0}}).Triangulate().empty());
    EXPECT_TRUE(Triangulator({}).Triangulate().empty());

    // (1, 0) lies on the edge from (0, 0) to (2, 0) of the ear at corner 0 of this outline, so
    // no triangle may span that edge without it.
    const std::vector<Vector2> onEdge = {{0, 0}, {1, 0}, {2, 0}, {1, 1}};
    const std::vector<int> t = Triangulator(onEdge).Triangulate();
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        std::set<int> corners = {t[i], t[i + 1], t[i + 2]};
        EXPECT_FALSE(corners.count(0) && corners.count(2) && !corners.count(1));
    }
}

// The extruded square: 8 vertices, 2·6 + 24 = 36 indices; caps clamp to z ≤ 0 and z ≥ 0.
TEST(SpriteExtruder, SquarePrism) {
    const std::vector<Vector2> square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    auto mesh = SpriteExtruder::ExtrudeOutline(square, -0.249f, 0.249f);
    ASSERT_EQ(mesh->vertexCount(), 8);
    ASSERT_EQ(mesh->triangles().size(), 36u);
    EXPECT_FLOAT_EQ(mesh->vertices()[0].z, -0.249f);
    EXPECT_FLOAT_EQ(mesh->vertices()[4].z, 0.249f);
    // The back cap is the front cap reversed and moved by n.
    const auto& t = mesh->triangles();
    for (int k = 0; k < 6; k += 3) {
        EXPECT_EQ(t[6 + k], 4 + t[k + 2]);
        EXPECT_EQ(t[6 + k + 2], 4 + t[k]);
    }
    // The first side quad.
    EXPECT_EQ(std::vector<int>(t.begin() + 12, t.begin() + 18), (std::vector<int>{0, 1, 4, 1, 5, 4}));

    auto clamped = SpriteExtruder::ExtrudeOutline(square, 0.3f, -0.1f);
    EXPECT_FLOAT_EQ(clamped->vertices()[0].z, 0);
    EXPECT_FLOAT_EQ(clamped->vertices()[4].z, 0);
    // Two points: no caps, the side quads all the same.
    EXPECT_EQ(SpriteExtruder::ExtrudeOutline({{0, 0}, {1, 0}}, -1, 1)->triangles().size(), 12u);
}

// At start the sprite gets a "<name>Collider3D" child with the prism on a mesh collider, and its
// 2D collider becomes a disabled trigger.
TEST(SpriteExtruder, StartMakesTheChildCollider) {
    engine::HeadlessEngine e;
    auto& go = engine::GameObject::Create("Crate");
    go.transform().SetPosition({3, 0, 0});
    auto& polygon = go.AddComponent<engine::PolygonCollider2D>();
    polygon.SetPoints({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
    auto& extruder = go.AddComponent<SpriteExtruder>();
    e.step(1);
    ASSERT_TRUE(extruder.colliderObject);
    EXPECT_EQ(extruder.colliderObject->name(), "CrateCollider3D");
    EXPECT_EQ(extruder.colliderObject->transform().parent(), &go.transform());
    auto* collider = extruder.colliderObject->GetComponent<engine::MeshCollider>();
    ASSERT_NE(collider, nullptr);
    ASSERT_NE(collider->sharedMesh(), nullptr);
    EXPECT_EQ(collider->sharedMesh()->triangles.size(), 36u);
    EXPECT_TRUE(polygon.isTrigger());
    EXPECT_FALSE(polygon.enabled());
    // A ray from the front hits the prism.
    engine::RaycastHit hit;
    EXPECT_TRUE(engine::Physics::Raycast(engine::Ray({3, 0, -5}, {0, 0, 1}), hit));
}

// The digital clock: a count-up rolls 23:59:59 to 00:00; a count-down fires once after a second
// and keeps showing zero; carries are one unit (90 s adds a minute); a tick drops the excess.
TEST(DigitalTimerControl, CountsRollsAndFinishes) {
    engine::HeadlessEngine e;
    auto& go = engine::GameObject::Create("Clock");
    auto& label = go.AddComponent<engine::WorldText>();
    auto& clock = go.AddComponent<DigitalTimerControl>();
    clock.timeText = &label;
    clock.SetTime({23, 59, 59});
    e.step(4, 0.25);  // 1 s
    EXPECT_EQ(label.text(), "00:00");
    EXPECT_EQ(clock.hour, 0);
    EXPECT_EQ(clock.second, 0);
    e.step(2, 0.25);
    EXPECT_EQ(label.text(), "00 00") << "the separator blinks";

    auto& downGo = engine::GameObject::Create("CountDown");
    auto& downLabel = downGo.AddComponent<engine::WorldText>();
    auto& down = downGo.AddComponent<DigitalTimerControl>();
    down.timeText = &downLabel;
    down.isCountDownTimer = true;
    down.timeFormat = DigitalTimerControl::ETimeFormat::HourAndMinuteAndSecond;
    down.useBlink = false;
    int fired = 0;
    down.countDownFinishCallback.push_back([&](const void* data) {
        EXPECT_EQ(data, nullptr);
        ++fired;
    });
    down.SetTime({0, 0, 1});
    e.step(3, 0.25);
    EXPECT_EQ(fired, 0);
    e.step(1, 0.25);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(downLabel.text(), "00:00:00");
    e.step(8, 0.25);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(down.isFinished);
    EXPECT_EQ(downLabel.text(), "00:00:00");

    DigitalTimerControl plain;
    plain.IncreaseTime(90);
    EXPECT_EQ(plain.minute, 1);
    EXPECT_EQ(plain.second, 0) << "the 30 spare seconds are dropped";
    plain.SetTime({0, 0, -1});
    EXPECT_EQ(plain.hour, 23);
    EXPECT_EQ(plain.minute, 59);
    EXPECT_EQ(plain.second, 59);
}

// Frames of 0.3 s tick on every fourth frame (1.2 s), the excess past the second dropped.
TEST(DigitalTimerControl, TickDropsTheExcess) {
    engine::HeadlessEngine e;
    auto& clock = engine::GameObject::Create("Clock").AddComponent<DigitalTimerControl>();
    clock.timeFormat = DigitalTimerControl::ETimeFormat::MinuteAndSecond;
    e.step(3, 0.3);
    EXPECT_EQ(clock.second, 0);
    e.step(1, 0.3);
    EXPECT_EQ(clock.second, 1);
    EXPECT_FLOAT_EQ(clock.tickTimer, 0);
    e.step(4, 0.3);
    EXPECT_EQ(clock.second, 2);
    EXPECT_EQ(clock.FormatTime().substr(0, 2), "00");
}

// Line lengths and world positions, the quad's aspect and a fake gravity on a mass-2 body.
TEST(LineAndQuadUtilities, LengthsPositionsAndAspect) {
    engine::HeadlessEngine e;
    auto& go = engine::GameObject::Create("Line");
    auto& line = go.AddComponent<engine::LineRenderer>();
    line.SetPositions({{0, 0, 0}, {3, 4, 0}, {3, 4, 12}});
    EXPECT_FLOAT_EQ(LineRendererUtility::GetTotalLength(line), 17);  // 5 + 12
    EXPECT_FLOAT_EQ(LineRendererUtility::GetTotalLength(std::vector<Vector3>{{0, 0, 0}, {3, 4, 0}}), 5);
    EXPECT_FLOAT_EQ(LineRendererUtility::GetTotalLength(std::vector<Vector3>{{1, 1, 1}}), 0);
    line.SetUseWorldSpace(false);
    go.transform().SetPosition({1, 2, 3});
    go.transform().SetEulerAngles({0, 0, 90});
    const auto world = LineRendererUtility::GetWorldPositions(line);
    ASSERT_EQ(world.size(), 3u);
    EXPECT_EQ(world[1], Vector3(4, 6, 3));
    line.SetPositions({{5, 5, 5}});
    EXPECT_FLOAT_EQ(LineRendererUtility::GetTotalLength(line), 0);

    auto& quad = engine::GameObject::Create("Quad");
    auto material = std::make_shared<engine::Material>();
    material->SetTexture("_MainTex", std::make_shared<engine::Texture2D>(512, 256));
    quad.AddComponent<engine::MeshRenderer>().SetSharedMaterial(material);
    quad.transform().SetLocalScale({3, 7, 5});
    quad.AddComponent<SetQuadSizeToMatchTheSprite>().SetNativeSize();
    EXPECT_EQ(quad.transform().localScale(), Vector3(3, 1.5f, 1));
}

namespace {
struct FixedCounter : engine::Component {
    ENGINE_TYPE_NAME(FixedCounter)
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};
}  // namespace

TEST(FakeGravity3D, MassTwoBodyAcceleratesAtHalfTheForce) {
    engine::HeadlessEngine e;
    auto& go = engine::GameObject::Create("Ball");
    go.AddComponent<engine::SphereCollider>();
    auto& body = go.AddComponent<engine::Rigidbody>();
    body.SetMass(2);
    body.SetUseGravity(false);
    go.AddComponent<FakeGravity3D>().gravity = {0, -9.81f, 0};
    auto& counter = go.AddComponent<FixedCounter>();
    e.step(30);
    ASSERT_GT(counter.steps, 0);
    const float seconds = static_cast<float>(counter.steps) * engine::Time::fixedDeltaTime();
    EXPECT_NEAR(body.velocity().y / seconds, -4.905f, 1e-3f);
    EXPECT_NEAR(body.velocity().x, 0, 1e-6f);
}

// The material override pair: on twice then off once leaves the normal look; off with nothing
// registered does nothing; a toggle before start works; a second component with the same key
// at start keeps the first entry without failing.
TEST(OverrideSpineMaterial, TogglesThePair) {
    using Codes::Levels::Common::Utils::SpineUtils::OverrideSpineMaterial;
    engine::HeadlessEngine e;
    auto original = std::make_shared<engine::Material>();
    auto tinted = std::make_shared<engine::Material>();
    auto stunned = std::make_shared<engine::Material>();
    auto& go = engine::GameObject::Create("Hero");
    auto& skeleton = go.AddComponent<engine::SkeletonAnimation>();
    auto& manual = go.AddComponent<OverrideSpineMaterial>();
    manual.autoOverrideInStart = false;
    manual.originalMaterial = original;
    manual.replacementMaterial = tinted;
    manual.ToggleMaterial(false);
    EXPECT_FALSE(skeleton.HasMaterialOverride(original));
    manual.ToggleMaterial(true);  // before start: the skeleton is fetched on first use
    manual.ToggleMaterial(true);
    EXPECT_TRUE(skeleton.HasMaterialOverride(original));
    manual.ToggleMaterial(false);
    EXPECT_FALSE(skeleton.HasMaterialOverride(original));
    manual.ToggleMaterial(true);

    auto& automatic = go.AddComponent<OverrideSpineMaterial>();
    automatic.originalMaterial = original;
    automatic.replacementMaterial = stunned;
    engine::LogCapture log;
    e.step(1);
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0u);
    EXPECT_TRUE(skeleton.HasMaterialOverride(original));
    manual.ToggleMaterial(false);
    EXPECT_FALSE(skeleton.HasMaterialOverride(original));
    // With auto override off, the start leaves the normal look.
    auto& other = engine::GameObject::Create("Other");
    auto& otherSkeleton = other.AddComponent<engine::SkeletonAnimation>();
    auto& off = other.AddComponent<OverrideSpineMaterial>();
    off.autoOverrideInStart = false;
    off.originalMaterial = original;
    e.step(1);
    EXPECT_FALSE(otherSkeleton.HasMaterialOverride(original));
}

// Mirroring the device clock: the local hour, minute and second each frame.
TEST(DigitalTimerControl, MirrorsTheDeviceClock) {
    engine::HeadlessEngine e;
    auto previous = engine::Clock::Current();
    // 2026-03-01 13:45:07 UTC, shown two hours ahead.
    engine::Clock::SetCurrent(std::make_shared<engine::FixedClock>(1772372707000LL, 120));
    auto& go = engine::GameObject::Create("Clock");
    auto& label = go.AddComponent<engine::WorldText>();
    auto& clock = go.AddComponent<DigitalTimerControl>();
    clock.timeText = &label;
    clock.useSystemTime = true;
    clock.timeFormat = DigitalTimerControl::ETimeFormat::HourAndMinuteAndSecond;
    e.step(1);
    EXPECT_EQ(label.text(), "15:45:07");
    engine::Clock::SetCurrent(previous);
}
