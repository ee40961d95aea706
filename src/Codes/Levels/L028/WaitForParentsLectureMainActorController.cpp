/*
 * Drives the phone hand: a press plays a short scripted finger bend and then goes on to whatever
 * the hand is over, while the frame updates keep the finger's bodies in step with the hand's.
 * GameState decides whether the input is on. The tap borrows that same switch for its duration, so
 * its last callback checks the state before switching the input on again.
 */
#include "Codes/Levels/L028/WaitForParentsLectureMainActorController.h"

#include <algorithm>
#include <string>

#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/core/Format.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L028 {

using MorvLib::Core::Logger::D;
namespace tween = engine::tween;

void WaitForParentsLectureMainActorController::InitActor() {
    if (auto* input = GetInputController()) input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IInputMoveActor*>(this));
    Container::WaitForParentsLectureContainer::StartingModel()->GameState.Subscribe(*this, [this](EGameState s) { OnGameStateChanged(s); });
}

void WaitForParentsLectureMainActorController::OnGameStateChanged(EGameState state) { SwitchInputEnabled(state == EGameState::Phone); }

// The tap's result is ignored: the press still reaches the actor under the hand when the finger is
// too bent to move or a hinge is missing.
void WaitForParentsLectureMainActorController::PerformInteraction(bool isPressed) {
    if (!isPressed) return;
    PlayFingerTap();
    if (auto* actor = interactableActor.get()) actor->HandleActorInteractions();
}

void WaitForParentsLectureMainActorController::Update() {
    AbstractHandMainActorController::Update();
    KeepFingerWithHand();
}

void WaitForParentsLectureMainActorController::KeepFingerWithHand() {
    auto* mover = moverController.get();
    auto* hand = mover ? mover->rb2d.get() : nullptr;
    if (!hand) return;
    const bool simulated = hand->simulated();
    for (engine::HingeJoint2D* hinge : {fingerLowerHinge.get(), fingerTopHinge.get()}) {
        auto* body = hinge ? hinge->gameObject().GetComponent<engine::Rigidbody2D>() : nullptr;
        // A body that already matches the hand is left alone, so the velocities are cleared only
        // at the moment of freezing. Clearing them keeps an old speed from coming back when the
        // body is simulated again.
        if (!body || body->simulated() == simulated) continue;
        if (!simulated) {
            body->SetVelocity({0, 0});
            body->SetAngularVelocity(0.0f);
        }
        body->SetSimulated(simulated);
    }
}

bool WaitForParentsLectureMainActorController::PlayFingerTap() {
    auto* top = fingerTopHinge.get();
    auto* lower = fingerLowerHinge.get();
    if (!top || !lower) {
        D::Err(name() + " : the finger's hinges are not set; no tap is played");
        return false;
    }
    const float angle = top->jointAngle();
    const engine::JointAngleLimits2D topLimits = top->limits();
    D::Log("top angle " + engine::ToText(angle) + ", top limit max " + engine::ToText(topLimits.max));
    // With an upper limit of 30, an angle of 28.5 plays nothing, while exactly 28 still taps.
    if (angle > topLimits.max - 2.0f) return false;
    engine::Transform& tip = top->transform();
    const engine::Vector3 euler = tip.localEulerAngles();
    SwitchInputEnabled(false);
    const engine::JointAngleLimits2D lowerLimits = lower->limits();
    // A joint can sit slightly past its limits, so the clamp keeps the held angle inside the range
    // that is restored later.
    const float held = std::clamp(lower->jointAngle(), lowerLimits.min, lowerLimits.max);
    lower->SetLimits({held, held});
    tween::Kill(tip);
    engine::Ref<engine::HingeJoint2D> lowerRef(lower);
    engine::Ref<engine::Transform> tipRef(&tip);
    tween::LocalRotate(tip, {euler.x, euler.y, euler.z - 7.0f}, 0.15f)
        .SetEase(engine::Ease::OutCubic)
        .OnComplete(*this, [this, tipRef, euler, lowerRef, lowerLimits] {
            auto* t = tipRef.get();
            if (!t) return;
            // Turns back to the angles read before the bend instead of adding 7 degrees, so
            // repeated taps cannot add up to a drift.
            tween::LocalRotate(*t, euler, 0.15f).SetEase(engine::Ease::InCubic).OnComplete(*this, [this, lowerRef, lowerLimits] {
                if (Container::CurrentGameState() == EGameState::Phone) SwitchInputEnabled(true);
                if (auto* l = lowerRef.get()) l->SetLimits(lowerLimits);
            });
        });
    return true;
}

}  // namespace Codes::Levels::L028
