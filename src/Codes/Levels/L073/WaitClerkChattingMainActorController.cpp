/*
 * Hands control of the counter hand back and forth with the close-up. Opening the split takes the
 * input away while the hand is moved by a tween, and closing it returns the input only once the
 * hand is home. When the level is ready to end, a timer replaces that tween as the way the input
 * comes back.
 */
#include "Codes/Levels/L073/WaitClerkChattingMainActorController.h"

#include "Codes/Modules/InputSystem/GameInput.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L073 {

namespace tween = engine::tween;
namespace InputActors = Modules::InputSystem::Actor::Base;
using TesskUtil::Core::FluentExt::RxTimerExtension;

void WaitClerkChattingMainActorController::InitActor() {
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<InputActors::IGameInputActor*>(static_cast<InputActors::IInputMoveActor*>(this)));
    SetInput(true);
    // Home must be known before subscribing, because the first split value arrives at once and
    // moves the hand there.
    const auto p = transform().localPosition();
    homeLocalPosition = {p.x, p.y};
    if (auto* pen = penInHand.get()) pen->gameObject().SetActive(false);
    auto* model = Container::WaitClerkChattingContainer::StartingModel();
    model->isSplitScreen.Subscribe(*this, [this](bool split) { OnSplitScreenChanged(split); });
    model->isReadyToEnd.Subscribe(*this, [this](bool ready) { OnReadyToEndChanged(ready); });
}

bool WaitClerkChattingMainActorController::ReadyToEnd() {
    auto* model = Container::WaitClerkChattingContainer::LiveModel();
    return model && model->isReadyToEnd.Value();
}

void WaitClerkChattingMainActorController::SetInput(bool on) {
    inputOn_ = on;
    // Sends a zero move so that a direction held at this moment does not carry on after the input
    // is off.
    if (!on) PerformMove({0, 0});
    SwitchInputEnabled(on);
}

void WaitClerkChattingMainActorController::PerformInteraction(bool pressed) {
    // Acts on the press only, so one press and release make one interaction.
    if (!pressed || ReadyToEnd()) return;
    if (auto* actor = interactableActor.get()) actor->HandleActorInteractions();
}

void WaitClerkChattingMainActorController::OnSplitScreenChanged(bool split) {
    if (ReadyToEnd()) return;
    auto* model = Container::WaitClerkChattingContainer::LiveModel();
    const float d = model ? model->transitionDuration : 2.0f;
    if (split) {
        SetInput(false);
        if (auto* pen = penInHand.get()) pen->gameObject().SetActive(true);
        tween::LocalMove(transform(), {playPenPosition.x, playPenPosition.y, 0}, d);
        return;
    }
    if (auto* pen = penInHand.get()) pen->gameObject().SetActive(false);
    tween::LocalMove(transform(), {homeLocalPosition.x, homeLocalPosition.y, 0}, d).OnComplete(*this, [this] { SetInput(true); });
}

void WaitClerkChattingMainActorController::OnReadyToEndChanged(bool ready) {
    if (!ready) return;
    // Stops the hand where it is and drops a pending move home, leaving the timer below to restore
    // the input.
    tween::Kill(transform());
    if (auto* pen = penInHand.get()) pen->gameObject().SetActive(false);
    auto* model = Container::WaitClerkChattingContainer::LiveModel();
    RxTimerExtension::AttachRxTimer(*this, model ? model->transitionDuration : 2.0f, [this] { SetInput(true); });
}

}  // namespace Codes::Levels::L073
