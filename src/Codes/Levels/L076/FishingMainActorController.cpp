/*
 * Runs the rod's pull as a chain in which each tween or timer starts the next step: rise, item
 * transfer, wait in the air, cast, end. The model's pulling flag goes up before the first step and
 * comes down after the last, and the input handlers read it to turn input away in between. A
 * grabbed hook enters through its own sequence, which ends by joining the same chain at PullUp.
 */
#include "Codes/Levels/L076/FishingMainActorController.h"

#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L076 {

namespace InputActors = Modules::InputSystem::Actor::Base;
namespace tween = engine::tween;
using MorvLib::Core::Logger::D;
using TesskUtil::Core::FluentExt::RxTimerExtension;

void FishingMainActorController::InitActor() {
    AbstractHandMainActorController::InitActor();
    if (auto* input = GetInputController()) {
        // Casting through IInputMoveActor names one inheritance path to IGameInputActor; with
        // several input interfaces sharing that base, a direct cast would be ambiguous.
        input->RegisterCommand(static_cast<InputActors::IGameInputActor*>(static_cast<InputActors::IInputMoveActor*>(this)));
        input->SwitchInputEnabled(true);
    }
    MorvLib::MVCContainer::Listen<Container::Event::NotifyGrabHookEventArgs>(
        *this, [this](const Container::Event::NotifyGrabHookEventArgs& args) { OnHookGrabbed(args); });
}

bool FishingMainActorController::IsPulling() {
    // Without a model the rod counts as not pulling, so input still gets through.
    auto* model = Model();
    return model && model->IsPulling.Value();
}

void FishingMainActorController::PerformMove(engine::Vector2 direction) {
    if (IsPulling()) return;
    AbstractHandMainActorController::PerformMove(direction);
}

void FishingMainActorController::PerformInteraction(bool pressed) {
    if (pressed && !IsPulling()) PullUp();
}

void FishingMainActorController::OnHookGrabbed(const Container::Event::NotifyGrabHookEventArgs& args) {
    // Only the grab matters here; an event with isGrabbed false does nothing.
    if (args.isGrabbed) ForcePullUp();
}

void FishingMainActorController::BeginPulling() {
    SendWhileLive(Container::Command::SetIsPullingCommand(true));
    // The base version is called by name because this class's override drops movement while
    // pulling, so the zero direction would not get through.
    AbstractHandMainActorController::PerformMove(engine::Vector2(0, 0));
}

void FishingMainActorController::PullUp() {
    BeginPulling();
    D::Info("L076: the rod pulls up");
    // SetSpeedBased makes the third argument a speed, not a duration: from 26 to 70 at 10 units a
    // second takes 4.4 s.
    tween::LocalMoveY(transform(), pullUpStartPointHeight, pullUpSpeed).SetSpeedBased().OnComplete(*this, [this] { OnPullUpTop(); });
    if (auto* animator = fishingAdamAnimator.get()) animator->SetTrigger("Pull");
}

void FishingMainActorController::OnPullUpTop() {
    D::Info("L076: the pull-up reaches the top");
    SendWhileLive(Container::Command::MoveItemOnHookToOtherSideCommand());
    RxTimerExtension::AttachRxTimer(*this, pullUpInAirDuration, [this] { CastLine(); });
}

void FishingMainActorController::CastLine() {
    D::Info("L076: the line is cast");
    tween::LocalMoveY(transform(), castStartPointHeight, castSpeed)
        .SetSpeedBased()
        .SetEase(engine::Ease::OutCubic)
        .OnComplete(*this, [this] { EndPulling(); });
}

void FishingMainActorController::EndPulling() {
    D::Info("L076: the cast is back");
    SendWhileLive(Container::Command::SetIsPullingCommand(false));
}

void FishingMainActorController::ForcePullUp() {
    BeginPulling();
    D::Info("L076: the rod is held");
    if (auto* animator = fishingAdamAnimator.get()) animator->SetTrigger("Hold");
    // A sequence left running would keep moving the rod and later call PullUp a second time.
    if (forcePullUpSequence.IsActive()) forcePullUpSequence.Kill(false);
    auto seq = tween::NewSequence();
    // The target is fixed from the position at this moment, so a rod at local height 26 rises to
    // 31 with the default offset.
    seq.Append(tween::LocalMove(transform(), transform().localPosition() + forcePullUpPosAdded, forcePullUpAddPosDuration));
    seq.AppendInterval(forcePullUpHoldDuration);
    seq.AppendCallback(*this, [this] { SetHookSpritesShown(false); });
    seq.AppendCallback(*this, [this] { PullUp(); });
    seq.SetTarget(*this);
    forcePullUpSequence = seq;
    // With the defaults the sprites hide after 0.5 + 1 = 1.5 s and this timer shows them at 3 s,
    // so they stay hidden for about 1.5 s.
    RxTimerExtension::AttachRxTimer(*this, forcePullUpShowHookDelay, [this] { SetHookSpritesShown(true); });
}

void FishingMainActorController::SetHookSpritesShown(bool shown) {
    D::Info(shown ? "L076: the hook sprites show again" : "L076: the hook sprites hide");
    if (auto* left = fishHookSpriteGroupLeft.get()) left->gameObject().SetActive(shown);
    if (auto* right = fishHookSpriteGroupRight.get()) right->gameObject().SetActive(shown);
}

}  // namespace Codes::Levels::L076
