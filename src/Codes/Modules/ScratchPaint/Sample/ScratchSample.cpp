/*
 * Connects player input and logging to the first scratch manager found in the scene. Start looks
 * up the manager and the input source, registers this component for input callbacks and subscribes
 * to the erase progress. After that the callbacks begin and end strokes or switch the mode, while
 * Update supplies the positions in between.
 */
#include "Codes/Modules/ScratchPaint/Sample/ScratchSample.h"

#include "MorvLib/Core/Logger/D.h"
#include "engine/core/Log.h"
#include "engine/input/InputDevice.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Codes::Modules::ScratchPaint::Sample {

using MorvLib::Core::Logger::D;
using MorvLib::Core::Logger::LogType;

void ScratchSample::Start() {
    auto managers = engine::FindObjectsOfType<ScratchManager>();
    scratchManager = managers.empty() ? nullptr : managers.front();
    auto inputs = engine::FindObjectsOfType<InputSystem::GameInput>();
    gameInput = inputs.empty() ? nullptr : inputs.front();
    if (gameInput) {
        // The inner cast picks one of the three actor bases as the path to IGameInputActor; a
        // direct cast would be ambiguous if more than one of them leads there.
        gameInput->RegisterCommand(static_cast<InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<InputSystem::Actor::Base::IInputInteractionActor*>(this)));
        gameInput->SwitchInputEnabled(true);
    } else {
        engine::Log::Error("ScratchSample on '" + gameObject().name() + "': no GameInput in the scene");
    }
    if (!scratchManager) {
        engine::Log::Error("ScratchSample on '" + gameObject().name() + "': no ScratchManager in the scene");
        return;
    }
    // Progress is optional: without it scratching still works and nothing is logged.
    if (ScratchEraseProgress* progress = scratchManager->EraseProgress()) {
        // Bound to this component, so the event stops calling the listener once the component is
        // gone.
        progress->OnCompleted.AddListener(engine::LiveHandler<void(float)>::Bind(this, [](float value) {
            D::Log("scratch complete {0}", LogType::Information, engine::Color(0, 1, 1), value);
        }));
        progress->OnProgress.AddListener(engine::LiveHandler<void(float)>::Bind(this, [](float value) {
            D::Log("scratch onprogress: {0}", LogType::Information, engine::Color(0, 1, 0), value);
        }));
    }
}

engine::Vector2 ScratchSample::PointerPosition() { return engine::Mouse::current().position().ReadVector2(); }

void ScratchSample::Update() {
    if (scratchManager) scratchManager->DrawAtScreenPosition(PointerPosition());
}

void ScratchSample::OnStartPerformInteraction(bool isPressed) {
    if (!scratchManager) return;
    if (isPressed) {
        scratchManager->StartDrawAtScreenPosition(PointerPosition());
    } else {
        scratchManager->ReleaseDraw();
    }
}

void ScratchSample::OnStartPerformLeft(bool isPressed) {
    if (isPressed && scratchManager) scratchManager->SetScratchMode(Core::ScratchMode::Restore);
}

// The flag is not read, so any call selects Erase, whereas the left button acts on a press only.
void ScratchSample::OnStartPerformRight(bool) {
    if (scratchManager) scratchManager->SetScratchMode(Core::ScratchMode::Erase);
}

}  // namespace Codes::Modules::ScratchPaint::Sample
