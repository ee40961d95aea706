/*
 * Runs a doorway as a passage that is either completed or undone. A touch opens it (walls,
 * obstacle, map) and sends Adam walking; the walk then ends in InvokePolyNavCallback, which
 * switches the area, or in CancelPassage, and both put the same three things back. The flag
 * passing_ links these methods by telling whether such a walk is under way. Area changes arrive
 * separately, through a subscription, and touch only the wall pieces.
 */
#include "Codes/Levels/L060/Container/Interaction/SwitchAreaInteractable.h"

#include "Brinvale/Constants/SortingLayerConstants.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Format.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L060::Container::Interaction {

using Brinvale::Constants::SortingLayerId;
using Modules::InteractableSystem::Actors::InteractableActor;
using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::Listen;
using TesskUtil::Core::FluentExt::RxTimerExtension;

void SwitchAreaInteractable::OnInitialize() {
    LevelInteractable::OnInitialize();
    interactCollider = gameObject().GetComponent<engine::Collider2D>();
    if (auto* c = interactCollider.get()) c->SetEnabled(false);
    Listen<Event::NotifySolvePuzzleArgs>(*this, [this](const Event::NotifySolvePuzzleArgs& a) { OnPuzzleSolved(a.PuzzleType); });
    WaitForPoopContainer::StartingModel()->CurrentArea.Subscribe(*this, [this](EArea a) { OnAreaChanged(a); });
}

void SwitchAreaInteractable::OnPuzzleSolved(EPuzzleType type) {
    if (type != EPuzzleType::JanitorCloset) return;
    if (auto* c = interactCollider.get()) c->SetEnabled(true);
}

void SwitchAreaInteractable::SetWallMasksSortingLayer(int layerId) {
    for (auto& mask : wallMasks)
        if (auto* r = mask.get()) r->SetSortingLayerID(layerId);
}

void SwitchAreaInteractable::ShowObstacle(bool on) {
    if (auto* o = obstacle.get()) o->gameObject().SetActive(on);
}

void SwitchAreaInteractable::OnAreaChanged(EArea area) {
    // A switch into targetArea is skipped here, since InvokePolyNavCallback puts the wall pieces
    // back itself and a timed lift would hold them in front longer.
    if (area == targetArea) return;
    SetWallMasksSortingLayer(SortingLayerId::Front());
    auto* model = Model();
    const float d = model ? model->areaSwitchDuration : 2.0f;
    RxTimerExtension::AttachRxTimer(*this, d, [this] { SetWallMasksSortingLayer(SortingLayerId::Middle()); });
}

void SwitchAreaInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    auto* model = Model();
    if (model && model->CurrentArea.Value() == targetArea) return;
    LevelInteractable::InteractWith(hit, actor);
    SetWallMasksSortingLayer(SortingLayerId::Front());
    ShowObstacle(false);
    // The obstacle must be hidden before the rebuild, and the rebuild sent before the walk, or the
    // path would be searched on a map with the doorway still blocked.
    Send<Command::RefreshPolyNavMapCommand>();
    auto* target = moveTarget.get();
    const engine::Vector3 at = target ? target->position() : transform().position();
    D::Info(engine::Format("L060: Adam walks through the doorway to {0}", targetArea));
    // Set before the walk is sent, because the walk can end inside that Send and call
    // CancelPassage, which does nothing unless passing_ is true.
    passing_ = true;
    Send<Command::MoveToInteractableCommand>(at, static_cast<Interface::IPolyNavCallback*>(this));
    // A walk that found no path has ended already (Adam is Idle): no passage to wait for.
    if (passing_) Send<Command::ChangeAdamStateCommand>(EAdamState::AreaSwitch);
}

void SwitchAreaInteractable::CancelPassage() {
    // After an arrival passing_ is already false, so a late call neither touches the walls nor
    // rebuilds the map.
    if (!passing_) return;
    passing_ = false;
    D::Info(engine::Format("L060: Adam did not get through the doorway to {0}", targetArea));
    ShowObstacle(true);
    Send<Command::RefreshPolyNavMapCommand>();
    SetWallMasksSortingLayer(SortingLayerId::Middle());
}

void SwitchAreaInteractable::InvokePolyNavCallback() {
    passing_ = false;
    // The area first: the map rebuilt below must hold the obstacle again.
    Send<Command::SwitchAreaCommand>(targetArea);
    ShowObstacle(true);
    Send<Command::RefreshPolyNavMapCommand>();
    SetWallMasksSortingLayer(SortingLayerId::Middle());
}

}  // namespace Codes::Levels::L060::Container::Interaction
