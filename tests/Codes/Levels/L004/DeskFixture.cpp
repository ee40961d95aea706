/*
 * Registers the scene whose builder makes the camera, then the desk that needs its pointer, and
 * leaves both in function-local statics for the DeskFixture constructor to copy after loading.
 */
#include "DeskFixture.h"

namespace Tests::Levels::L004 {

Scenes::L004::DeskParts& Built() {
    // Outlives the scene; each build overwrites it, so read it only after the load.
    static Scenes::L004::DeskParts parts;
    return parts;
}
// Returns a reference to the pointer so the builder can assign through it.
engine::Camera*& BuiltCamera() {
    static engine::Camera* camera = nullptr;
    return camera;
}

}  // namespace Tests::Levels::L004

ENGINE_SCENE("L004DeskFixture") {
    auto& cameraGo = engine::GameObject::Create("Main Camera");
    cameraGo.SetTag("MainCamera");
    cameraGo.transform().SetPosition({0, -25, -10});
    auto& camera = cameraGo.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(28);
    Tests::Levels::L004::BuiltCamera() = &camera;
    auto& root = engine::GameObject::Create("L004");
    Tests::Levels::L004::Built() = Scenes::L004::BuildDeskAndHands(root.transform(), &camera, nullptr);
}
