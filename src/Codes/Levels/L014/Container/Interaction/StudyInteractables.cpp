/*
 * Turns touches on the desk props into animator triggers, model flags and calls on the view
 * controllers. The props share the level model: the drawer writes the flag that the watch needs
 * before it can be taken, and the watch writes the one that decides whether a swat on the mosquito
 * counts. A table item works apart from the model, reporting to the mess check above it and
 * listening for a message from initialisation until it is destroyed.
 */
#include "Codes/Levels/L014/Container/Interaction/StudyInteractables.h"

#include <any>
#include <string>

#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/Core/MessageDispatcher/EventMessages/EventMessages.h"
#include "Codes/Global/GlobalMessage.h"
#include "Codes/Levels/L014/Container/ViewController/StudyViewControllers.h"
#include "Codes/Levels/L014/StudyFinalMainActorController.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "Dunmore/Codes/Util/MessageManager/MessageManager.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/core/Format.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L014::Container::Interaction {

using Codes::Core::MessageDispatcher::EventMessages::MsgEventParam;
using Dunmore::Codes::Util::MessageManager::IMessage;
using Dunmore::Codes::Util::MessageManager::MessageManager;
using Dunmore::Codes::Util::MessageManager::MsgAction;
using Modules::InteractableSystem::Actors::InteractableActor;
using MorvLib::Core::Logger::D;
namespace tween = engine::tween;

// ---- DrawerInteractable

void DrawerInteractable::InteractWith(const engine::RaycastHit2D&, InteractableActor*) {
    auto* desk = animator.get();
    if (!desk) return;
    const auto state = desk->GetCurrentAnimatorStateInfo(0);
    // Both accepted states are ones where the drawer stands still, so isDrawerOpen and the picture
    // agree before the toggle. A touch in another state returns without touching flag, trigger or
    // model.
    if (!state.IsName(kIdleState) && !state.IsName(kAfterOutIdleState)) return;
    if (isDrawerOpen) CloseDrawer();
    else OpenDrawer();
}

void DrawerInteractable::OpenDrawer() {
    // The flag and the model change as the motion begins, not when it ends, so the watch can be
    // taken while the drawer still slides out. Without an animator both still change.
    isDrawerOpen = true;
    if (auto* desk = animator.get()) desk->SetTrigger("Out");
    if (auto* model = Model()) model->IsDrawerOpen.SetValue(true);
}

void DrawerInteractable::CloseDrawer() {
    isDrawerOpen = false;
    if (auto* desk = animator.get()) desk->SetTrigger("In");
    if (auto* model = Model()) model->IsDrawerOpen.SetValue(false);
}

// ---- WatchInteractable

void WatchInteractable::OnInitialize() { spriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>(); }

void WatchInteractable::InteractWith(const engine::RaycastHit2D&, InteractableActor* actor) {
    auto* model = Model();
    // Once the flag is set, later touches stop here, so the watch is put on a single time. A touch
    // without an actor must not set it, as there would be no hand to carry the watch.
    if (!model || model->IsWearingWatch.Value() || !actor || !model->IsDrawerOpen.Value()) return;
    // The hand hears this at once and starts its dip before the watch moves to its wrist.
    model->IsWearingWatch.SetValue(true);
    if (auto* hand = actor->GetMainController<StudyFinalMainActorController>()) {
        // Reparenting comes before the tween because wristLocalPosition is measured in the hand's
        // space; keeping the world placement lets the watch glide from the drawer instead of
        // jumping.
        transform().SetParent(&hand->transform(), true);
        tween::LocalMove(transform(), wristLocalPosition, 0.2f);
    }
    if (auto* dark = watchInDark.get()) dark->gameObject().SetActive(false);
    if (auto* r = spriteRenderer.get()) r->SetSortingLayerName(Brinvale::Constants::SortingLayerName::Front);
}

// ---- TableItemInteractable

void TableItemInteractable::OnInitialize() {
    messCheck = gameObject().GetComponentInParent<ViewController::TableMessCheckController>();
    AddMessageListeners();
    if (!itemAnimator) {
        itemAnimator = gameObject().GetComponent<engine::Animator>();
        if (!itemAnimator) {
            if (auto* parent = transform().parent()) itemAnimator = parent->gameObject().GetComponent<engine::Animator>();
        }
    }
}

void TableItemInteractable::InteractWith(const engine::RaycastHit2D&, InteractableActor*) {
    if (auto* a = itemAnimator.get()) a->SetTrigger("Hit");
    // Set before the check runs, which reads this flag on every item: the other way round, the
    // last untouched item would still count as unhit and the set would never complete on its first
    // touch.
    isHit = true;
    if (auto* check = messCheck.get()) check->CheckAllItemsHit();
}

void TableItemInteractable::OnDestroy() {
    RemoveMessageListeners();
    StudyFinalInteractable::OnDestroy();
}

void TableItemInteractable::AddMessageListeners() {
    MessageManager::AddListener(Global::GlobalMessage::L014KillMosquito, MsgAction::Bind(this, &TableItemInteractable::OnKillMosquitoMessage));
}

void TableItemInteractable::RemoveMessageListeners() {
    // Builds a new MsgAction instead of keeping the first, so message, object and method must stay
    // the same as in AddMessageListeners.
    MessageManager::RemoveListener(Global::GlobalMessage::L014KillMosquito,
                                   MsgAction::Bind(this, &TableItemInteractable::OnKillMosquitoMessage));
}

void TableItemInteractable::OnKillMosquitoMessage(IMessage& message) {
    // The pointer form of any_cast gives null for another payload type instead of throwing, so
    // such a message ends at the next check.
    const auto* data = std::any_cast<MsgEventParam<ERestType, engine::Transform*>>(&message.Data());
    if (!data || data->First != eItemRestType) return;
    // Together with the check above, this lets through only an item whose own type is OnLamp. An
    // item left at OnBook drops an OnLamp payload above and an OnBook payload here.
    if (data->First != ERestType::OnLamp) return;
    auto* attached = data->Second;
    auto* lamp = lampAttachRoot.get();
    if (!attached) return;
    D::Log(engine::Format("{0} on {1}", attached->gameObject().name(), data->First));
    if (lamp) attached->SetParent(lamp, true);
}

// ---- MosquitoInteractable

void MosquitoInteractable::InteractWith(const engine::RaycastHit2D&, InteractableActor*) {
    auto* mosquito = mosquitoController.get();
    auto* model = Model();
    if (!mosquito || !model) return;
    // Both conditions are needed for a hit to count: with the watch on in a lit room, or in the
    // dark without it, the touch goes the harmless way.
    if (!model->IsWearingWatch.Value() || !model->IsDark.Value()) {
        mosquito->OnBeingHarmlessHit();
        return;
    }
    D::Log(engine::Format("{0} hit! Alive: {1} ;  Resting : {2}", gameObject().name(), mosquito->IsAlive(), mosquito->IsInResting()));
    // BeKilled does not test for resting itself, so this check is what keeps a touch in mid-flight
    // from counting. Such a touch is still logged.
    if (mosquito->IsAlive() && mosquito->IsInResting()) mosquito->BeKilled();
}

}  // namespace Codes::Levels::L014::Container::Interaction
