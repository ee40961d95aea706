/*
 * Takes a coworker from the crowd into the lift and hides him when the doors shut. Start ties
 * three signals to three steps: the lift's open flag to WalkIntoElevator, the move notice to
 * OnCoworkersMoveToElevator and the doors-closed notice to OnDoorsClosed. Both ways in go through
 * LeaveTheCrowd, which sets triggeredEnd, and that flag is what the last step reads. The remaining
 * methods only change the drawing order and layer.
 */
#include "Codes/Levels/L065/Container/ViewController/CoworkerSpineController.h"

#include <cmath>

#include "Brinvale/Constants/SortingLayerConstants.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L065::Container::ViewController {

using MorvLib::Core::Logger::D;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using Scriptables::EActionType;

void CoworkerSpineController::Start() {
    auto* lift = WaitForElevatorContainer::StartingModel<Model::ElevatorModel>();
    lift->IsElevatorOpen.Subscribe(*this, [this](bool open) { WalkIntoElevator(open); });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyCoworkersMoveToElevatorArgs>::Create(
                   this, [this](Sender, const Event::NotifyCoworkersMoveToElevatorArgs&) { OnCoworkersMoveToElevator(); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyDoorsClosedArgs>::Create(this, [this](Sender, const Event::NotifyDoorsClosedArgs&) { OnDoorsClosed(); }));
}

void CoworkerSpineController::LeaveTheCrowd() {
    // As a trigger the collider no longer pushes against others, and with the spring off nothing
    // drags him back while the tween moves him.
    if (auto* c = capsuleCollider.get()) c->SetIsTrigger(true);
    if (auto* j = springJoint.get()) j->SetEnabled(false);
    triggeredEnd = true;
}

void CoworkerSpineController::TakeCoworkerSkin() {
    if (coworkerType != ECoworkerType::Coworker2) return;
    if (auto* spine = spineController.get()) spine->SetSkin("Coworker2");
}

void CoworkerSpineController::WalkIntoElevator(bool open) {
    // The flag turning false does nothing here; hiding waits for the doors-closed notice.
    if (!open) return;
    auto* target = elevatorTarget.get();
    // Leaving before LeaveTheCrowd keeps a coworker without a target in the crowd, with
    // triggeredEnd unchanged.
    if (!target) return;
    LeaveTheCrowd();
    const auto from = transform().position();
    const auto to = target->position();
    const float dx = to.x - from.x, dy = to.y - from.y;
    // Distance over speed: 3 across and 4 up is 5 units, which at speed 2 takes 2.5 s. A speed of
    // 0 or less counts as 1, and z is left out although the tween brings it to 0.
    const float duration = std::sqrt(dx * dx + dy * dy) / (tweenWalkSpeed > 0 ? tweenWalkSpeed : 1.0f);
    D::Info(engine::Format("L065: {0} walks into the lift", gameObject().name()));
    engine::tween::Move(transform(), {to.x, to.y, 0.0f}, duration)
        .SetEase(engine::Ease::Linear)
        .OnStart(*this,
                 [this] {
                     // The skin changes when the tween starts, together with the walk animation.
                     TakeCoworkerSkin();
                     if (auto* spine = spineController.get()) spine->Act(EActionType::Walk);
                 })
        .OnComplete(*this, [this] {
            if (auto* spine = spineController.get()) spine->Act(EActionType::Idle);
        });
}

void CoworkerSpineController::OnCoworkersMoveToElevator() {
    // Unlike the walk, this marks him as gone in even without a target, so he is hidden at the
    // next closing wherever he stands.
    LeaveTheCrowd();
    if (auto* target = elevatorTarget.get()) transform().SetPosition(target->position());
    TakeCoworkerSkin();
    if (auto* spine = spineController.get()) spine->Act(EActionType::Idle);
}

void CoworkerSpineController::OnDoorsClosed() {
    // Coworkers who never left the crowd stay visible when the doors close.
    if (triggeredEnd) gameObject().SetActive(false);
}

void CoworkerSpineController::SetSortingGroupOrder(int order) {
    if (auto* g = sortingGroup.get()) g->SetSortingOrder(order);
}

void CoworkerSpineController::ChangeLayer() {
    // Background here and Middle in UndoChangeLayer are fixed names: the undo does not restore
    // whatever layer was set before.
    if (auto* g = sortingGroup.get()) g->SetSortingLayerName(Brinvale::Constants::SortingLayerName::Background);
}

void CoworkerSpineController::UndoChangeLayer() {
    if (auto* g = sortingGroup.get()) g->SetSortingLayerName(Brinvale::Constants::SortingLayerName::Middle);
}

}  // namespace Codes::Levels::L065::Container::ViewController
