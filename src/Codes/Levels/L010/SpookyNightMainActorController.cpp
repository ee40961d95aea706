/*
 * Turns a view transform by the player's move input, and lets a scene event take that movement
 * over for a while. InitActor wires up the input, the control type and the event; after that
 * Update applies the stored direction frame by frame. ForceLookAt raises isForcingLook_, which
 * makes Update and the interaction handler return early until its timer lowers the flag.
 */
#include "Codes/Levels/L010/SpookyNightMainActorController.h"

#include <algorithm>

#include "Codes/Levels/L010/Container/ViewController/SpookyEyelidController.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L010 {

using Container::EPlayerControlType;
using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

void SpookyNightMainActorController::InitActor() {
    LevelMainActorController::InitActor();
    if (auto* input = GetInputController()) {
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IInputMoveActor*>(this));
        SwitchInputEnabled(true);
    }
    if (auto* model = Model())
        model->PlayerControlType.Subscribe(*this, [this](EPlayerControlType type) {
            // Update does not check the control type, so a direction still stored when control
            // passes to the hand could go on turning the view.
            moveInput_ = {};
            SwitchInputEnabled(type == EPlayerControlType::EyeControl);
        });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Container::Event::NotifyForceToSeeSpookyItemEventArgs>::Create(
                   this, [this](Sender, const Container::Event::NotifyForceToSeeSpookyItemEventArgs& e) { ForceLookAt(e.worldPoint); }));
}

void SpookyNightMainActorController::OnStartPerformInteraction(bool isPressed) {
    if (!isPressed || isForcingLook_) return;
    auto* model = Model();
    if (!model || model->IsLightOn.Value()) return;
    ModelViewControllerExtension::SendCommand(*this, Container::Command::ChangePlayerControlTypeCommand(EPlayerControlType::HandControl));
    D::Log("Change to hand");
}

void SpookyNightMainActorController::ForceLookAt(const engine::Vector3& worldPoint) {
    isForcingLook_ = true;
    // Without this the earlier look's timer would end the later one too soon: with looks at 0 s
    // and 2 s and the default times, it would clear the flag at 3.4 s instead of 5.4 s.
    forceTimer_.DisposableTimer.Dispose();
    if (auto* look = lookTransform.get()) {
        // The ranges limit the local position, so the point must be in the parent's space before
        // it is clamped.
        engine::Vector3 local = look->parent() ? look->parent()->InverseTransformPoint(worldPoint) : worldPoint;
        local.x = std::clamp(local.x, yawRange.Min, yawRange.Max);
        local.y = std::clamp(local.y, pitchRange.Min, pitchRange.Max);
        local.z = look->localPosition().z;
        // A turn still running from an earlier look would compete with the new one for the same
        // position.
        tween::Kill(*look);
        tween::LocalMove(*look, local, forceLookAtTweenDuration).SetEase(engine::Ease::OutCubic);
    }
    if (auto* eyelids = eyelidController.get()) eyelids->ForceOpenEyeWhenScared(forceLookAtTweenDuration);
    forceTimer_ = RxTimerExtension::AttachRxTimer(*this, forceLookAtTweenDuration + forceSeeingDuration, [this] { isForcingLook_ = false; });
}

void SpookyNightMainActorController::Update() {
    if (isForcingLook_) return;
    auto* look = lookTransform.get();
    if (!look || moveInput_.sqrMagnitude() < 1e-8f) return;
    engine::Vector3 p = look->localPosition();
    const float dt = engine::Time::deltaTime();
    // At x 8.9 with full right input and a 0.02 s frame, 8.9 + 7 * 0.02 gives 9.04, which is held
    // at 9.
    p.x = std::clamp(p.x + moveInput_.x * turnSpeed * dt, yawRange.Min, yawRange.Max);
    p.y = std::clamp(p.y + moveInput_.y * turnSpeed * dt, pitchRange.Min, pitchRange.Max);
    look->SetLocalPosition(p);
}

}  // namespace Codes::Levels::L010
