// The zoom follower keeps a camera's hung parts at their screen place and size while the camera
// zooms, and between zooms leaves them to whatever else moves them (the tutorial zooms its frame
// with a tween of its own while the camera keeps its size).
#include <gtest/gtest.h>

#include "Codes/Levels/Common/CinemachineExtension/ScaleWithCameraZoom.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"

using Codes::Levels::Common::CinemachineExtension::ScaleWithCameraZoom;
using engine::Vector3;

TEST(ScaleWithCameraZoom, FollowsEachZoomAndLeavesThePartAloneBetweenZooms) {
    engine::HeadlessEngine e;
    auto& cameraObject = engine::GameObject::Create("Camera");
    cameraObject.SetActive(false);
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(10);
    auto& part = engine::GameObject::Create("Frame", &cameraObject.transform()).transform();
    part.SetLocalPosition({2, 1, 10});
    auto& zoom = cameraObject.AddComponent<ScaleWithCameraZoom>();
    zoom.referenceSize = 10;
    zoom.parts = {&part};
    cameraObject.SetActive(true);
    e.step(1);

    auto expectPart = [&](const Vector3& position, float scale, const char* what) {
        SCOPED_TRACE(what);
        EXPECT_NEAR(part.localPosition().x, position.x, 1e-4f);
        EXPECT_NEAR(part.localPosition().y, position.y, 1e-4f);
        EXPECT_NEAR(part.localPosition().z, position.z, 1e-4f) << "z is left alone";
        EXPECT_NEAR(part.localScale().x, scale, 1e-4f);
        EXPECT_NEAR(part.localScale().y, scale, 1e-4f);
        EXPECT_NEAR(part.localScale().z, 1.0f, 1e-4f);
    };
    expectPart({2, 1, 10}, 1, "at the reference size, as authored");

    camera.SetOrthographicSize(5);
    e.step(1);
    expectPart({1, 0.5f, 10}, 0.5f, "zoomed in to half the size");

    part.SetLocalScale({2, 2, 1});  // another hand scales it while the camera holds its size
    e.step(3);
    expectPart({1, 0.5f, 10}, 2, "between zooms the other hand's scale stays");

    camera.SetOrthographicSize(10);
    e.step(1);
    expectPart({2, 1, 10}, 1, "the next zoom writes it again");

    // Held apart from the camera (as the page transition holds the frame), it is left alone; back
    // under the camera it is written for the size of then, though the size did not change since.
    part.SetParent(nullptr, false);
    part.SetLocalPosition({7, 7, 0});
    camera.SetOrthographicSize(4);
    e.step(1);
    EXPECT_EQ(part.localPosition(), Vector3(7, 7, 0)) << "not under the camera";
    part.SetParent(&cameraObject.transform(), false);
    e.step(1);
    expectPart({0.8f, 0.4f, 10}, 0.4f, "back under the camera");

    // Disabled, it writes nothing; enabled again, it writes the parts for the size of then.
    zoom.SetEnabled(false);
    camera.SetOrthographicSize(8);
    e.step(1);
    expectPart({0.8f, 0.4f, 10}, 0.4f, "disabled");
    zoom.SetEnabled(true);
    e.step(1);
    expectPart({1.6f, 0.8f, 10}, 0.8f, "enabled again");
}
