/*
 * Turns move and interaction input into effects chosen by the model's AdamState, and dresses the
 * character anew whenever that state changes. The input handlers never write the state themselves:
 * they send commands, and a change comes back through the AdamState subscription into
 * OnAdamStateChanged. InitActor has to run first, because it stores the skin and head angles that
 * the later handlers restore. Two flags gate the input on top of the state: a timer started by
 * KnockBack clears one, a finished cutscene split the other.
 */
#include "Codes/Levels/L080/AdamInHospitalMainActorController.h"

#include <algorithm>
#include <stdexcept>

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Levels/L080/Gameplay/StunRing.h"
#include "Codes/Modules/GameManager.h"
#include "Codes/Modules/InteractableSystem/Utility/InteractionSystemEvent.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/render/Shader.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L080 {

using Container::EAdamState;
using Modules::InteractableSystem::Utility::ActorAction;
using MorvLib::MVCContainer::Listen;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using Scriptables::EActionType;
using TesskUtil::Core::FluentExt::RxTimerExtension;
using Direction = Common::Characters::Spine::SpineBaseController::Direction;
namespace Command = Container::Command;
namespace Event = Container::Event;

// The function-local static resolves the id on the first call, not during static initialisation,
// and keeps it for later calls.
int AdamInHospitalMainActorController::TintPropertyId() {
    static const int id = engine::Shader::PropertyToID("_Tint");
    return id;
}

void AdamInHospitalMainActorController::InitActor() {
    BaseAdamMainActorController::InitActor();
    // The skin and the head's rest angles are read before the AdamState subscription below, since
    // OnAdamStateChanged restores both when Adam is Walking.
    if (auto* spine = GetAdamSpineController()) defaultSkinName = spine->SkinName();
    if (auto* head = adamHeadIKOverride.get()) headRestEulerAngles = head->localEulerAngles();
    if (auto* toggle = stunTintToggle.get()) {
        // The tint goes onto a copy, so the original material keeps its own colour. Without an
        // original, a default-constructed material takes its place.
        stunTintMaterial = toggle->originalMaterial ? std::make_shared<engine::Material>(*toggle->originalMaterial)
                                                    : std::make_shared<engine::Material>();
        stunTintMaterial->name = "l080_adam_stunned";
        stunTintMaterial->SetColor(TintPropertyId(), stunTint);
        toggle->replacementMaterial = stunTintMaterial;
        toggle->ToggleMaterial(false);
    }
    Container::WaitInHospitalContainer::StartingModel()->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    Listen<Event::NotifyFinishCutsceneSplitArgs>(*this, [this] { cutsceneSplitLockout = false; });
    Listen<Event::NotifyRotateAdamHeadArgs>(*this, [this](const Event::NotifyRotateAdamHeadArgs& e) { OnRotateAdamHead(e.rotationFraction); });
    Listen<Event::NotifyKickOutAdamArgs>(*this, [this] { OnKickOutAdam(); });
    if (auto* input = GetInputController()) {
        // The inner cast settles which base the IGameInputActor pointer is reached through: the
        // one under IDefaultCharacterActor.
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::IDefaultCharacterActor*>(this)));
    }
    SwitchInputEnabled(true);
    Send<FlowMachine::SubscribeFlowEventCommand>(static_cast<FlowMachine::IStateEvent*>(this));
}

void AdamInHospitalMainActorController::OnKickOutAdam() {
    auto* target = introWalk.get();
    if (target) {
        // Clearing before adding leaves exactly one handler however often the kick-out is
        // announced, but it also drops handlers that others put on this target. It is hooked up
        // before MoveToTarget, so a walk that ends at once is still noticed.
        target->onMoveCompleted.Clear();
        target->onMoveCompleted.AddUnique(ActorAction::Bind(this, [this](engine::Transform*, auto*) { OnIntroWalkCompleted(); }));
    }
    MoveToTarget(target, true);
}

// Reached through introWalk's onMoveCompleted. The trigger is sent with a null flow when no
// GameManager instance exists.
void AdamInHospitalMainActorController::OnIntroWalkCompleted() {
    auto* manager = Modules::GameManager::InstanceOrNull();
    SendWhileLive(Common::FrameworkContainer::TriggerStateCommand(FlowMachine::StateMachineDefaultDefines::Interaction,
                                                                  manager ? manager->GetCurrentFlow() : nullptr));
}

void AdamInHospitalMainActorController::PerformMove(engine::Vector2 input) {
    if (stunned) return;
    auto* m = Model();
    if (!m) return;
    switch (m->AdamState.Value()) {
        case EAdamState::Sitting:
            return;
        case EAdamState::Walking:
            // The first move call after LookBack puts the stored skin back before the base class
            // walks him, so he does not walk in the back skin.
            if (lookingBack) {
                if (auto* spine = GetAdamSpineController()) spine->SetSkin(defaultSkinName);
                lookingBack = false;
            }
            BaseAdamMainActorController::PerformMove(input);
            return;
        case EAdamState::Looking:
            Send<Command::AdjustLookingCommand>(input);
            return;
        // The comparison is exact: (0, 1) moves the thumb, while a diagonal or a partial push such
        // as (0, 0.8) does nothing.
        case EAdamState::Meditating:
            if (input.x == 0.0f && input.y == 1.0f) Send<Command::MoveThumbCommand>(true);
            else if (input.x == 0.0f && input.y == -1.0f) Send<Command::MoveThumbCommand>(false);
            return;
    }
    // Every case above returns, so only a value outside the four states gets here; a new state
    // needs its own case.
    throw std::out_of_range("AdamState");
}

