#pragma once
// The L004 desk alone (scenes/L004/DeskScene.h) in a headless engine: the level container fresh
// (and gone again at the end), a main camera over the desk top, both input components' state
// switches on as the level flow would set them once the introduction is over, and helpers to
// press keys and place the hands.
#include <string>

#include "Codes/Levels/L004/Container/WaitInClassContainer.h"
#include "Codes/Levels/LevelContainers.h"
#include "engine/core/Log.h"
#include "engine/app/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessEngine.h"
#include "scenes/L004/DeskScene.h"

namespace Tests::Levels::L004 {

// The scene "L004DeskFixture": a main camera over the desk top and the desk under a root at the
// world origin. Its builder keeps what it built for the fixture.
inline constexpr const char* kScene = "L004DeskFixture";
Scenes::L004::DeskParts& Built();
engine::Camera*& BuiltCamera();

struct DeskFixture {
    // The level's container fresh, and none left behind (declared before the engine, it ends
    // after it): the desk has no level flow to clear it.
    Tests::Levels::FreshContainers fresh;
    engine::HeadlessEngine e;
    engine::LogCapture log;
    Scenes::L004::DeskParts desk;
    engine::Camera* camera = nullptr;

    DeskFixture() {
        engine::SceneManager::LoadSceneNow(kScene);
        desk = Built();
        camera = BuiltCamera();
        desk.handInput->SetInputInternalState(true);
        desk.deskHandInput->SetInputInternalState(true);
        e.step(1);
    }
    // Presses the key for two frames (down now, up two frames later) and runs three frames.
    void Tap(const char* key = "space") {
        Play(std::string("0 key ") + key + " down\n2 key " + key + " up");
        e.step(3);
    }
    void Hold(const char* key) { Play(std::string("0 key ") + key + " down"); e.step(1); }
    void Let(const char* key) { Play(std::string("0 key ") + key + " up"); e.step(1); }
    static void Play(const std::string& script) {
        engine::PlayScript(engine::InputSystem::Current(), engine::InputScript::Parse(script, "desk test"));
    }
    void Seconds(double s) { e.step(static_cast<int>(s * 60.0 + 0.5)); }
    // Puts an object at a world point (a body's object follows at the next physics step).
    void Place(engine::Component& c, const engine::Vector3& world) {
        c.transform().SetPosition(world);
        e.step(2);
    }
    bool Logged(const std::string& text) const { return log.Contains(text); }
    int Count(const std::string& text) const {
        int n = 0;
        for (const auto& l : log.Lines()) n += l.text == text ? 1 : 0;
        return n;
    }
    Codes::Levels::L004::Container::Model::WaitInClassModel& Model() {
        return *Codes::Levels::L004::Container::WaitInClassContainer::Container()
                    ->GetModel<Codes::Levels::L004::Container::Model::WaitInClassModel>();
    }
    bool InputLive(const Codes::Modules::InputSystem::GameInput& input) const {
        return input.PlayerInputActions() && input.PlayerInputActions()->enabled();
    }
};

}  // namespace Tests::Levels::L004
