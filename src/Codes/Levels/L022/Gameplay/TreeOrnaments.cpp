/*
 * Handles the walk to the tree and the ornaments hung on it. An ornament moves between hand, nail
 * and air by changes to its hinge joint, and hanging it sends a command whose event makes
 * OrnamentsContainerController compare the hinges with the expected nails. That controller holds
 * two lists in different orders: ornaments follows the draw order and changes, while joints stays
 * in child order, which the check relies on.
 */
#include "Codes/Levels/L022/Gameplay/TreeOrnaments.h"

#include <algorithm>
#include <string>

#include "Codes/Levels/L022/WaitForGiftMainActorController.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L022::Gameplay {

using Container::EAdamState;
using Modules::InteractableSystem::Actors::InteractableActor;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;

void TreeInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    if (!actor) return;
    auto* adam = actor->GetMainController<WaitForGiftMainActorController>();
    auto* target = interactableMoveTarget.get();
    if (!adam || !target) return;
    // The arrival callback runs after this call has returned, so it holds both actors by Ref and
    // looks them up again instead of keeping raw pointers.
    engine::Ref<InteractableActor> actorRef(actor);
    engine::Ref<WaitForGiftMainActorController> adamRef(adam);
    target->OnStartMovement(engine::LiveHandler<void()>::Bind(this, [] {}));
    target->OnCompleteMovement(engine::LiveHandler<void()>::Bind(this, [this, hit, actorRef, adamRef] {
        if (auto* a = adamRef.get()) a->StandByTree();
        InteractableItemStatic::InteractWith(hit, actorRef.get());
        Send<Container::Command::ChangeAdamStateCommand>(EAdamState::ByTree);
    }));
    // The walk starts after the callbacks are set, so even one that ends at once finds them.
    adam->MoveToTarget(target, true);
}

void OrnamentInteractable::PutOnHand(engine::Rigidbody2D* handBody) {
    auto* joint = hingeJoint2D.get();
    if (!joint) return;
    // PutInAir may have disabled the joint, so it is enabled again before it is tied to the hand.
    joint->SetEnabled(true);
    joint->SetConnectedBody(handBody);
    joint->SetConnectedAnchor({0, 0});
}

void OrnamentInteractable::PutOnNail(engine::Rigidbody2D* nailBody) {
    if (auto* joint = hingeJoint2D.get()) {
        joint->SetEnabled(true);
        joint->SetConnectedBody(nailBody);
        joint->SetConnectedAnchor({0, 0});
    }
    // Sent last because the check reads the connected body recorded above. It goes out even when
    // the ornament has no joint.
    Send<Container::Command::CheckTreeGameResultCommand>();
}

// The connected body is not cleared; it stays recorded until the next PutOnHand or PutOnNail.
void OrnamentInteractable::PutInAir() {
    if (auto* joint = hingeJoint2D.get()) joint->SetEnabled(false);
}

// Without a sorting group the answer is 0, the same number the bottom ornament gets.
int OrnamentInteractable::SortingOrder() const {
    auto* group = sortingGroup.get();
    return group ? group->sortingOrder() : 0;
}

void OrnamentInteractable::SetSortingOrder(int order) {
    if (auto* group = sortingGroup.get()) group->SetSortingOrder(order);
}

void OrnamentsContainerController::Start() {
    ornaments.clear();
    joints.clear();
    // Children past the ninth are ignored. With fewer than nine, joints stays short and
    // IsTreePerfect answers false.
    const int n = std::min(transform().childCount(), kOrnamentCount);
    for (int i = 0; i < n; ++i) {
        auto& child = transform().GetChild(i)->gameObject();
        // Each child read adds one entry to both lists, whatever components it has, so joints[i]
        // stays the joint of child i.
        ornaments.emplace_back(child.GetComponent<OrnamentInteractable>());
        joints.emplace_back(child.GetComponent<engine::HingeJoint2D>());
    }
    RefreshSortingOrders();
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Container::Event::NotifyReorderOrnamentsEventArgs>::Create(
                   this, [this](Sender, const Container::Event::NotifyReorderOrnamentsEventArgs& e) { OnReorderOrnaments(e.ornament); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Container::Event::NotifyCheckTreeGameResultEventArgs>::Create(
                   this, [this](Sender, const Container::Event::NotifyCheckTreeGameResultEventArgs&) { OnCheckTreeGameResult(); }));
}

void OrnamentsContainerController::RefreshSortingOrders() {
    for (size_t i = 0; i < ornaments.size(); ++i)
        if (auto* o = ornaments[i].get()) o->SetSortingOrder(static_cast<int>(i));
}

// Taking B out of A, B, C, D gives A, C, D, B with orders 0 to 3, so the others keep their
// relative order. The entry is copied before the erase, which invalidates the iterator. An
// ornament not in the list leaves the order as it was. joints must not be reordered along with it.
void OrnamentsContainerController::OnReorderOrnaments(OrnamentInteractable* ornament) {
    auto found = std::find_if(ornaments.begin(), ornaments.end(), [ornament](const auto& o) { return o.get() == ornament; });
    if (found != ornaments.end()) {
        auto moved = *found;
        ornaments.erase(found);
        ornaments.push_back(moved);
    }
    RefreshSortingOrders();
}

bool OrnamentsContainerController::IsTreePerfect() const {
    // Without this test an empty list would skip the loop and count as perfect.
    if (joints.size() < static_cast<size_t>(kOrnamentCount)) return false;
    for (size_t i = 0; i < joints.size(); ++i) {
        auto* joint = joints[i].get();
        auto* body = joint ? joint->connectedBody() : nullptr;
        // For example, child 0 must hang on "SPC_Nail_4" and child 7 on "SPC_Nail_0". The match is
        // by object name, so renaming a nail in the scene breaks it.
        if (!body || body->gameObject().name() != "SPC_Nail_" + std::to_string(expectedNailNumbers[i])) return false;
    }
    return true;
}

void OrnamentsContainerController::OnCheckTreeGameResult() {
    if (IsTreePerfect()) {
        UnlockAchievement("L022_A2");
    } else {
        MorvLib::Core::Logger::D::Log("Tree is not perfect yet...");
    }
}

}  // namespace Codes::Levels::L022::Gameplay
