/*
 * Moves Adam between floor, bed and tree: Send changes the shared state by command, and the
 * subscription made in InitActor reacts to the change. Going to bed and getting up are chains in
 * which each step sets a pose and starts the timer or tween whose end calls the next step. Getting
 * up and returning from the tree set isBusy, and their last step clears it before asking the input
 * to resume a held direction. The StandBy methods only pose him and leave the shared state alone.
 */
#include "Codes/Levels/L022/WaitForGiftMainActorController.h"

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/Core/Logger/D.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L022 {

using Container::EAdamState;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;
using Spine = Common::Characters::Spine::SpineBaseController;
namespace tween = engine::tween;

void WaitForGiftMainActorController::Send(EAdamState state) {
    ModelViewControllerExtension::SendCommand(*this, Container::Command::ChangeAdamStateCommand(state));
}

void WaitForGiftMainActorController::InitActor() {
    BaseAdamMainActorController::InitActor();
    // The inner cast picks the path through IDefaultCharacterActor, so the pointer registered is
    // the IGameInputActor base reached that way.
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::IDefaultCharacterActor*>(this)));
    SwitchInputEnabled(true);
    if (auto* trigger = bedTrigger.get())
        engine::OnTriggerEnter2DAsObservable(trigger->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            OnBedTriggerEnter(other);
        });
    ModelViewControllerExtension::SendCommand(*this, FlowMachine::SubscribeFlowEventCommand(this));
    // Without Skip(1) the value handed over on subscribing would run the handler at once, so a
    // model starting at OnBed would set him walking during set-up.
    if (auto* model = Container::WaitForGiftContainer::LiveModel())
        model->adamState.Skip(1).Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
}

void WaitForGiftMainActorController::OnIntroductionEnter() {
    MorvLib::Core::Logger::D::Info("Go to bed in intro.", engine::Color(1, 0.92156863f, 0.015686275f, 1));
    Send(EAdamState::OnBed);
}

void WaitForGiftMainActorController::OnBedTriggerEnter(engine::Collider2D* other) {
    // Only a collider on Adam's own game object counts; other bodies crossing the trigger are
    // ignored.
    if (other && &other->gameObject() == &gameObject()) Send(EAdamState::OnBed);
}

// lastAdamState tells the two ways onto the ground apart: coming from ByTree he only waits and
// turns to idle, while any other previous value runs the whole get-up chain. It is written after
// the switch, so the cases still see the state being left.
void WaitForGiftMainActorController::OnAdamStateChanged(EAdamState state) {
    switch (Container::CheckedEnum(state, 3, "adamState")) {
        case EAdamState::OnGround:
            SwitchInputEnabled(true);
            if (lastAdamState == EAdamState::ByTree) {
                isBusy = true;
                RxTimerExtension::AttachRxTimer(*this, returnFromTreeDelay, [this] {
                    // Must be cleared before the held move is resumed, since PerformMove drops
                    // input while it is set.
                    isBusy = false;
                    BackToIdle();
                    // A direction held since the tree (dropped while he was busy) walks him now.
                    if (auto* input = GetInputController()) input->ResumeHeldMove();
                });
            } else {
                GetUpFromBed();
            }
            break;
        case EAdamState::ByTree: SwitchInputEnabled(false); break;
        case EAdamState::OnBed:
            SwitchInputEnabled(false);
            WalkToBed();
            break;
    }
    lastAdamState = state;
}

// ForcePlayAnimation takes instantly before restart, the reverse of the order here, so the two
// flags must not be passed straight through.
void WaitForGiftMainActorController::Play(const char* clip, bool restart, bool instantly) {
    if (auto* spine = GetAdamSpineController()) spine->ForcePlayAnimation(clip, 1, true, instantly, restart);
}

void WaitForGiftMainActorController::SetSkin(const std::string& skin) {
    if (auto* spine = GetAdamSpineController()) spine->SetSkin(skin);
}

void WaitForGiftMainActorController::Face(bool left) {
    if (auto* spine = GetAdamSpineController()) spine->SetFaceDirection(left ? Spine::Direction::Left : Spine::Direction::Right);
}

void WaitForGiftMainActorController::ShowFigure(bool shown) {
    if (auto* spine = GetAdamSpineController()) {
        if (shown)
            spine->ShowSpineAnimObject();
        else
            spine->HideSpineAnimObject();
    }
    // The shadow is an object of its own and is switched outside the spine check, so it follows
    // even when there is no spine controller.
    if (auto* s = shadow.get()) s->gameObject().SetActive(shown);
}

void WaitForGiftMainActorController::GetUpFromBed() {
    isBusy = true;
    RxTimerExtension::AttachRxTimer(*this, delayToGetUp, [this] { StandUpBesideBed(); });
}

