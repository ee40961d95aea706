/*
 * Turns the angle of a faucet handle into water flow, wrist pose and bath temperature, and shows
 * the effects of water and cold. In each frame of interaction the input is applied first and the
 * temperature second, so the temperature works with the new angle and flow. It is changed through
 * a command to the model, while the vapour follows the observable isVaporOff. Two smaller
 * components pass on particle hits and fade a mask with the model's frozen state.
 */
#include "Codes/Levels/L020/Container/ViewController/BathWaterControllers.h"

#include <algorithm>
#include <cmath>

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/L020/Gameplay/SwingToys.h"
#include "Codes/Levels/L020/WaitInBathMainActorController.h"
#include "Codes/Modules/GameManager.h"
#include "MorvLib/Types/MinMaxExtensions.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L020::Container::ViewController {

using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Types::MinMaxExtensions;
namespace tween = engine::tween;

// ---------------------------------------------------------------- the faucet

float FaucetController::SignedAngle(float degrees) {
    // The result lies above -180 and up to 180, so that angles can be compared with a range around
    // zero: 350 becomes -10 and -190 becomes 170. fmod keeps the sign of its input, hence the lift
    // by 360.
    float a = std::fmod(degrees, 360.0f);
    if (a < 0.0f) a += 360.0f;
    return a > 180.0f ? a - 360.0f : a;
}

float FaucetController::WrittenAngle(float degrees) {
    // The way back for writing: -10 becomes 350, while zero and positive angles pass unchanged.
    return degrees < 0.0f ? 360.0f - std::fmod(-degrees, 360.0f) : degrees;
}

float FaucetController::HandleAngle() const {
    const auto* handle = faucetHandler.get();
    return handle ? SignedAngle(handle->localEulerAngles().z) : 0.0f;
}

void FaucetController::Start() {
    if (auto* input = faucetInputController.get()) {
        input->RegisterCommand(this);
        input->SwitchInputEnabled(true);
    }
    const float worldAngle = faucetHandler ? SignedAngle(faucetHandler->eulerAngles().z) : 0.0f;
    SetWaterFlow(std::fabs(worldAngle / 90.0f));
    UpdateWrist();
    isVaporOff.Subscribe(*this, [this](bool off) { OnVaporOffChanged(off); });
    ModelViewControllerExtension::SendCommand(*this, FlowMachine::SubscribeFlowEventCommand(this));
}

void FaucetController::Update() {
    if (!isInInteraction) return;
    const float dt = engine::Time::deltaTime();
    HandleFaucetInput(dt);
    UpdateTemperature(dt);
}

void FaucetController::SetWaterFlow(float strength) {
    const float f = std::clamp(strength, 0.0f, 1.0f);
    // Speed grows linearly and rate with the square: strength 0.5 gives speed 9.5 and rate 40,
    // strength 1 gives 17 and 115.
    float speed = 15.0f * f + 2.0f;
    float rate = 100.0f * f * f + 15.0f;
    isWaterFlowing = true;
    // The faucet counts as shut below 0.2, which is less than 18 degrees from zero on either side.
    // isWaterFlowing also decides whether UpdateTemperature changes anything.
    if (f < 0.2f) {
        speed = 0.0f;
        rate = 0.0f;
        isWaterFlowing = false;
    }
    if (auto* water = waterParticleSystem.get()) {
        water->main.startSpeed = speed;
        water->emission.rateOverTime = rate;
    }
}

void FaucetController::UpdateWrist() {
    auto* wrist = handWrist.get();
    if (!wrist) return;
    const float a = HandleAngle();
    // Linear and reversed: the handle's Min gives the wrist's Max, and its Max the wrist's Min.
    // The two ends of handleAngleRange must differ, as their distance is the divisor.
    const float w = wristRotationRange.Max - (wristRotationRange.Max - wristRotationRange.Min) * (a - handleAngleRange.Min) /
                                                 (handleAngleRange.Max - handleAngleRange.Min);
    wrist->SetLocalEulerAngles({0, 0, WrittenAngle(w)});
}

