/*
 * Lets Adam's state in the model decide what input does and how he looks. Input handlers read the
 * state and either pass on to the base actor, send a command or do nothing. The visible change is
 * made in the state subscription, so it follows whoever switched the state.
 */
#include "Codes/Levels/L044/WaitInSubwayMainActorController.h"

#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L044 {

using Container::EAdamState;
using Container::WaitInSubwayContainer;

void WaitInSubwayMainActorController::InitActor() {
    BaseAdamMainActorController::InitActor();
    WaitInSubwayContainer::StartingModel()->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    // The two casts choose the input base reached through IDefaultCharacterActor.
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::IDefaultCharacterActor*>(this)));
    SwitchInputEnabled(true);
}

EAdamState WaitInSubwayMainActorController::State() {
    auto* model = WaitInSubwayContainer::LiveModel();
    // Without a live model Adam counts as roaming, so input goes to the base actor.
    return model ? model->AdamState.Value() : EAdamState::Roaming;
}

void WaitInSubwayMainActorController::PerformMove(engine::Vector2 direction) {
    if (State() == EAdamState::Roaming) BaseAdamMainActorController::PerformMove(direction);
}

void WaitInSubwayMainActorController::PerformInteraction() {
    switch (State()) {
        case EAdamState::Roaming: BaseAdamMainActorController::PerformInteraction(); return;
        // Only the model is asked to change here; picture, spine and collider follow in
        // OnAdamStateChanged.
        case EAdamState::Sitting: SendWhileLive(Container::Command::SwitchAdamStateCommand(EAdamState::Roaming)); return;
        case EAdamState::SweptAway: return;
    }
}

void WaitInSubwayMainActorController::OnAdamStateChanged(EAdamState state) {
    auto* seated = sitRenderer.get();
    auto* spine = GetAdamSpineController();
    auto* capsule = capsuleCollider.get();
    switch (state) {
        case EAdamState::Sitting:
            MorvLib::Core::Logger::D::Info("L044: Adam sits down");
            seatedShown_ = true;
            if (seated) seated->gameObject().SetActive(true);
            if (spine) spine->HideSpineAnimObject();
            if (capsule) capsule->SetEnabled(false);
            return;
        case EAdamState::Roaming:
            // The flag limits the message to a Roaming that follows a shown seat, so roaming
            // without having sat logs nothing.
            if (seatedShown_) MorvLib::Core::Logger::D::Info("L044: Adam stands up");
            seatedShown_ = false;
            if (spine) spine->ShowSpineAnimObject();
            if (seated) seated->gameObject().SetActive(false);
            if (capsule) capsule->SetEnabled(true);
            return;
        case EAdamState::SweptAway: return;
    }
}

}  // namespace Codes::Levels::L044
