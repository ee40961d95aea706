/*
 * Switches the hand between two modes: moved by player input and tilted, or pinned to a box's grab
 * point. The draw-out event starts and ends the pinned mode, and followTarget tells Update which
 * one applies. Side markers meanwhile report to the model and start a timed block that presses are
 * checked against.
 */
#include "Codes/Levels/L016/WaitForHolidayMainActorController.h"

#include "Codes/Modules/InputSystem/GameInput.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L016 {

using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace Event = Container::Event;
namespace tween = engine::tween;

// Maps x linearly onto the rotation range, reversed. With x from -5 to 5 and rotation from -10 to
// 30, x = -5 gives 30, x = 0 gives 10 and x = 5 gives -10. Nothing clamps t, so x = 10 gives t =
// 1.5 and a tilt of -30.
float WaitForHolidayMainActorController::TiltZ(float x, const MorvLib::Types::MinMaxFloat& xRange,
                                               const MorvLib::Types::MinMaxFloat& rotation) {
    const float span = xRange.Max - xRange.Min;
    // A range of zero width would divide by zero; t = 0 yields rotation.Max instead.
    const float t = span == 0.0f ? 0.0f : (x - xRange.Min) / span;
    return rotation.Max - t * (rotation.Max - rotation.Min);
}

void WaitForHolidayMainActorController::InitActor() {
    AbstractHandMainActorController::InitActor();
    if (auto* input = GetInputController()) {
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IInputMoveActor*>(this));
        SwitchInputEnabled(true);
    }
    // The handler captures this, so its registration must end with the component.
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyDrawOutAdventBoxArgs>::Create(
                   this, [this](Sender, const Event::NotifyDrawOutAdventBoxArgs& a) { OnDrawOutAdventBox(a); }));
}

void WaitForHolidayMainActorController::PerformInteraction(bool isPressed) {
    if (!isPressed || isInteractionBlocked) return;
    if (auto* actor = interactableActor.get()) actor->HandleActorInteractions();
}

void WaitForHolidayMainActorController::Update() {
    if (auto* target = followTarget.get()) {
        transform().SetPosition(target->position());
        return;
    }
    AbstractHandMainActorController::Update();
    // Comes after the base update so that the tilt is computed from the x that update leaves.
    TiltHand();
}

void WaitForHolidayMainActorController::TiltHand() {
    engine::Vector3 euler = transform().localEulerAngles();
    euler.z = TiltZ(transform().localPosition().x, screenXRange, rotationRange);
    transform().SetLocalEulerAngles(euler);
}

void WaitForHolidayMainActorController::OnTriggerEnter2D(engine::Collider2D& other) {
    auto* marker = other.gameObject().GetComponent<Gameplay::LeftRightDetector>();
    if (!marker) return;
    auto* model = Container::WaitForHolidayContainer::LiveModel();
    // The comparison has to precede the command below, which runs at once: afterwards the sides
    // would match and no block would start.
    if (model && model->isHandOnRight.Value() != marker->IsOnRight()) {
        // A timer left running would end the new block early: with changes at 0 s and 0.6 s,
        // touching must come back at 1.6 s, not at 1 s.
        if (hasUnblockTimer) unblockTimer.DisposableTimer.Dispose();
        isInteractionBlocked = true;
        unblockTimer = RxTimerExtension::AttachRxTimer(*this, 1.0f, [this] {
            isInteractionBlocked = false;
            hasUnblockTimer = false;
        });
        hasUnblockTimer = true;
    }
    SendWhileLive(Container::Command::ChangeHandOnRightCommand(marker->IsOnRight()));
}

void WaitForHolidayMainActorController::OnDrawOutAdventBox(const Event::NotifyDrawOutAdventBoxArgs& args) {
    if (args.isGrabbing) {
        SwitchInputEnabled(false);
        auto* point = args.grabPoint.get();
        if (!point) return;
        const engine::Vector3 target = point->position();
        // The callback holds a checked reference, not the raw pointer, because the point may be
        // destroyed before the move completes.
        engine::Ref<engine::Transform> grab(point);
        tween::Move(transform(), target, 0.3f).SetDelay(0.1f).OnComplete(*this, [this, grab] { followTarget = grab; });
    } else {
        SwitchInputEnabled(true);
        followTarget = engine::Ref<engine::Transform>();
        PunchHand(-1.0f);
    }
}

void WaitForHolidayMainActorController::PunchHand(float z) {
    auto* pivot = handPivot.get();
    if (!pivot) return;
    // Starting from zero keeps the leftover angle of an interrupted shake from becoming the base
    // of the next one.
    pivot->SetLocalEulerAngles({0, 0, 0});
    tween::PunchRotation(*pivot, {0, 0, z}, 0.2f, 10, 1.0f).OnComplete(*this, [this] {
        if (auto* p = handPivot.get()) p->SetLocalEulerAngles({0, 0, 0});
    });
}

}  // namespace Codes::Levels::L016
