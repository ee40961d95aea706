/*
 * Lets the model's AdamState decide both what Adam's input may do and how he looks. The input
 * methods read the state, and PerformInteraction asks for a change by command instead of touching
 * the figure itself. OnAdamStateChanged then brings the figure, body and head in line with the new
 * state.
 */
#include "Codes/Levels/L015/FinalEndsMainActorController.h"

#include "Codes/Modules/InputSystem/GameInput.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L015 {

using Container::EAdamState;
using MorvLib::MVCContainer::ModelViewControllerExtension;
namespace tween = engine::tween;

void FinalEndsMainActorController::InitActor() {
    BaseAdamMainActorController::InitActor();
    // The cast goes by way of IDefaultCharacterActor to name one path to IGameInputActor; a direct
    // cast would be ambiguous if several bases bring that interface in.
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::IDefaultCharacterActor*>(this)));
    SwitchInputEnabled(true);
    if (auto* model = ExamModel()) model->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
}

void FinalEndsMainActorController::PerformMove(engine::Vector2 input) {
    auto* model = ExamModel();
    if (!model || model->AdamState.Value() != EAdamState::Stand) return;
    BaseAdamMainActorController::PerformMove(input);
}

void FinalEndsMainActorController::PerformInteraction() {
    auto* model = ExamModel();
    if (!model) return;
    if (model->AdamState.Value() == EAdamState::Stand) {
        BaseAdamMainActorController::PerformInteraction();
        return;
    }
    ModelViewControllerExtension::SendCommand(*this, Container::Command::ChangeAdamStateCommand(EAdamState::Stand));
}

void FinalEndsMainActorController::TurnHead(float angle) {
    if (auto* head = headBone.get()) tween::LocalRotate(*head, {0, 0, angle}, 0.2f);
}

void FinalEndsMainActorController::OnAdamStateChanged(EAdamState state) {
    auto* mover = MoverController();
    auto* spine = mover ? mover->spineController.get() : nullptr;
    switch (Container::CheckedEnum(state, 3, "adamState")) {
        case EAdamState::Sit:
            if (spine) spine->HideSpineAnimObject();
            if (auto* sit = adamSitRoot.get()) sit->SetActive(true);
            if (mover) mover->FreezeRigidbodySimulation(true, true, engine::RigidbodyConstraints2D::FreezeAll);
            break;
        case EAdamState::Stand:
            if (spine) spine->ShowSpineAnimObject();
            if (auto* sit = adamSitRoot.get()) sit->SetActive(false);
            // The body is released before ResumeHeldMove below, so a walk that starts again there
            // does not meet a frozen body.
            if (mover) mover->FreezeRigidbodySimulation(false, true, engine::RigidbodyConstraints2D::FreezeAll);
            TurnHead(headUpRotationZ);
            // A direction held while he sat walks him now, with no second press.
            if (auto* input = GetInputController()) input->ResumeHeldMove();
            break;
        // The figure is not shown here: desks are touched only while he stands, when it is visible
        // already.
        case EAdamState::SeeOtherTable:
            if (mover) mover->FreezeRigidbodySimulation(true, true, engine::RigidbodyConstraints2D::FreezeAll);
            TurnHead(headDownRotationZ);
            break;
    }
}

}  // namespace Codes::Levels::L015
