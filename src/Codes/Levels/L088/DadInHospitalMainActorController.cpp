/*
 * Turns the level's AdamState and the player's input into what the walking Adam shows and does.
 * InitActor fetches the model, wires the events and registers for input; OnIntroductionEnter then
 * starts following AdamState, so the state handler has no effect before that. Interactions mostly
 * send commands that change the shared model, and the visible result comes back through
 * OnAdamStateChanged. The public reactions LookBack, PunchAdam and PlayComfort are called by the
 * corridor's items when he arrives at them, and the last two hold lockoutAll until their tween or
 * timer ends.
 */
#include "Codes/Levels/L088/DadInHospitalMainActorController.h"

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/physics/Collider2D.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L088 {

namespace Event = Container::Event;
namespace Command = Container::Command;
namespace Spine = Common::Characters::Spine;
namespace tween = engine::tween;
using MorvLib::MVCContainer::Listen;
using TesskUtil::Core::FluentExt::RxTimerExtension;

namespace {
bool IsNearDoorArea(engine::Collider2D* other) { return other && other->gameObject().GetComponent<NearDoorAreaLocator>(); }
}  // namespace

// Before InitActor has set the model this answers Sitting, so PerformMove refuses to walk him.
EAdamState DadInHospitalMainActorController::State() const {
    return model_ ? model_->AdamState.Value() : EAdamState::Sitting;
}

void DadInHospitalMainActorController::InitActor() {
    BaseAdamMainActorController::InitActor();
    model_ = Container::DadInHospitalContainer::StartingModel();
    model_->HandkerchiefState.Subscribe(*this, [this](EHandkerchiefState s) { OnHandkerchiefStateChanged(s); });
    // This releases the lock that OnAdamStateChanged takes on Looking. The toggle event below
    // writes the same flag, so the latest of the two decides.
    Listen<Event::NotifyFinishCutsceneSplitArgs>(*this, [this] { lockoutInteraction = false; });
    Listen<Event::NotifyToggleAdamInteractionLockoutArgs>(
        *this, [this](const Event::NotifyToggleAdamInteractionLockoutArgs& e) { lockoutInteraction = e.IsLockedOut; });
    Listen<Event::NotifyDoAdamEndWalkArgs>(*this, [this] { OnDoAdamEndWalk(); });
    engine::OnTriggerEnter2DAsObservable(gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
        if (IsNearDoorArea(other)) nearDoor = true;
    });
    engine::OnTriggerExit2DAsObservable(gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
        if (IsNearDoorArea(other)) nearDoor = false;
    });
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::IDefaultCharacterActor*>(this)));
    SwitchInputEnabled(true);
    // AdamState is not followed until "Introduction", so the figure has to be hidden here by hand.
    ShowAdam(false);
    SendWhileLive(FlowMachine::SubscribeFlowEventCommand(this));
}

void DadInHospitalMainActorController::ShowAdam(bool shown) {
    if (auto* spine = GetAdamSpineController()) spine->gameObject().SetActive(shown);
    if (auto* s = shadow.get()) s->gameObject().SetActive(shown);
}

void DadInHospitalMainActorController::OnIntroductionEnter() {
    model_->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
}

void DadInHospitalMainActorController::OnAdamStateChanged(EAdamState state) {
    auto* spine = GetAdamSpineController();
    switch (state) {
        case EAdamState::Sitting:
            ShowAdam(false);
            break;
        case EAdamState::Standing:
            // Skin and idle are set while he may still be hidden, so after a window look or a
            // prayer he does not appear in the old pose.
            if (spine) {
                spine->SetSkin(kFrontSkin);
                spine->ActInstantly(Spine::TableAnimSpineController::EActionType::Idle);
            }
            ShowAdam(true);
            if (spine) spine->SetFaceDirection(Spine::SpineBaseController::Direction::Right);
            // A direction held while he sat walks him now, with no second press.
            if (auto* input = GetInputController()) input->ResumeHeldMove();
            break;
        case EAdamState::Looking:
            // With the lock held, the interact button cannot end the look at once;
            // PerformInteraction reaches its Looking case after an event has cleared the flag.
            lockoutInteraction = true;
            if (spine) {
                spine->SetSkin(kBackSkin);
                spine->ForcePlayAnimation(kIdleBack, 1.0f, true, false, true);
            }
            break;
        case EAdamState::Praying:
            break;
    }
}

