#include "Codes/Levels/L052/WaitForDownloadMainActorController.h"

#include "Codes/Levels/L052/Container/WebDownloadApp/WebDownloadApp.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include <array>

#include "engine/physics/Physics2D.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L052 {

namespace tween = engine::tween;

void WaitForDownloadMainActorController::InitActor() {
    AbstractMouseMainActorController::InitActor();
    if (auto* input = GetInputController()) {
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IInputMoveActor*>(this));
        SwitchInputEnabled(true);
    }
    engine::EveryUpdate(*this).Subscribe(*this, [this](engine::Unit) {
        auto* m = Model();
        if (m && m->CarGameRunning.Value()) UpdateSteering();
    });
}

void WaitForDownloadMainActorController::UpdateSteering() {
    auto* input = GetInputController();
    const bool steering = input && input->IsPressingInteraction() && IsHoveringSteerButton();
    Send<Container::Command::ChangeGameSteeringCommand>(steering);
}

Container::WebDownloadApp::WebAppClickableItem* WaitForDownloadMainActorController::HoveredButton() const {
    // The first app button under the cursor's point (the pointer's own collider is none).
    std::array<engine::Collider2D*, 8> hits{};
    const engine::Vector3 p = transform().position();
    const int count = engine::Physics2D::OverlapPointAll(engine::Vector2(p.x, p.y), engine::Physics2D::DefaultRaycastLayers, hits.data(),
                                                         static_cast<int>(hits.size()));
    for (int i = 0; i < count; ++i)
        if (auto* button = hits[static_cast<size_t>(i)]->gameObject().GetComponent<Container::WebDownloadApp::WebAppClickableItem>())
            return button;
    return nullptr;
}

bool WaitForDownloadMainActorController::IsHoveringSteerButton() {
    auto* item = HoveredButton();
    return item && item->IsHoverSteerButton();
}

void WaitForDownloadMainActorController::PerformInteraction(bool isPressed) {
    AbstractMouseMainActorController::PerformInteraction(isPressed);
    if (!isPressed) return;
    tween::Scale(transform(), clickScale, clickDownDuration);
    tween::Scale(transform(), 1.0f, clickUpDuration).SetEase(engine::Ease::OutBack).SetDelay(clickDownDuration);
}

}  // namespace Codes::Levels::L052
