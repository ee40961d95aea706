/*
 * Drives old Adam in the gallery by gating his input and appearance on AdamState, and feeds his
 * mirror reflection. The state handler sets skin, animation and lockout, while PerformMove and
 * PerformInteraction check the state again on each call. Trigger contacts switch syncReflection,
 * and the physics step sends position and lastMoveInput while it is on. A scripted walk has no
 * player input, so the pair of UnderMoveToTarget methods writes lastMoveInput in its place.
 */
#include "Codes/Levels/L100/AdamLookBackLifeMainActorController.h"

#include <stdexcept>

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L100 {

void AdamLookBackLifeMainActorController::InitActor() {
    LevelMainActorController::InitActor();
    model_ = Container::LookBackLifeContainer::StartingModel();
    MorvLib::MVCContainer::Listen<Container::Event::NotifyFinishCutsceneSplitArgs>(*this, [this] { OnFinishCutsceneSplit(); });
    if (auto* sensor = reflectionCollider.get()) {
        // Other colliders also reach these triggers; only an object carrying the locator component
        // counts as a zone.
        const auto isZone = [](engine::Collider2D* other) {
            return other && other->gameObject().GetComponent<Container::Locator::ReflectionZoneLocator>();
        };
        engine::OnTriggerEnter2DAsObservable(*sensor).Subscribe(*this, [this, isZone](engine::Collider2D* other) {
            if (isZone(other)) OnReflectionZoneEnter();
        });
        engine::OnTriggerExit2DAsObservable(*sensor).Subscribe(*this, [this, isZone](engine::Collider2D* other) {
            if (isZone(other)) OnReflectionZoneExit();
        });
    }
    engine::FixedUpdateAsObservable(*this).Subscribe(*this, [this](engine::Unit) { SyncReflection(); });
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::IDefaultCharacterActor*>(this)));
    SwitchInputEnabled(true);
    SendWhileLive(FlowMachine::SubscribeFlowEventCommand(this));
}

EAdamState AdamLookBackLifeMainActorController::State() const { return model_ ? model_->AdamState.Value() : EAdamState::Walking; }

void AdamLookBackLifeMainActorController::OnIntroductionEnter() {
    // Introduction may be entered before InitActor has fetched the model, so it is fetched here if
    // still null.
    if (!model_) model_ = Container::LookBackLifeContainer::StartingModel();
    model_->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
}

void AdamLookBackLifeMainActorController::OnInteractionEnter() { interactionLockout = false; }

void AdamLookBackLifeMainActorController::OnAdamStateChanged(EAdamState state) {
    auto* spine = GetAdamSpineController();
    switch (state) {
        case EAdamState::Walking:
            if (spine) {
                spine->SetSkin(kDefaultSkin);
                spine->Act(Common::Characters::Spine::TableAnimSpineController::EActionType::Idle);
            }
            // Entering Walking blocks interaction until OnFinishCutsceneSplit or
            // OnInteractionEnter clears the flag, so a press cannot start something new while the
            // view is still changing.
            interactionLockout = true;
            break;
        case EAdamState::LookingAtPainting:
        case EAdamState::SwitchingGalleries:
            if (spine) {
                spine->SetSkin(kBackSkin);
                spine->ForcePlayAnimation(kIdleBack, 1.0f, true, false, true);
            }
            break;
        default:
            throw std::out_of_range("adamState");
    }
}

void AdamLookBackLifeMainActorController::PerformMove(engine::Vector2 input) {
    switch (State()) {
        case EAdamState::Walking:
            BaseAdamMainActorController::PerformMove(input);
            // Remembered only while walking, after the base has handled the move, so input dropped
            // in a close-up never reaches the reflection as a direction.
            lastMoveInput = input;
            break;
        case EAdamState::LookingAtPainting:
        case EAdamState::SwitchingGalleries:
            break;
        default:
            throw std::out_of_range("adamState");
    }
}

void AdamLookBackLifeMainActorController::PerformInteraction() {
    if (interactionLockout) return;
    if (State() == EAdamState::Walking) BaseAdamMainActorController::PerformInteraction();
}

void AdamLookBackLifeMainActorController::StopReflectionSync() {
    // The flag goes down first, which silences SyncReflection; the single message below, with a
    // zero direction, is then the last one until a zone is entered again.
    syncReflection = false;
    SendWhileLive(Container::Command::SyncReflectionCommand(Container::Event::NotifySyncReflectionArgs{transform().position(), {0, 0}}));
}

void AdamLookBackLifeMainActorController::SyncReflection() {
    if (!syncReflection) return;
    SendWhileLive(Container::Command::SyncReflectionCommand(Container::Event::NotifySyncReflectionArgs{transform().position(), lastMoveInput}));
}

void AdamLookBackLifeMainActorController::StartSyncReflectionUnderMoveToTarget(const engine::Vector3& target) {
    if (!syncReflection) return;
    const engine::Vector3 way = target - transform().position();
    const float length = way.magnitude();
    // A way of (3, 4, 0) has length 5 and gives the direction (0.6, 0.8). When Adam already stands
    // on the target the length is near zero, and the guard yields no direction instead of dividing
    // by it.
    const engine::Vector3 dir = length > 1e-5f ? way / length : engine::Vector3{0, 0, 0};
    lastMoveInput = {dir.x, dir.y};
}

void AdamLookBackLifeMainActorController::StopSyncReflectionUnderMoveToTarget() {
    if (syncReflection) lastMoveInput = {0, 0};
}

}  // namespace Codes::Levels::L100
