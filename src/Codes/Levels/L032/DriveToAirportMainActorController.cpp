/*
 * Drives the hand of the car layout by switching its input on and off as the SplitScreen value
 * changes. InitActor records the rest positions and ranges, then subscribes; from there the layout
 * changes, the tunnel event, the trigger and the press handler act on that recorded state. The
 * trigger asks for the split by command and starts the glide out, while ReturnFromSplit runs the
 * glide back. A press narrows the movement ranges and the release restores them, so the two calls
 * belong together.
 */
#include "Codes/Levels/L032/DriveToAirportMainActorController.h"

#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L032 {

using Container::ESplitScreen;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

void DriveToAirportMainActorController::InitActor() {
    AbstractHandMainActorController::InitActor();
    // With no input controller the registration is skipped and the rest of the set-up still runs.
    // The inner cast names the base through which IGameInputActor is reached, which matters when
    // more than one base leads to it.
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::Base::IInputMoveActor*>(this)));
    SetInput(false);
    // These copies are taken before the subscription below, because its handler leads to
    // ReturnFromSplit, which glides back to them.
    initialPosition = transform().localPosition();
    if (auto* hand = rightHand.get()) rightHandInitialPosition = hand->localPosition();
    sceneXRange_ = screenXRange;
    sceneYRange_ = screenYRange;
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Container::Event::NotifyReachedTunnelArgs>::Create(
                   this, [this](Sender, const Container::Event::NotifyReachedTunnelArgs&) { OnReachedTunnel(); }));
    Container::DriveToAirportContainer::StartingModel()->SplitScreen.Subscribe(*this, [this](ESplitScreen v) { OnSplitScreenChanged(v); });
}

void DriveToAirportMainActorController::SetInput(bool on) {
    inputOn_ = on;
    // The zero move clears the last direction before the input goes off, since no further move may
    // arrive to do it.
    if (!on) PerformMove({0, 0});
    SwitchInputEnabled(on);
}

void DriveToAirportMainActorController::OnSplitScreenChanged(ESplitScreen value) {
    // Any layout but ToLeft takes the input away at once; ToLeft gives it back by way of the timer
    // and the glide.
    if (value != ESplitScreen::ToLeft) {
        SetInput(false);
        return;
    }
    RxTimerExtension::AttachRxTimer(*this, 1.0f, [this] { ReturnFromSplit(); });
}

void DriveToAirportMainActorController::ReturnFromSplit() {
    SwitchSpineMesh(true);
    tween::LocalMove(transform(), initialPosition, 1.0f).SetTarget(transform());
    // The input waits for the end of the hand's glide. Without a right hand there is no such end
    // to wait for, so it comes on as the actor's own glide starts.
    if (auto* hand = rightHand.get()) {
        tween::LocalMove(*hand, rightHandInitialPosition, 1.0f).SetTarget(*hand).OnComplete(*this, [this] { SetInput(true); });
    } else {
        SetInput(true);
    }
}

void DriveToAirportMainActorController::SwitchSpineMesh(bool showFront) {
    if (auto* front = spineMesh.get()) {
        // The punch scales the parent of the front mesh, not the mesh itself, and plays for a turn
        // in either direction.
        if (auto* parent = front->transform().parent()) tween::PunchScale(*parent, {0.04f, 0.08f, 0}, 0.2f, 10, 1.0f).SetTarget(*parent);
        front->SetEnabled(showFront);
    }
    if (auto* side = suitcaseSideSpineMesh.get()) side->SetEnabled(!showFront);
}

// Sets both meshes directly instead of calling SwitchSpineMesh, so no punch plays. The flag makes
// OnTriggerEnter2D refuse a new split from here on.
void DriveToAirportMainActorController::OnReachedTunnel() {
    hasReachedTunnel = true;
    if (auto* front = spineMesh.get()) front->SetEnabled(true);
    if (auto* side = suitcaseSideSpineMesh.get()) side->SetEnabled(false);
}

void DriveToAirportMainActorController::OnTriggerEnter2D(engine::Collider2D& other) {
    auto* model = Container::DriveToAirportContainer::LiveModel();
    if (hasReachedTunnel || !model || model->SplitScreen.Value() == ESplitScreen::ToMiddle) return;
    if (!other.gameObject().GetComponent<Gameplay::TransitionToSuitcaseDetector>()) return;
    SendWhileLive(Container::Command::ChangeSplitScreenCommand(ESplitScreen::ToMiddle));
    const float d = model->SplitScreenDuration;
    tween::LocalMove(transform(), splitPosition, d).SetTarget(transform());
    if (auto* hand = rightHand.get()) tween::LocalMove(*hand, rightHandSplitPosition, d).SetTarget(*hand);
    // The turn falls partway through the glide: with a duration of 2 s it comes at 0.35 * 2 = 0.7
    // s.
    RxTimerExtension::AttachRxTimer(*this, 0.35f * d, [this] { SwitchSpineMesh(false); });
}

void DriveToAirportMainActorController::PerformInteraction(bool pressed) {
    SendWhileLive(Container::Command::ChangeIsMainActorInteractedCommand(pressed));
    auto& t = transform();
    const float startY = t.localPosition().y;
    constexpr float kMoveTime = 0.1f;
    auto* actor = interactableActor.get();
    // Worked out afresh for the press and for the release. The dip's completion captures the
    // press's answer, so what is under the hand later does not change how that dip ends.
    const bool touches = actor && !actor->actorInteractableItems.empty();
    if (pressed) {
        if (touches) {
            actor->HandleActorInteractions();
            // A touch point of its own stays where the press happened while the hand dips (one
            // on the hand's own object dips with it: the scene's button areas are deep enough).
            if (&actor->gameObject() != &gameObject()) actor->transform().SetParent(nullptr, true);
        }
        tween::Kill(t);
        // From a height of 1.0 the hand dips to 0.8. Over something, both ranges then shrink to
        // that single point; over nothing, it returns to the captured 1.0.
        tween::LocalMoveY(t, startY - 0.2f, kMoveTime).SetTarget(t).OnComplete(*this, [this, touches, startY] {
            if (touches) {
                const auto p = transform().localPosition();
                screenXRange = {p.x, p.x};
                screenYRange = {p.y, p.y};
            } else {
                tween::LocalMoveY(transform(), startY, 0.1f).SetTarget(transform());
            }
        });
        return;
    }
    // Here startY is the height at the release, so a hand held at 0.8 is lifted to 0.8 + 0.2 =
    // 1.0.
    if (touches) tween::LocalMoveY(t, startY + 0.2f, kMoveTime).SetTarget(t);
    if (actor && &actor->gameObject() != &gameObject()) {
        actor->transform().SetParent(&t, false);
        actor->transform().SetLocalPosition({0, 0, 0});
    }
    // Restored from the copies made in InitActor, because the current ranges may be the single
    // point set by the press. This runs on a release over nothing too, where it changes nothing.
    screenXRange = sceneXRange_;
    screenYRange = sceneYRange_;
}

}  // namespace Codes::Levels::L032
