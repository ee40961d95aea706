/*
 * Runs trigger detectors, two camera locks and a height-driven scale inside a headless engine and
 * compares what they report or write with fixed values. The detector test moves one kinematic body
 * between two trigger boxes and lets physics steps deliver the contacts, which small probe types
 * log. The camera test does not step the engine: it calls the extension callback directly on a
 * hand-made state. The scale test sets a height, steps a frame and reads the scale back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Codes/Levels/Common/Characters/FakePerspectiveScaleByY.h"
#include "Codes/Levels/Common/CinemachineExtension/LockCinemachineCamera.h"
#include "Codes/Levels/Common/LockCinemachineCameraRange.h"
#include "Codes/Levels/Common/Triggers/AbstractDetector.h"
#include "engine/camera/CameraState.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/time/Time.h"

using namespace Codes::Levels::Common::Triggers;
using Codes::Levels::Common::LockCinemachineCameraRange;
using Codes::Levels::Common::Characters::FakePerspectiveScaleByY;
using Codes::Levels::Common::CinemachineExtension::LockCinemachineCamera;
using engine::Vector3;

namespace {

struct ExitOnly : AbstractDetector, IDetectorExit {
    ENGINE_TYPE_NAME(ExitOnly)
    std::vector<std::string> seen;
    void OnExit(engine::Collider2D& other) override { seen.push_back("exit " + other.gameObject().name()); }
};

// Enter and exit go into one list, so their order is checked too. Stays are only counted, because
// their number depends on how many physics steps ran.
struct AllThree : AbstractDetector, IDetectorEnter, IDetectorExit, IDetectorStay {
    ENGINE_TYPE_NAME(AllThree)
    std::vector<std::string> seen;
    int stays = 0;
    void OnEnter(engine::Collider2D& other) override { seen.push_back("enter " + other.gameObject().name()); }
    void OnExit(engine::Collider2D& other) override { seen.push_back("exit " + other.gameObject().name()); }
    void OnStay(engine::Collider2D&) override { ++stays; }
};

// Makes a 2 by 2 box that reports overlaps as a trigger instead of blocking. The caller adds the
// detector and moves the zone if it must not share its place with another.
engine::GameObject& Zone(const std::string& name) {
    auto& go = engine::GameObject::Create(name);
    auto& box = go.AddComponent<engine::BoxCollider2D>();
    box.SetSize(engine::Vector2(2, 2));
    box.SetIsTrigger(true);
    return go;
}

}  // namespace

// A detector hears only the contacts of the interfaces it implements.
TEST(Detectors, EachHearsOnlyTheContactsItImplements) {
    engine::HeadlessEngine e;
    auto& exitZone = Zone("Stairs");
    auto& exitOnly = exitZone.AddComponent<ExitOnly>();
    auto& allZone = Zone("Crowd");
    // Ten units apart, the two 2-wide zones can never both touch the 0.5-wide walker, so one jump
    // leaves the first and enters the second.
    allZone.transform().SetPosition(Vector3(10, 0, 0));
    auto& all = allZone.AddComponent<AllThree>();

    auto& walker = engine::GameObject::Create("Walker");
    auto& body = walker.AddComponent<engine::Rigidbody2D>();
    // A kinematic body is not moved by gravity, so the walker stays where the test puts it.
    body.SetBodyType(engine::RigidbodyType2D::Kinematic);
    walker.AddComponent<engine::BoxCollider2D>().SetSize(engine::Vector2(0.5f, 0.5f));
    // Frames as long as the fixed step keep frames and physics steps in pace, which the stay count
    // below relies on.
    const double step = engine::Time::fixedDeltaTime();
    e.step(5, step);  // in the stairs
    walker.transform().SetPosition(Vector3(10, 0, 0));
    e.step(5, step);  // out of the stairs, into the crowd
    walker.transform().SetPosition(Vector3(30, 0, 0));
    e.step(3, step);

    EXPECT_EQ(exitOnly.seen, std::vector<std::string>{"exit Walker"});
    EXPECT_EQ(all.seen, (std::vector<std::string>{"enter Walker", "exit Walker"}));
    // Five frames pass inside the crowd zone; asking for three leaves room for the steps that
    // report the enter or the exit.
    EXPECT_GE(all.stays, 3) << "a stay every physics step while overlapping";
}

// The camera locks act only after the body stage.
TEST(CameraLocks, PinAndClampLockedAxesAfterTheBody) {
    engine::HeadlessEngine e;
    auto& go = engine::GameObject::Create("Virtual Camera");
    auto& camera = go.AddComponent<engine::VirtualCamera>();
    auto& pin = go.AddComponent<LockCinemachineCamera>();
    auto& range = go.AddComponent<LockCinemachineCameraRange>();
    // Each call starts from a fresh state holding only the raw position, so no result leaks into
    // the next check.
    auto run = [&](engine::VirtualCameraExtension& ext, engine::CameraStage stage, Vector3 raw) {
        engine::CameraState state;
        state.rawPosition = raw;
        ext.PostPipelineStageCallback(camera, stage, state, 0.02f);
        return state.rawPosition;
    };

    // The defaults pin y to 0 and let x and z follow.
    EXPECT_EQ(run(pin, engine::CameraStage::Body, Vector3(3, 4, -10)), Vector3(3, 0, -10));
    EXPECT_EQ(run(pin, engine::CameraStage::Aim, Vector3(3, 4, -10)), Vector3(3, 4, -10)) << "other stages left alone";
    // Each flag is now the reverse of its default: x goes from 3 to 7, z from -10 to -5, and the
    // released y keeps its 4.
    pin.lockX = true;
    pin.lockXPosition = 7;
    pin.lockZ = true;
    pin.lockZPosition = -5;
    pin.lockY = false;
    EXPECT_EQ(run(pin, engine::CameraStage::Body, Vector3(3, 4, -10)), Vector3(7, 4, -5));

    range.lockYPositionRange = {-2, 3};
    struct Case {
        float rawY, wantY;
    };
    // Covers above, below, inside and both bounds: 5 comes down to 3, -4 comes up to -2, and the
    // bounds themselves pass unchanged. The x of 9 passes too, as its lock is still off.
    for (Case c : {Case{5, 3}, Case{-4, -2}, Case{1, 1}, Case{3, 3}, Case{-2, -2}}) {
        EXPECT_EQ(run(range, engine::CameraStage::Body, Vector3(9, c.rawY, -10)), Vector3(9, c.wantY, -10)) << c.rawY;
        EXPECT_EQ(run(range, engine::CameraStage::Noise, Vector3(9, c.rawY, -10)).y, c.rawY);
    }
    range.lockX = true;
    range.lockXPositionRange = {0, 4};
    // With x locked as well, -1 is raised to 0, while y 0 already lies in its range and z 8 passes
    // through.
    EXPECT_EQ(run(range, engine::CameraStage::Body, Vector3(-1, 0, 8)), Vector3(0, 0, 8));
}

// The scale follows the height between the two reference heights and holds beyond them; equal
// reference heights leave the scale as it is (no ratio, no NaN).
TEST(FakePerspective, ScalesWithTheHeightAndKeepsTheScaleWithoutTwoHeights) {
    engine::HeadlessEngine e;
    auto& figure = engine::GameObject::Create("Figure");
    auto& fake = figure.AddComponent<FakePerspectiveScaleByY>();
    fake.y1 = 0;
    fake.y2 = 4;
    fake.y1Scale = 1.0f;
    fake.y2Scale = 0.5f;
    struct Case {
        float y, scale;
    };
    // Height 2 is half way from 0 to 4, so the scale is half way from 1.0 to 0.5, which is 0.75.
    // Heights -3 and 9 lie outside and take the nearer end's scale.
    for (Case c : {Case{0, 1.0f}, Case{4, 0.5f}, Case{2, 0.75f}, Case{-3, 1.0f}, Case{9, 0.5f}}) {
        figure.transform().SetLocalPosition(Vector3(1, c.y, 0));
        e.step(1);
        EXPECT_EQ(figure.transform().localScale(), Vector3(c.scale, c.scale, c.scale)) << c.y;
    }
    EXPECT_EQ(fake.refTransform.get(), &figure.transform()) << "its own transform when none is set";

    // Another object's height can drive it.
    auto& feet = engine::GameObject::Create("Feet");
    feet.transform().SetLocalPosition(Vector3(0, 4, 0));
    fake.refTransform = &feet.transform();
    e.step(1);
    EXPECT_EQ(figure.transform().localScale().x, 0.5f);

    fake.y2 = 0;  // two equal heights
    // A scale set by hand that neither reference scale would give, so a write by the component in
    // the next two frames would show.
    figure.transform().SetLocalScale(Vector3(0.8f, 0.8f, 0.8f));
    e.step(2);
    EXPECT_EQ(figure.transform().localScale(), Vector3(0.8f, 0.8f, 0.8f));
    float s = 0;
    // The return value tells the caller that there is no scale to use, which is how the component
    // knows to leave the transform alone.
    EXPECT_FALSE(fake.ScaleAt(0, s));
    EXPECT_FALSE(std::isnan(figure.transform().localScale().x));
}