void AdamInHospitalMainActorController::PerformInteraction() {
    if (cutsceneSplitLockout || stunned) return;
    auto* m = Model();
    if (!m) return;
    switch (m->AdamState.Value()) {
        case EAdamState::Sitting:
        case EAdamState::Meditating:
            Send<Command::SwitchAdamStateCommand>(EAdamState::Walking);
            return;
        case EAdamState::Walking:
            BaseAdamMainActorController::PerformInteraction();
            return;
        case EAdamState::Looking:
            // The state stays Looking here; only the reset command goes out.
            Send<Command::ResetTheaterEyeCommand>();
            return;
    }
    throw std::out_of_range("AdamState");
}

void AdamInHospitalMainActorController::OnEndEnter() {
    Send<Command::SwitchAdamStateCommand>(EAdamState::Walking);
    if (auto* spine = GetAdamSpineController()) spine->SetFaceDirection(Direction::Left);
}

// Changes only the looks, not AdamState. The flag tells PerformMove that the skin has to be
// restored.
void AdamInHospitalMainActorController::LookBack() {
    if (auto* spine = GetAdamSpineController()) {
        spine->SetSkin(kBackSkin);
        spine->ForcePlayAnimation("Idle_Back", 1.0f, true, false, true);
    }
    lookingBack = true;
}

// Blocks input for the move and the stun together: with a duration of 1 s and the default stunTime
// of 2 s, Adam is out of control for 3 s. The timer is attached only when the move completes.
void AdamInHospitalMainActorController::KnockBack(engine::Vector3 target, float duration) {
    stunned = true;
    if (auto* ring = stunRing.get()) {
        ring->gameObject().SetActive(true);
        ring->Activate();
    }
    if (auto* toggle = stunTintToggle.get()) toggle->ToggleMaterial(true);
    engine::tween::Move(transform(), target, duration).SetEase(engine::Ease::OutQuint).OnComplete(*this, [this] {
        RxTimerExtension::AttachRxTimer(*this, stunTime, [this] {
            // The flag has to fall before ResumeHeldMove, because PerformMove drops input while it
            // is set.
            stunned = false;
            if (auto* toggle = stunTintToggle.get()) toggle->ToggleMaterial(false);
            // A direction held through the stun walks him on now.
            if (auto* input = GetInputController()) input->ResumeHeldMove();
        });
    });
}

void AdamInHospitalMainActorController::OnRotateAdamHead(float rotationFraction) {
    auto* m = Model();
    auto* head = adamHeadIKOverride.get();
    // Outside Looking the head is left alone, so a late event does not fight the tween that
    // returns it to rest.
    if (!m || !head || m->AdamState.Value() != EAdamState::Looking) return;
    const float f = std::clamp(rotationFraction, 0.0f, 1.0f);
    auto euler = head->localEulerAngles();
    // Maps the fraction linearly onto the range: with -11 to 11, 0.75 gives -11 + 22 * 0.75 = 5.5
    // degrees, and 1.4 is clamped to 1 and gives 11. The x and y angles are kept.
    euler.z = adamHeadRotRange.Min + (adamHeadRotRange.Max - adamHeadRotRange.Min) * f;
    head->SetLocalEulerAngles(euler);
}

void AdamInHospitalMainActorController::ShowFigure(bool show) {
    if (auto* spine = GetAdamSpineController()) spine->gameObject().SetActive(show);
    if (auto* s = shadow.get()) s->gameObject().SetActive(show);
}

void AdamInHospitalMainActorController::OnAdamStateChanged(EAdamState adamState) {
    MorvLib::Core::Logger::D::Info(engine::Format("L080: Adam is {0}", adamState));
    auto* spine = GetAdamSpineController();
    switch (adamState) {
        case EAdamState::Sitting:
            ShowFigure(false);
            return;
        case EAdamState::Walking:
            if (spine) {
                // An empty name means no skin was stored in InitActor, so the current one stays.
                if (!defaultSkinName.empty()) spine->SetSkin(defaultSkinName);
                spine->RebindCharacterConfig("Default");
            }
            // The skin and configuration are set before the figure is shown, and the idle action
            // starts once its object is active.
            ShowFigure(true);
            if (spine) spine->ActInstantly(EActionType::Idle);
            if (auto* head = adamHeadIKOverride.get())
                engine::tween::LocalRotate(*head, headRestEulerAngles, resetAdamHeadTime).SetEase(engine::Ease::OutQuad);
            // Set on the way back to Walking too, so Adam cannot touch things until a split has
            // finished.
            cutsceneSplitLockout = true;
            return;
        // Visibility is not touched here: coming from Walking, the figure is already shown.
        case EAdamState::Looking:
            if (spine) {
                spine->SetSkin(kBackSkin);
                spine->RebindCharacterConfig("Back");
                spine->ActInstantly(EActionType::Idle);
            }
            cutsceneSplitLockout = true;
            if (spine) spine->SetFaceDirection(Direction::Left);
            return;
        case EAdamState::Meditating:
            ShowFigure(false);
            cutsceneSplitLockout = true;
            return;
    }
    throw std::out_of_range("adamState");
}

}  // namespace Codes::Levels::L080
