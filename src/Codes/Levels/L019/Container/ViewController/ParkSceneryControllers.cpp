/*
 * Moves the waiting crowd, fires the castle's fireworks and tracks which part of the park Adam is
 * in. The pan zones report his side by command, and a crowd figure reads that side when its batch
 * is called to choose between walking its path and being placed at the end of it. Both routes
 * finish in the same pose with HoldHere, which switches on the spring that Start had disabled.
 */
#include "Codes/Levels/L019/Container/ViewController/ParkSceneryControllers.h"

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/L019/AmusementParkMainActorController.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L019::Container::ViewController {

using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using EActionType = Common::Characters::Spine::TableAnimSpineController::EActionType;
using Direction = Common::Characters::Spine::SpineBaseController::Direction;

// ---- a figure of the crowd

bool CrowdFigureController::IsPlaced(ESide adamSide, ESide figureSide) {
    // With Adam in the centre everyone walks. A figure whose own side is Center also walks, since
    // neither comparison can match it.
    switch (CheckedEnum(adamSide, 3, "adamSide")) {
        case ESide::Center: return false;
        case ESide::Left: return figureSide == ESide::Right;
        case ESide::Right: return figureSide == ESide::Left;
    }
    return false;
}

void CrowdFigureController::Start() {
    // Off until the figure stands at its spot; an active spring would pull against the walk.
    if (auto* spring = figureSpring.get()) spring->SetEnabled(false);
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyCallCrowdBatchArgs>::Create(
                   this, [this](Sender, const Event::NotifyCallCrowdBatchArgs& e) { OnCallCrowdBatch(e.batchIndex); }));
}

void CrowdFigureController::OnCallCrowdBatch(int batchIndex) {
    if (batchIndex != batchNumber) return;
    auto* model = WaitInAmusementContainer::LiveModel();
    // Without the model Adam's side is unknown, so the figure neither walks nor moves to its spot.
    if (!model) return;
    if (IsPlaced(model->AdamSide.Value(), side))
        PlaceAtPathEnd();
    else
        WalkAlongPath();
}

void CrowdFigureController::Act(EActionType action) {
    if (auto* spine = spineController.get()) spine->Act(action);
}

void CrowdFigureController::Face(bool right) {
    if (auto* spine = spineController.get()) spine->SetFaceDirection(right ? Direction::Right : Direction::Left);
}

// Anchors the spring to the current local position, so it must be called after the figure has
// reached its final place.
void CrowdFigureController::HoldHere() {
    auto* spring = figureSpring.get();
    if (!spring) return;
    spring->SetEnabled(true);
    const auto p = transform().localPosition();
    spring->SetConnectedAnchor({p.x, p.y});
}

void CrowdFigureController::PlaceAtPathEnd() {
    auto* route = path.get();
    // With no path or an empty one the figure idles and is held where it already stands.
    if (route && !route->waypoints.empty()) transform().SetLocalPosition(route->waypoints.back());
    Act(EActionType::Idle);
    Face(true);
    HoldHere();
}

void CrowdFigureController::WalkAlongPath() {
    auto* route = path.get();
    if (!route) return;
    // A repeated call must stop the earlier walk, or two tweens would move the same transform. The
    // starting position goes in front of the waypoints so that point i and point i + 1 bound the
    // segment beginning at index i.
    walk_.Kill();
    walkPoints_.clear();
    walkPoints_.push_back(transform().localPosition());
    walkPoints_.insert(walkPoints_.end(), route->waypoints.begin(), route->waypoints.end());
    walk_ = route->CreateTween(transform(), route->waypoints);
    // The tween is kept after it finishes and is ended by the Kill of a later walk. The callbacks
    // are attached before Restart so that they are in place when the walk begins.
    walk_.SetAutoKill(false)
        .SetTarget(*this)
        .OnWaypointChange(engine::LiveHandler<void(int)>::Bind(this, [this](int i) { OnWaypointReached(i); }))
        .OnComplete(engine::LiveHandler<void()>::Bind(this, [this] { OnArrived(); }));
    walk_.Restart(true);
    Act(EActionType::Walk);
}

void CrowdFigureController::OnWaypointReached(int index) {
    // The last point begins no segment: two waypoints make three points, so indexes 0 and 1 set a
    // direction and 2 is ignored.
    if (index < 0 || index + 1 >= static_cast<int>(walkPoints_.size())) return;
    const auto d = walkPoints_[static_cast<size_t>(index) + 1] - walkPoints_[static_cast<size_t>(index)];
    // Only a real step to the left turns the figure left; vertical or nearly zero segments face
    // right.
    Face(!(d.x < 0 && d.magnitude() > 1e-5f));
}

void CrowdFigureController::OnArrived() {
    Act(EActionType::Idle);
    Face(true);
    HoldHere();
}

// ---- the castle

void CastleController::Start() { ModelViewControllerExtension::SendCommand(*this, FlowMachine::SubscribeFlowEventCommand(this)); }

void CastleController::OnEndEnter() {
    for (auto& firework : fireworks)
        if (auto* f = firework.get()) f->Launch();
}

// ---- the pan zones

void CamPanTriggerController::OnTriggerEnter2D(engine::Collider2D& other) {
    // The search includes parents because the collider may sit on a child of the actor. Leaving a
    // zone changes nothing, so the side holds until another zone is entered.
    if (!other.gameObject().GetComponentInParent<AmusementParkMainActorController>()) return;
    ModelViewControllerExtension::SendCommand(*this, Command::SwitchAdamSideCommand(targetSide));
}

}  // namespace Codes::Levels::L019::Container::ViewController