void FaucetController::TurnHandle(int direction, float dt) {
    auto* handle = faucetHandler.get();
    if (!handle) return;
    // Clamped before use, so flow and handle get the same angle within the range. Holding the
    // input turns the handle by degreeOffsetUnit degrees per second.
    const float a = MinMaxExtensions::Clamp(handleAngleRange, HandleAngle() + static_cast<float>(direction) * dt * degreeOffsetUnit);
    // The sign is dropped for the flow: -45 and 45 both give 0.5. It matters only for the
    // temperature.
    SetWaterFlow(std::fabs(a / 90.0f));
    handle->SetEulerAngles({0, 0, WrittenAngle(a)});
    // Must follow the write to the handle, because the wrist is computed from the angle read back
    // from it.
    UpdateWrist();
}

void FaucetController::HandleFaucetInput(float dt) {
    auto* model = Model();
    auto* input = faucetInputController.get();
    // The handle responds only in split mode. If up and down are both pressed, up wins.
    if (!model || !input || !model->IsSplitMode.Value()) return;
    if (input->IsPressingUp())
        TurnHandle(1, dt);
    else if (input->IsPressingDown())
        TurnHandle(-1, dt);
}

void FaucetController::UpdateTemperature(float dt) {
    // With the water off no temperature command is sent, and the vapour is switched off.
    if (!isWaterFlowing) {
        isVaporOff.SetValue(true);
        return;
    }
    auto* model = Model();
    if (!model) return;
    currentTemperature = model->Temperature.Value();
    const auto& range = model->TemperatureRange;
    const float target = TargetTemperature();
    // The pace is fixed at 0.5 per second however far the target is: a frame of 0.02 s moves it by
    // 0.01.
    const float next = target > currentTemperature ? currentTemperature + 0.5f * dt : currentTemperature - 0.5f * dt;
    ModelViewControllerExtension::SendCommand(*this, Command::ChangeTemperatureCommand(next));
    // With a Max of 50 the vapour is on from 30 upwards.
    isVaporOff.SetValue(next < 0.6f * range.Max);
}

float FaucetController::TargetTemperature() {
    const auto* model = Model();
    const MinMaxFloat range = model ? model->TemperatureRange : MinMaxFloat{0.0f, 50.0f};
    // Maps -90 to 90 degrees onto the range: for 0 to 50, -90 gives 0, 0 gives 25 and 45 gives
    // 37.5. A missing handle reads as 0 and so gives the middle.
    return range.Min + (range.Max - range.Min) * (HandleAngle() + 90.0f) / 180.0f;
}

void FaucetController::OnVaporOffChanged(bool off) {
    auto* vapour = vaporParticleSystem.get();
    if (!vapour) return;
    if (off)
        vapour->Stop();
    else
        vapour->Play();
}

// ---------------------------------------------------------------- the water's hits

void WaterParticleTrigger::OnParticleCollision(engine::GameObject& other) {
    if (auto* manager = Modules::GameManager::InstanceOrNull()) {
        // The main actor hears of a hit whatever object was struck, provided it implements the
        // handler interface; the cast gives null otherwise.
        if (auto* handler = dynamic_cast<IParticleCollisionHandler*>(manager->GetMainActorComponent())) handler->OnHitParticle();
    }
    if (auto* toy = other.GetComponent<Gameplay::SwingControl>()) toy->OnBeingHit();
}

// ---------------------------------------------------------------- the frozen mask

void FrozenController::Start() {
    if (auto* model = Model()) model->IsFrozen.Subscribe(*this, [this](bool frozen) { OnFrozenChanged(frozen); });
}

void FrozenController::OnFrozenChanged(bool frozen) {
    if (auto* mask = frozenMask.get()) {
        // Ends a fade still running on the mask, so that two tweens do not write its alpha at
        // once. The new one reads the current colour and goes on from the alpha reached.
        tween::Kill(*mask);
        engine::Ref<engine::SpriteRenderer> ref(mask);
        tween::ToAlpha([ref] { return ref ? ref->color() : engine::Color(); },
                       [ref](engine::Color c) {
                           if (ref) ref->SetColor(c);
                       },
                       frozen ? 1.0f : 0.0f, 1.0f)
            .SetTarget(*mask);
    }
    // Kept outside the mask's block, so the unlock does not depend on a mask being set.
    if (frozen) UnlockAchievement("L020_A1");
}

}  // namespace Codes::Levels::L020::Container::ViewController