void DadInHospitalMainActorController::OnHandkerchiefStateChanged(EHandkerchiefState state) {
    if (auto* r = handkerchiefRenderer.get()) r->gameObject().SetActive(state == EHandkerchiefState::InAdamHand);
}

// Used for items he faces with his back to the player. facingBack is remembered so that the next
// accepted move restores the front skin; AdamState itself stays as it is.
void DadInHospitalMainActorController::LookBack() {
    facingBack = true;
    if (auto* spine = GetAdamSpineController()) {
        spine->SetSkin(kBackSkin);
        spine->ForcePlayAnimation(kIdleBack, 1.0f, true, false, true);
    }
}

// Scales the pivot up and back, half of punchTime each way: with 0.5 s he grows to 1.1 by 0.25 s
// and is back at 1 by 0.5 s. Walking and interacting are refused until the sequence completes.
void DadInHospitalMainActorController::PunchAdam(float punchTime) {
    lockoutAll = true;
    auto* pivot = punchPoint.get();
    if (!pivot) {
        // With no pivot there is no tween whose completion could release the lock, so it is
        // released here.
        lockoutAll = false;
        return;
    }
    tween::NewSequence()
        .Append(tween::Scale(*pivot, punchScale, punchTime * 0.5f).SetEase(engine::Ease::OutQuad))
        .Append(tween::Scale(*pivot, engine::Vector3(1, 1, 1), punchTime * 0.5f).SetEase(engine::Ease::InQuad))
        .OnComplete(*this, [this] { lockoutAll = false; });
}

void DadInHospitalMainActorController::PlayComfort() {
    lockoutAll = true;
    if (auto* spine = GetAdamSpineController()) spine->ForcePlayAnimation(kComfort, 1.0f, true, false, true);
    // The comfort animation is ended by this timer and not by its own length; comfortTime
    // therefore sets both how long it shows and how long input is refused.
    RxTimerExtension::AttachRxTimer(*this, comfortTime, [this] {
        lockoutAll = false;
        if (auto* spine = GetAdamSpineController()) spine->Act(Spine::TableAnimSpineController::EActionType::Idle);
    });
}

void DadInHospitalMainActorController::PerformMove(engine::Vector2 direction) {
    // lockoutInteraction is left out on purpose of this test's scope: it blocks the button, while
    // a standing Adam can still walk.
    if (lockoutAll || State() != EAdamState::Standing) return;
    if (facingBack) {
        facingBack = false;
        if (auto* spine = GetAdamSpineController()) spine->SetSkin(kFrontSkin);
    }
    BaseAdamMainActorController::PerformMove(direction);
}

void DadInHospitalMainActorController::PerformInteraction() {
    if (lockoutInteraction || lockoutAll) return;
    switch (State()) {
        case EAdamState::Sitting:
            SendWhileLive(Command::StartEyelidFadeCommand(EFade::FadeOut));
            SendWhileLive(Command::ChangeAdamStateCommand(EAdamState::Standing));
            break;
        case EAdamState::Standing:
            BaseAdamMainActorController::PerformInteraction();
            break;
        // Only the eyelid fade is asked for here; this branch does not change AdamState itself.
        case EAdamState::Praying:
            SendWhileLive(Command::StartEyelidFadeCommand(EFade::FadeIn));
            break;
        case EAdamState::Looking:
            SendWhileLive(Command::ChangeAdamStateCommand(EAdamState::Standing));
            break;
    }
}

void DadInHospitalMainActorController::OnEndEnter() {
    RxTimerExtension::AttachRxTimer(*this, endStandDelay, [this] {
        // Tested when the delay runs out, not when "End" begins, so a walk that starts within that
        // second is not interrupted by the stand-up.
        if (endWalkStarted) return;
        SendWhileLive(Command::ChangeAdamStateCommand(EAdamState::Standing));
        // Comes after the state change, because the Standing handler turns him to the right.
        if (auto* spine = GetAdamSpineController()) spine->SetFaceDirection(Spine::SpineBaseController::Direction::Left);
    });
}

void DadInHospitalMainActorController::OnDoAdamEndWalk() {
    // A request made while he is away from the door leaves endWalkStarted false, so a later
    // request can still start the walk and the delayed stand-up still takes place.
    if (endWalkStarted || !nearDoor) return;
    endWalkStarted = true;
    MorvLib::Core::Logger::D::Info("L088: Adam walks to the theatre door");
    MoveToTarget(nearDoorEndWalk.get(), true);
}

}  // namespace Codes::Levels::L088