// The figure comes back in the same step that lowers the bed's flag, the mirror of LieInBed, so
// the bed and the standing figure swap places together.
void WaitForGiftMainActorController::StandUpBesideBed() {
    ShowFigure(true);
    if (auto* bed = bedAnimator.get()) bed->SetBool(isOnBedParameter, false);
    SetSkin(backSkinName);
    Face(true);
    Play(kIdleBack, true);
    RxTimerExtension::AttachRxTimer(*this, standDuration, [this] { WalkOffBed(); });
}

void WaitForGiftMainActorController::WalkOffBed() {
    SetSkin(frontSkinName);
    Play(kWalk, true);
    Face(false);
    auto* target = offBedTarget.get();
    // With no target the walk is left out but the last step still runs; otherwise isBusy would
    // stay set and he could never move again.
    if (!target) {
        OnWalkedOffBed();
        return;
    }
    tween::LocalMove(transform(), target->localPosition(), walkDuration)
        .SetEase(engine::Ease::Linear)
        .SetTarget(*this)
        .OnComplete(*this, [this] { OnWalkedOffBed(); });
}

void WaitForGiftMainActorController::OnWalkedOffBed() {
    SetSkin(frontSkinName);
    Play(kIdle, true);
    isBusy = false;
    // Replaces the FreezeAll set in WalkToBed: rotation stays locked, while position is free for
    // ordinary walking again.
    if (auto* mover = moverController.get()) mover->FreezeRigidbodySimulation(false, true, engine::RigidbodyConstraints2D::FreezeRotation);
    // This zero move reaches the base class only because isBusy was cleared above and the state is
    // OnGround.
    PerformMove({0, 0});
    // A direction held while he lay in bed or got up (dropped while he was busy) walks him now,
    // with no second press.
    if (auto* input = GetInputController()) input->ResumeHeldMove();
}

// The body is frozen so that the tween alone places him. isBusy is not needed on this way, as the
// OnBed state already makes PerformMove and PerformInteraction return.
void WaitForGiftMainActorController::WalkToBed() {
    if (auto* mover = moverController.get()) mover->FreezeRigidbodySimulation(true, true, engine::RigidbodyConstraints2D::FreezeAll);
    Play(kWalk, false);
    Face(true);
    auto* target = onBedTarget.get();
    if (!target) {
        SitOnBed();
        return;
    }
    tween::LocalMove(transform(), target->localPosition(), walkDuration)
        .SetEase(engine::Ease::Linear)
        .SetTarget(*this)
        .OnComplete(*this, [this] { SitOnBed(); });
}

void WaitForGiftMainActorController::SitOnBed() {
    SetSkin(backSkinName);
    Play(kIdleSittingBack, true);
    RxTimerExtension::AttachRxTimer(*this, sitDuration, [this] { LieInBed(); });
}

void WaitForGiftMainActorController::LieInBed() {
    ShowFigure(false);
    if (auto* bed = bedAnimator.get()) bed->SetBool(isOnBedParameter, true);
}

void WaitForGiftMainActorController::PerformMove(engine::Vector2 input) {
    auto* model = Container::WaitForGiftContainer::LiveModel();
    if (isBusy || !model || model->adamState.Value() != EAdamState::OnGround) return;
    if (auto* spine = GetAdamSpineController()) {
        // A pose at the door or the sock may have left the back skin on; the first accepted move
        // restores the front one and later moves find nothing to change.
        if (spine->SkinName() != frontSkinName) spine->SetSkin(frontSkinName);
    }
    BaseAdamMainActorController::PerformMove(input);
}

void WaitForGiftMainActorController::PerformInteraction() {
    auto* model = Container::WaitForGiftContainer::LiveModel();
    if (isBusy || !model || model->adamState.Value() != EAdamState::OnGround) return;
    BaseAdamMainActorController::PerformInteraction();
}

void WaitForGiftMainActorController::StandByTree() {
    Face(false);
    Play(kUntieShoelaces, true);
}

void WaitForGiftMainActorController::StandBySock() {
    SetSkin(backSkinName);
    Play(kIdleBack, true, true);
    Play(kInteractBack, true);
    Face(false);
}

void WaitForGiftMainActorController::StandByDoor() {
    SetSkin(backSkinName);
    Play(kIdleBack, true, true);
    Face(true);
}

void WaitForGiftMainActorController::StandByFireplace(bool isLeft) {
    Face(isLeft);
    Play(kUntieShoelaces, true);
}

void WaitForGiftMainActorController::StandByWindow(bool opening) { Play(opening ? kOpenWindow : kCloseWindow, true); }

// Also undoes the back skin that StandBySock and StandByDoor put on.
void WaitForGiftMainActorController::BackToIdle() {
    if (auto* spine = GetAdamSpineController()) spine->Act(Common::Characters::Spine::TableAnimSpineController::EActionType::Idle);
    SetSkin(frontSkinName);
}

void WaitForGiftMainActorController::SetFaceDirectionWithTarget(const engine::Transform& target) {
    Face(!(transform().position().x >= target.position().x));
}

}  // namespace Codes::Levels::L022
