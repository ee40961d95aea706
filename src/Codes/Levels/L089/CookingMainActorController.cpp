/*
 * Drives the two arms of the tongs through their hinge motors and holds the arm bodies at fixed
 * local positions. InitActor registers the actor for input and records those positions once;
 * PerformInteraction turns the motors and Update writes the positions back. InitActor must come
 * before the first Update, or the arms would be put at the vectors' default values.
 */
#include "Codes/Levels/L089/CookingMainActorController.h"

#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "Codes/Modules/AudioSystem/SoundEventTableDefine.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/Core/Logger/D.h"

namespace Codes::Levels::L089 {

using Modules::AudioSystem::AudioKit;
using Modules::AudioSystem::EAudioPlayerType;
using SoundEvent = Modules::AudioSystem::SoundEventTableDefine;
namespace InputActors = Modules::InputSystem::Actor::Base;

namespace {
engine::Vector2 LocalXY(const engine::Transform* t) {
    if (!t) return {};
    const auto& p = t->localPosition();
    return {p.x, p.y};
}
void SetSpeed(engine::HingeJoint2D* joint, float speed) {
    if (!joint) return;
    // The motor is edited as a local copy, so the new speed takes effect only through SetMotor.
    engine::JointMotor2D motor = joint->motor();
    motor.motorSpeed = speed;
    joint->SetMotor(motor);
}
void PutHome(engine::Transform* t, const engine::Vector2& home) {
    // LocalXY keeps only x and y, so z becomes 0 whatever it was before.
    if (t) t->SetLocalPosition({home.x, home.y, 0});
}
}  // namespace

void CookingMainActorController::InitActor() {
    AbstractHandMainActorController::InitActor();
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<InputActors::IGameInputActor*>(static_cast<InputActors::IInputMoveActor*>(this)));
    SwitchInputEnabled(true);
    tongsLeftHome = LocalXY(tongsLeftRb.get());
    tongsRightHome = LocalXY(tongsRightRb.get());
}

void CookingMainActorController::PerformInteraction(bool isPressed) {
    // With clipMotor 100 a press gives sign -1: left -100, right +100. Release gives left +100,
    // right -100.
    const float sign = isPressed ? -1.0f : 1.0f;
    SetSpeed(tongsLeft.get(), sign * clipMotor);
    SetSpeed(tongsRight.get(), -sign * clipMotor);
    if (isPressed) {
        MorvLib::Core::Logger::D::Info("Clip");
        AudioKit::PlaySound(SoundEvent::L089_Tongs_Clip, EAudioPlayerType::Sound);
    } else {
        MorvLib::Core::Logger::D::Info("Release");
        AudioKit::PlaySound(SoundEvent::L089_Tongs_Release, EAudioPlayerType::Sound);
    }
}

void CookingMainActorController::Update() {
    PutHome(tongsLeftRb.get(), tongsLeftHome);
    PutHome(tongsRightRb.get(), tongsRightHome);
}

}  // namespace Codes::Levels::L089
