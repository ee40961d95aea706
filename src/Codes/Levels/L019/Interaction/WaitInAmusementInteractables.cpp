/*
 * Turns a touch on an item into a walk and, on arrival, an effect. The InteractWith methods share
 * one route: WalkThere stores the item's handler on its move target and sends Adam off, so the
 * effect belongs in the handler and not in InteractWith. Most handlers only send a command through
 * the container; the coin also works on Adam, a timer and its own object.
 */
#include "Codes/Levels/L019/Interaction/WaitInAmusementInteractables.h"

#include "Codes/Levels/L019/AmusementParkMainActorController.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "Codes/Modules/LinkingSystem/GameLinkingManager.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L019::Interaction {

using Container::EAdamState;
using Container::EItem;
using Modules::InteractableSystem::Actors::InteractableActor;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace Command = Container::Command;

namespace {
// A missing actor and an actor without this controller both come out as null, so WalkThere needs a
// single test.
AmusementParkMainActorController* MainActorOf(InteractableActor* actor) {
    return actor ? actor->GetMainController<AmusementParkMainActorController>() : nullptr;
}

// Walks Adam to the item's walk-to target; `onArrival` (bound to the item) runs when he is there.
template <class T>
void WalkThere(T& item, InteractableActor* actor, engine::LiveHandler<void()> onArrival) {
    auto* adam = MainActorOf(actor);
    auto* target = item.interactableMoveTarget.get();
    // Without Adam or a target no handler is stored, so the item's effect does not happen.
    if (!adam || !target) return;
    // Stored before the walk starts, so that the handler is in place even if the move were to
    // finish at once.
    target->OnCompleteMovement(std::move(onArrival));
    adam->MoveToTarget(target, true);
}
}  // namespace

void DadInteractable::OnInitialize() {
    Container::WaitInAmusementInteractable::OnInitialize();
    giveCoins = true;
}

void DadInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    if (!actor) return;
    WalkThere(*this, actor, engine::LiveHandler<void()>::Bind(this, [this] { OnReachedDad(); }));
}

void DadInteractable::OnReachedDad() {
    ModelViewControllerExtension::SendCommand(*this, Command::TalkToDadCommand(giveCoins));
    // Cleared after the command has taken the old value, and on arrival rather than on touch: a
    // touch whose walk never completes leaves the coins still to be given.
    giveCoins = false;
}

void BenchInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    if (!actor) return;
    WalkThere(*this, actor, engine::LiveHandler<void()>::Bind(this, [this] {
                  ModelViewControllerExtension::SendCommand(*this, Command::SwitchAdamStateCommand(EAdamState::Sitting));
              }));
}

void FloorCoinInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    if (!actor) return;
    WalkThere(*this, actor, engine::LiveHandler<void()>::Bind(this, [this] { OnReachCoin(); }));
}

void FloorCoinInteractable::OnReachCoin() {
    // The actor of the touch is not kept for the arrival, so Adam is looked up again here. If he
    // is not found the pick-up is skipped, but the timer below still runs.
    auto* manager = Modules::GameManager::InstanceOrNull();
    if (auto* adam = manager ? manager->GetMainActor<AmusementParkMainActorController>() : nullptr) adam->PickUpCoin();
    RxTimerExtension::AttachRxTimer(*this, hideDelay, [this] { AddFloorCoin(); });
}

void FloorCoinInteractable::AddFloorCoin() {
    // Reading the count here, not at pick-up, keeps what changed during hideDelay: with 2 coins at
    // pick-up and one spent meanwhile, the purse gets 1 + 1 = 2.
    if (auto* model = Container::WaitInAmusementContainer::LiveModel())
        ModelViewControllerExtension::SendCommand(*this, Command::SwitchCoinCountCommand(model->NumCoins.Value() + 1));
    gameObject().SetActive(false);
}

void MoneyBagInteractable::OnInitialize() {
    Container::WaitInAmusementInteractable::OnInitialize();
    auto* links = Modules::LinkingSystem::GameLinkingManager::Instance();
    // A missing manager counts as locked. The check runs at initialization only, and nothing in
    // this class shows the bag again later.
    if (!links || !links->AreLinksUnlocked({"L003"})) gameObject().SetActive(false);
}

void MoneyBagInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    if (!actor) return;
    // The handler is empty, yet passing it through WalkThere still makes Adam walk to the bag.
    WalkThere(*this, actor, engine::LiveHandler<void()>::Bind(this, [] {}));
}

void HotDogVendorInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    if (!actor) return;
    WalkThere(*this, actor, engine::LiveHandler<void()>::Bind(this, [this] {
                  // Only the kind of item is passed on; no coins are checked or taken here. The
                  // balloon vendor works the same way.
                  ModelViewControllerExtension::SendCommand(*this, Command::RequestItemCommand(EItem::HotDog));
              }));
}

void PugInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    if (!actor) return;
    WalkThere(*this, actor, engine::LiveHandler<void()>::Bind(this, [this] {
                  // petDuration is read on arrival, so a value changed during the walk is the one
                  // sent.
                  ModelViewControllerExtension::SendCommand(*this, Command::PetPugCommand(petDuration));
              }));
}

void BalloonVendorInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    if (!actor) return;
    WalkThere(*this, actor, engine::LiveHandler<void()>::Bind(this, [this] {
                  ModelViewControllerExtension::SendCommand(*this, Command::RequestItemCommand(EItem::Balloon));
              }));
}

}  // namespace Codes::Levels::L019::Interaction
