/*
 * Measures the player's rubbing movement as fire power and, once that is full, plays the hands'
 * exit. Two frame paths work side by side: Update runs the base class's hand control, and
 * OnEveryFrame, subscribed in InitActor, runs the power or the exit. isFireSet switches both at
 * once, and handsGone ends the second. The stick, the particles and the view are reached only by
 * commands.
 */
#include "Codes/Levels/L087/AdamSetFireMainActorController.h"

#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace Codes::Levels::L087 {

using MorvLib::Core::Logger::D;
namespace Command = Container::Command;
namespace InputActors = Modules::InputSystem::Actor::Base;

void AdamSetFireMainActorController::InitActor() {
    LevelMainActorController::InitActor();
    model_ = Container::WaitingForBusContainer::StartingModel();
    model_->ViewState.Subscribe(*this, [this](EViewState s) { OnViewStateChanged(s); });
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<InputActors::IGameInputActor*>(static_cast<InputActors::IInputMoveActor*>(this)));
    SwitchInputEnabled(false);
    // The rest positions are taken before the frame handler is subscribed, because the mirroring
    // and the zone are both measured from them.
    leftHandOriginalX = transform().localPosition().x;
    if (auto* right = rightHand.get()) rightHandOriginalX = right->localPosition().x;
    engine::UpdateAsObservable(gameObject()).Subscribe(*this, [this] { OnEveryFrame(); });
}

void AdamSetFireMainActorController::OnViewStateChanged(EViewState state) {
    if (state == EViewState::Split) {
        SwitchInputEnabled(true);
        D::Info("AdamSetFireMainActorController: Split");
    } else {
        SwitchInputEnabled(false);
        D::Info("AdamSetFireMainActorController: Not Split");
    }
}

void AdamSetFireMainActorController::PerformInteraction(bool pressed) {
    // Only the press counts, not the release; it asks for the joined screen whether or not the
    // fire is lit.
    if (pressed) Send<Command::AdamSitByLogCommand>(EViewState::NotSplit);
}

void AdamSetFireMainActorController::Update() {
    if (!isFireSet) AbstractHandMainActorController::Update();
}

void AdamSetFireMainActorController::OnEveryFrame() {
    const float dt = engine::Time::deltaTime();
    if (isFireSet)
        UpdateHandsLeaving(dt);
    else
        UpdateFirePower(dt);
}

void AdamSetFireMainActorController::UpdateFirePower(float deltaTime) {
    const float x = transform().localPosition().x;
    if (auto* right = rightHand.get()) {
        const engine::Vector3 at = right->localPosition();
        // The right hand moves by the opposite of the left hand's offset. With rest positions -2
        // and 2, a left hand at -1.5 puts the right one at 1.5.
        right->SetLocalPosition({rightHandOriginalX - (x - leftHandOriginalX), at.y, 0});
    }
    const bool inZone = x > leftHandOriginalX + screenXRange.Min && x < leftHandOriginalX + screenXRange.Max;
    auto* body = rigidBody.get();
    // Holding still inside the zone does not count, and a missing body is treated as standing
    // still.
    const bool moving = body && body->velocity().x != 0.0f;
    if (moving && inZone) {
        // With the default values, steady rubbing fills 5 at 2 a second in 2.5 s, and a pause
        // loses 1 a second.
        firePower += firePowerIncreaseSpeed * deltaTime;
        Send<Command::SwitchStickAnimationCommand>(EStickAnimationState::Rotate);
    } else {
        firePower -= firePowerDecreaseSpeed * deltaTime;
        Send<Command::SwitchStickAnimationCommand>(EStickAnimationState::Idle);
    }
    if (firePower < 0.0f) {
        firePower = 0.0f;
        return;
    }
    // With the default maximum of 5, smoke starts just above 1.
    if (firePower <= 0.2f * firePowerMax) {
        Send<Command::TurnParticlesCommand>(ESetFireState::NoFire);
    } else if (firePower < firePowerMax) {
        Send<Command::TurnParticlesCommand>(ESetFireState::Smoke);
    } else {
        SwitchInputEnabled(false);
        Send<Command::TurnParticlesCommand>(ESetFireState::Fire);
        // This frame has already sent Rotate above, so Idle must follow or the stick would go on
        // turning.
        Send<Command::SwitchStickAnimationCommand>(EStickAnimationState::Idle);
        // From the next frame on OnEveryFrame takes the exit path and Update no longer runs the
        // base control, which would hold the hands back.
        isFireSet = true;
    }
}

void AdamSetFireMainActorController::UpdateHandsLeaving(float deltaTime) {
    // Once the hands are gone and the screen has joined, the frames leave them be: the join is
    // sent (and logged) once.
    if (handsGone) return;
    // The field itself is the countdown, so its scene value is used up. At the defaults, 1 s at
    // speed 3 moves hands and stick about 3 units.
    fireIsSetTimer -= deltaTime;
    const float step = handLeaveSpeed * deltaTime;
    if (auto* left = leftHand.get()) left->Translate({0, -step, 0});
    if (auto* right = rightHand.get()) right->Translate({0, -step, 0});
    if (auto* s = stick.get()) s->Translate({-step, 0, 0});
    if (fireIsSetTimer < 0.0f) {
        // Set before the command and the switch-off, so a frame callback that still arrives
        // returns at the top.
        handsGone = true;
        SendWhileLive(Command::AdamSitByLogCommand(EViewState::NotSplit));
        SetEnabled(false);
    }
}

}  // namespace Codes::Levels::L087
