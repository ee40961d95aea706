/*
 * Turns level state changes and the intro, power and lean events into movements of the actor's
 * hand, head and body. InitActor must run first: it makes the subscriptions and records the rest
 * position to which both hand movements return. The lever pull and the button press share one
 * hand, so each stops the hand's running tween before starting its own. Steps that run later, from
 * a timer or a finished tween, look their scene objects up again instead of keeping pointers.
 */
#include "Codes/Levels/L067/WaitInOfficeMainActorController.h"

#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L067 {

using Container::ELevelState;
using Container::EWorker;
using MorvLib::MVCContainer::Listen;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;
namespace Ev = Container::Event;

void WaitInOfficeMainActorController::InitActor() {
    LevelMainActorController::InitActor();
    // Read once, before any tween has moved the hand. Read at each press instead, it could catch
    // the hand halfway, and the hand would then come to rest in the wrong place.
    if (auto* hand = handIK.get()) handIKRestPosition = hand->localPosition();
    Container::WaitInOfficeContainer::StartingModel()->LevelState.Subscribe(*this, [this](ELevelState s) { OnLevelStateChanged(s); });
    Listen<Ev::NotifyDoIntroComputerBootArgs>(*this, [this] { OnDoIntroComputerBoot(); });
    Listen<Ev::NotifyToggleComputerPowerArgs>(*this, [this](const Ev::NotifyToggleComputerPowerArgs& a) { OnToggleComputerPower(a.powerOn, a.worker); });
    Listen<Ev::NotifyDoLeanArgs>(*this, [this](const Ev::NotifyDoLeanArgs& a) { Lean(a.toLeft); });
    if (auto* input = GetInputController()) {
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::Base::IInputMoveActor*>(this)));
        SwitchInputEnabled(true);
    }
}

void WaitInOfficeMainActorController::OnLevelStateChanged(ELevelState state) {
    switch (state) {
        case ELevelState::Main: SwitchInputEnabled(true); break;
        case ELevelState::AdamComputer:
        case ELevelState::TaylorComputer: SwitchInputEnabled(false); break;
        case ELevelState::Fencing:
        case ELevelState::ChairGame:
        case ELevelState::Rooftop: break;
    }
}

void WaitInOfficeMainActorController::PullLever() {
    auto* hand = handIK.get();
    auto* target = pullLeverTarget.get();
    if (!hand || !target) return;
    // Without this an unfinished movement and the new one would pull the hand to two places at
    // once. With pullLeverTime at 0.3 the hand takes 0.15 s out and 0.15 s back.
    tween::Kill(*hand);
    tween::LocalMove(*hand, target->localPosition(), pullLeverTime / 2)
        .SetEase(engine::Ease::OutQuad)
        .SetTarget(*hand)
        .OnComplete(*this, [this] {
            if (auto* h = handIK.get())
                tween::LocalMove(*h, handIKRestPosition, pullLeverTime / 2).SetEase(engine::Ease::InQuad).SetTarget(*h);
        });
}

void WaitInOfficeMainActorController::OnDoIntroComputerBoot() {
    auto* hand = handIK.get();
    auto* target = turnOnComputerTarget.get();
    if (!hand || !target) return;
    tween::Kill(*hand);
    tween::LocalMove(*hand, target->localPosition(), pushButtonTime / 2)
        .SetEase(engine::Ease::OutQuad)
        .SetTarget(*hand)
        .OnComplete(*this, [this] {
            auto* h = handIK.get();
            if (!h) return;
            tween::LocalMove(*h, handIKRestPosition, pushButtonTime / 2)
                .SetEase(engine::Ease::InQuad)
                .SetTarget(*h)
                .OnComplete(*this, [this] {
                    // The looks are swapped in the inner callback, so the hand stays open until it
                    // is back at rest.
                    if (auto* open = openHandLook.get()) open->SetActive(false);
                    if (auto* fist = fistLook.get()) fist->SetActive(true);
                });
        });
}

bool WaitInOfficeMainActorController::FistShown() const {
    auto* fist = fistLook.get();
    return fist && fist->activeSelf();
}

void WaitInOfficeMainActorController::OnToggleComputerPower(bool powerOn, EWorker worker) {
    // Only Taylor's computer going off passes; power-on events and other workers are ignored.
    if (powerOn || worker != EWorker::Taylor) return;
    auto* head = headBone.get();
    if (!head) return;
    auto s = head->localScale();
    // A fixed -1 rather than a change of sign keeps the head mirrored when a second event arrives
    // during a glance.
    head->SetLocalScale({s.x, -1.0f, s.z});
    head->SetLocalEulerAngles({0, 0, lookHeadRot});
    RxTimerExtension::AttachRxTimer(*this, lookTime, [this] { ResetHeadLook(); });
}

void WaitInOfficeMainActorController::ResetHeadLook() {
    auto* head = headBone.get();
    if (!head) return;
    auto s = head->localScale();
    head->SetLocalScale({s.x, 1.0f, s.z});
    head->SetLocalEulerAngles({0, 0, 0});
}

void WaitInOfficeMainActorController::Lean(bool left) {
    // The return goes to rotation zero, not to the angle before the lean, so upright has to be
    // zero.
    tween::LocalRotate(transform(), {0, 0, left ? leanRot : -leanRot}, leanTime / 2)
        .SetEase(engine::Ease::OutQuad)
        .SetTarget(*this)
        .OnComplete(*this, [this] { tween::LocalRotate(transform(), {0, 0, 0}, leanTime / 2).SetEase(engine::Ease::InQuad).SetTarget(*this); });
}

}  // namespace Codes::Levels::L067
