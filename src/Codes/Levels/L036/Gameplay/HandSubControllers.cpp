/*
 * Two hand-like actors switch their own input on and off as the level's control mode changes. In
 * InitActor each registers with its input component and subscribes to the shared model; from then
 * on the model's values drive SetInput and the slides. Presses go to the base class for the touch
 * itself, and the aim also reports each press as a try.
 */
#include "Codes/Levels/L036/Gameplay/HandSubControllers.h"

#include <string>

#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L036::Gameplay {

namespace tween = engine::tween;
using Container::EPlayerControlType;
using MorvLib::Core::Logger::D;

// ---- LeftHandSubController

void LeftHandSubController::InitActor() {
    AbstractHandMainActorController::InitActor();
    if (auto* input = inputController.get()) input->RegisterCommand(*this);
    Container::PostPhotoContainer::StartingModel()->PlayerControlType.Subscribe(*this, [this](EPlayerControlType t) { OnPlayerControlTypeChanged(t); });
}

// Each switch of the input goes through here, so the flag that IsInputOn returns stays in step
// with the component.
void LeftHandSubController::SetInput(bool on) {
    inputOn_ = on;
    SwitchInputEnabled(on);
}

void LeftHandSubController::EnableInput() { SetInput(true); }

void LeftHandSubController::OnPlayerControlTypeChanged(EPlayerControlType type) {
    if (type == EPlayerControlType::LeftHand) {
        // A slide back to the hiding place may still be running; left alive, it would pull on the
        // same transform as the new one.
        tween::Kill(transform());
        if (auto* mark = showPosMark.get())
            tween::Move(transform(), mark->position(), autoMoveSpeed)
                .SetSpeedBased()
                .SetEase(engine::Ease::OutCubic)
                .SetTarget(transform())
                .OnComplete(*this, [this] { EnableInput(); });
        return;
    }
    // Input goes off before the hand moves, so no press is taken while it slides away.
    SetInput(false);
    tween::Kill(transform());
    if (auto* mark = hidePosMark.get())
        tween::Move(transform(), mark->position(), autoMoveSpeed).SetSpeedBased().SetEase(engine::Ease::InCubic).SetTarget(transform());
}

void LeftHandSubController::PerformInteraction(bool pressed) {
    // The finger is its own tween target, so killing the hand's slide does not cut off a bend in
    // progress.
    if (auto* f = finger.get())
        tween::LocalRotate(*f, engine::Vector3(0, 0, pressed ? fingerRotationPress : fingerRotationOri), fingerRotateDuration).SetTarget(*f);
    if (pressed) AbstractHandMainActorController::PerformInteraction(true);
}

// ---- VirtualAimSubController

void VirtualAimSubController::InitActor() {
    AbstractHandMainActorController::InitActor();
    if (auto* input = inputController.get()) input->RegisterCommand(*this);
    auto* model = Container::PostPhotoContainer::StartingModel();
    model->PlayerControlType.Subscribe(*this, [this](EPlayerControlType t) { OnPlayerControlTypeChanged(t); });
    model->IsSpotGameFinished.Subscribe(*this, [this](bool finished) { OnSpotGameFinishedChanged(finished); });
}

void VirtualAimSubController::SetInput(bool on) {
    inputOn_ = on;
    SwitchInputEnabled(on);
}

void VirtualAimSubController::OnPlayerControlTypeChanged(EPlayerControlType type) {
    auto* model = Container::PostPhotoContainer::LiveModel();
    // The finished flag is tested here too, because the mode can turn to VirtualAim after the win.
    // Without a live model the input stays off.
    SetInput(type == EPlayerControlType::VirtualAim && model && !model->IsSpotGameFinished.Value());
}

void VirtualAimSubController::OnSpotGameFinishedChanged(bool finished) {
    if (!finished) return;
    SetInput(false);
    if (auto* spot = hideSpot.get()) tween::Move(transform(), spot->position(), 1.0f).SetEase(engine::Ease::InCubic).SetTarget(transform());
}

void VirtualAimSubController::PerformInteraction(bool pressed) {
    if (!pressed) return;
    bool hit = false;
    if (auto* actor = interactableActor.get()) {
        // Any collider makes a hit, including a spot found earlier, so pressing the same spot
        // twice does not cost a miss.
        if (actor->HoverRaycast().collider) {
            AbstractHandMainActorController::PerformInteraction(true);
            hit = true;
        }
    }
    if (!hit) D::Log(std::string("Spot fail"));
    SendWhileLive(Container::Command::TrySpotCommand(hit, transform().position()));
}

}  // namespace Codes::Levels::L036::Gameplay
