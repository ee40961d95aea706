/*
 * Keeps the stairwell in step with Adam through trigger zones. Stair zones set his drawing order
 * and switch which flight has active edges. Crossing a floor's threshold places the linked floors
 * above and below it, and may reshuffle the maze. That floor links the stairs and flags what stays
 * visible before it sends the floor change, because OnFloorChange uses up the flags.
 */
#include "Codes/Levels/L065/Container/ViewController/StairwellControllers.h"

#include "Codes/Levels/Common/FrameworkContainer/ChangeSortingGroupCommand.h"
#include "Codes/Levels/L065/WaitForElevatorMainActorController.h"
#include "Codes/Modules/GameManager.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Random.h"
#include "engine/rx/ObservableTriggers.h"

namespace Codes::Levels::L065::Container::ViewController {

using MorvLib::Core::Logger::D;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;

namespace {
bool IsStairDetector(engine::Collider2D& other) { return other.gameObject().GetComponent<AdamStairDetector>() != nullptr; }
void ShowStairPart(engine::Transform* t, bool on) {
    if (t) t->gameObject().SetActive(on);
}
WaitForElevatorMainActorController* StairwellAdam() {
    auto* manager = Modules::GameManager::InstanceOrNull();
    return manager ? manager->GetMainActor<WaitForElevatorMainActorController>() : nullptr;
}
}  // namespace

// ---- StairsController

void StairsController::Start() {
    // Wires one trigger: an entry runs the handler with its fixed front value, then switches the
    // edges if toggle is set. A trigger missing from the scene is skipped.
    const auto on = [this](engine::Transform* trigger, void (StairsController::*handler)(engine::Collider2D&, bool), bool front, bool toggle) {
        if (!trigger) return;
        engine::OnTriggerEnter2DAsObservable(trigger->gameObject()).Subscribe(*this, [this, handler, front, toggle](engine::Collider2D* other) {
            if (!other) return;
            (this->*handler)(*other, front);
            if (toggle) ToggleColliders(*other);
        });
    };
    on(centerBackTrigger.get(), &StairsController::ApplyAdamSortingOrder, false, false);
    on(centerFrontTrigger.get(), &StairsController::ApplyAdamSortingOrder, true, false);
    // The upper back and lower front triggers also make this flight the active one; the centre
    // pair changes only the drawing order.
    on(upperBackTrigger.get(), &StairsController::ApplyAdamSortingOrder, false, true);
    on(lowerFrontTrigger.get(), &StairsController::ApplyAdamSortingOrder, true, true);
}

void StairsController::ApplyAdamSortingOrder(engine::Collider2D& other, bool front) {
    if (!IsStairDetector(other)) return;
    auto* model = ModelOf<Model::AdamModel>();
    auto* adam = StairwellAdam();
    if (!model || !adam) return;
    const int order = front ? model->FrontSortingOrder : model->BackSortingOrder;
    // The entering collider only identifies Adam; the command is given the main actor itself.
    SendWhileLive(Common::FrameworkContainer::ChangeSortingGroupCommand(order, adam));
}

void StairsController::ToggleColliders(engine::Collider2D& other) {
    if (!IsStairDetector(other)) return;
    // Leaves one active set of edges among the three linked flights, so that Adam does not collide
    // with a neighbour's.
    ShowStairPart(edgeColliders.get(), true);
    if (auto* below = stairsBelow.get()) ShowStairPart(below->edgeColliders.get(), false);
    if (auto* above = stairsAbove.get()) ShowStairPart(above->edgeColliders.get(), false);
}

// ---- FireEscapeFloorController

void FireEscapeFloorController::Start() {
    // Read before the subscriptions, because OnStandingPlaceChanged writes it back to the
    // transform.
    startPosition = transform().position();
    linkedAbove = floorAbove.get();
    linkedBelow = floorBelow.get();
    auto* adam = WaitForElevatorContainer::StartingModel<Model::AdamModel>();
    adam->StandingPlace.Subscribe(*this, [this](EStandingPlace p) { OnStandingPlaceChanged(p); });
    // A hidden floor has to go on hearing this event, since OnFloorChange is what shows it again.
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyFloorChangeArgs>::Create(this, [this](Sender, const Event::NotifyFloorChangeArgs&) { OnFloorChange(); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyShuffleMazeArgs>::Create(this, [this](Sender, const Event::NotifyShuffleMazeArgs&) { OnShuffleMaze(); }));
    if (auto* threshold = thresholdTrigger.get()) {
        engine::OnTriggerEnter2DAsObservable(threshold->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (other) OnThresholdCrossed(*other);
        });
    }
}

// Entering the stairs room undoes the moves made by OnThresholdCrossed; any other place
// reactivates floors hidden on the way. The links are not reset, so a shuffled floor stays
// shuffled.
void FireEscapeFloorController::OnStandingPlaceChanged(EStandingPlace place) {
    if (place == EStandingPlace::StairsRoom)
        transform().SetPosition(startPosition);
    else
        gameObject().SetActive(true);
}

void FireEscapeFloorController::OnThresholdCrossed(engine::Collider2D& other) {
    if (!IsStairDetector(other)) return;
    D::Info("Threshold crossed for floor: " + gameObject().name());
    const auto here = transform().position();
    keepVisible = true;
    if (auto* above = linkedAbove.get()) {
        D::Info("    The floor above is: " + above->gameObject().name());
        // Linked in both directions, so that a toggle on either flight turns off the other's
        // edges.
        if (auto* s = stairs.get()) s->SetStairsAbove(above->stairs.get());
        if (auto* s = above->stairs.get()) s->SetStairsBelow(stairs.get());
        const auto at = above->transform().position();
        // Only y changes. With this floor at 10 and a spacing of 4, the neighbours land at 14 and
        // 6 whatever their height was.
        above->transform().SetPosition({at.x, here.y + ySpacing, at.z});
        above->keepVisible = true;
    }
    if (auto* below = linkedBelow.get()) {
        D::Info("    The floor below is: " + below->gameObject().name());
        if (auto* s = stairs.get()) s->SetStairsBelow(below->stairs.get());
        if (auto* s = below->stairs.get()) s->SetStairsAbove(stairs.get());
        const auto at = below->transform().position();
        below->transform().SetPosition({at.x, here.y - ySpacing, at.z});
        below->keepVisible = true;
    }
    Send<Command::FloorChangeCommand>();
    // Needs the links made above, or it would turn off the edges of the former neighbours.
    if (auto* s = stairs.get()) s->ToggleColliders(other);
    // Comes after the neighbours are placed: they stay where they are, and new links count from a
    // floor's next crossing.
    if (mazeShuffler) Send<Command::ShuffleMazeCommand>();
    if (auto* adam = StairwellAdam()) adam->ChangeCurFloor(floorNum);
}

void FireEscapeFloorController::OnFloorChange() {
    // The flag serves one change: a floor not flagged again by the next crossing is hidden then.
    gameObject().SetActive(keepVisible);
    keepVisible = false;
}

void FireEscapeFloorController::OnShuffleMaze() {
    if (!isPartOfMaze) return;
    ApplyShuffle(engine::Random::Range(0, 2));
}

// Links are rebuilt from floorAbove and floorBelow, not from the present links, so two reversals
// in a row leave the floor reversed. With 5 above and 3 below, r = 0 links 3 above and 5 below; r
// = 1 restores the scene's order.
void FireEscapeFloorController::ApplyShuffle(int r) {
    reversed = r == 0;
    ShowStairPart(upHint.get(), !reversed);
    ShowStairPart(downHint.get(), reversed);
    if (reversed) {
        linkedAbove = floorBelow.get();
        linkedBelow = floorAbove.get();
        D::Info("Reversed maze floor: " + gameObject().name());
    } else {
        linkedAbove = floorAbove.get();
        linkedBelow = floorBelow.get();
        D::Info("Normalized maze floor: " + gameObject().name());
    }
}

// ---- LayerChangerController

void LayerChangerController::Start() {
    engine::OnTriggerEnter2DAsObservable(gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
        if (other) OnZoneEnter(*other);
    });
    engine::OnTriggerExit2DAsObservable(gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
        if (other) OnZoneExit(*other);
    });
}

void LayerChangerController::OnZoneEnter(engine::Collider2D& other) {
    // Objects without an ILayerChanger are ignored. The exit handler undoes the change, so it
    // lasts as long as the stay.
    if (auto* changer = other.gameObject().GetComponent<ILayerChanger>()) changer->ChangeLayer();
}

void LayerChangerController::OnZoneExit(engine::Collider2D& other) {
    if (auto* changer = other.gameObject().GetComponent<ILayerChanger>()) changer->UndoChangeLayer();
}

}  // namespace Codes::Levels::L065::Container::ViewController
