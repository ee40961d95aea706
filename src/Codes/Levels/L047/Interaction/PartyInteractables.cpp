/*
 * Connects the party's usable spots to Adam. A press on the grill or his body entering the pool's
 * zone sends him walking to a move target, and what follows waits for his arrival or a timer; the
 * ladder sends its command at once. The `activated` flags are set in OnInitialize and cleared by
 * the same Vickey event, and they are read again when the delayed step comes due.
 */
#include "Codes/Levels/L047/Interaction/PartyInteractables.h"

#include "Codes/Levels/L047/InSwimPartyMainActorController.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L047::Interaction {

using Container::EAdamState;
using Modules::InteractableSystem::Actors::InteractableActor;
using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::Listen;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace Cmd = Container::Command;

void GrillInteractable::OnInitialize() {
    Container::InSwimPartyInteractable::OnInitialize();
    activated = true;
    Listen<Container::Event::NotifyMoveVickeyArgs>(*this, [this] {
        activated = false;
        if (auto* t = interactionTrigger.get()) t->SetEnabled(false);
    });
    Listen<Container::Event::NotifyShowKebabArgs>(*this, [this] {
        if (auto* t = interactionTrigger.get()) t->SetEnabled(false);
    });
}

void GrillInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    Container::InSwimPartyInteractable::InteractWith(hit, actor);
    if (!actor) return;
    auto* adam = actor->GetMainController<InSwimPartyMainActorController>();
    auto* target = interactableMoveTarget.get();
    if (!adam || !target) return;
    // The arrival handler is attached before the walk starts, so an arrival cannot come before
    // there is something to answer it.
    target->OnCompleteMovement(engine::LiveHandler<void()>::Bind(this, [this] { OnReachedGrill(); }));
    adam->MoveToTarget(target, true, nullptr);
}

// `activated` is tested on arrival and not at the press: if Vickey sets out while Adam is still on
// his way, he ends his walk but does not start grilling.
void GrillInteractable::OnReachedGrill() {
    if (activated) SendWhileLive(Cmd::SwitchAdamStateCommand(EAdamState::Grilling));
}

void PoolInteractable::OnInitialize() {
    Container::InSwimPartyInteractable::OnInitialize();
    activated = true;
    Listen<Container::Event::NotifyMoveVickeyArgs>(*this, [this] { OnMoveVickey(); });
    if (auto* trigger = forceWalkTrigger.get())
        engine::OnTriggerEnter2DAsObservable(trigger->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (!other) return;
            if (auto* adam = other->gameObject().GetComponent<InSwimPartyMainActorController>()) OnForceWalkEntered(*adam);
        });
}

void PoolInteractable::OnForceWalkEntered(InSwimPartyMainActorController& adam) {
    if (!activated) return;
    // The lockout comes before the walk, so the player's input cannot steer Adam away from the
    // edge during fallDelay.
    adam.lockout = true;
    D::Info("L047: the pool pulls Adam in");
    adam.MoveToTarget(interactableMoveTarget.get(), true, nullptr);
    // Adam is held by a Ref because fallDelay passes before the timer uses him; if he is gone by
    // then, no fall starts.
    engine::Ref<InSwimPartyMainActorController> ref(&adam);
    RxTimerExtension::AttachRxTimer(*this, fallDelay, [ref] {
        if (auto* a = ref.get()) a->PreFall();
    });
}

void PoolInteractable::OnMoveVickey() {
    if (auto* trigger = forceWalkTrigger.get()) trigger->SetIsTrigger(false);
    activated = false;
}

void PoolLadderInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    Container::InSwimPartyInteractable::InteractWith(hit, actor);
    if (actor) SendWhileLive(Cmd::StartLadderClimbCommand());
}

}  // namespace Codes::Levels::L047::Interaction
