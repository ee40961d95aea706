/*
 * Admits one live instance and forwards the engine's frame and quit callbacks to Game; static
 * flags outlive the instance, so a replacement repeats the frame-rate and persistence set-up but
 * not the start-up sequence.
 */
#include "Codes/GameInit.h"

#include "engine/core/Log.h"

#include "MorvLib/Core/Game.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/scene/Application.h"

namespace Codes {

using MorvLib::Core::Game;
using MorvLib::Core::Logger::D;

void GameInit::Awake() {
    GameInit* held = Held();
    if (held && held->GetInstanceID() != GetInstanceID()) {
        D::Info(std::string("An instance of ") + held->TypeName() + " already exist : " + held->name() +
                ", So destroy this instance : " + name() + "!!");
        engine::Destroy(this);
        return;
    }
    engine::Application::SetTargetFrameRate(engine::Application::isMobilePlatform() ? 30 : 60);
    engine::DontDestroyOnLoad(gameObject());
    if (hasInitialized_ || started_) return;
    // Set before the sequence is called, so a later Awake, or one raised from inside the sequence,
    // cannot start it again.
    started_ = true;
    if (startupSequence) {
        startupSequence(*this);
    } else {
        engine::Log::Warning("GameInit: no start-up sequence is installed, so the game services are not started");
    }
}

void GameInit::Update() { Game::Update(); }

void GameInit::LateUpdate() {
    Game::LateUpdate();
    Game::FrameCompleteUpdate();
}

void GameInit::OnApplicationQuit() { Game::Close(); }

}  // namespace Codes
