/*
 * Turns Adam's contacts with trigger boxes and the changes of SubwayState into container commands
 * and tweens. The two triggers pass a contact on only when L044MainActorOf finds the main actor
 * behind the collider, then send their command; the gangway also starts a walk and holds inSwitch
 * until that walk is over. The scenery runs the other way: it listens to the model, moves city and
 * platform, and sends a command of its own on departure.
 */
#include "Codes/Levels/L044/Gameplay/SubwayCars.h"

#include "Codes/Levels/L044/WaitInSubwayMainActorController.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L044::Gameplay {

using Container::ESubwayState;
using Container::WaitInSubwayContainer;
namespace Cmd = Container::Command;
namespace tween = engine::tween;

engine::Component* L044MainActorOf(engine::Collider2D* other) {
    if (!other) return nullptr;
    return other->gameObject().GetComponentInParent<WaitInSubwayMainActorController>();
}

// ---------------------------------------------------------------- a gangway

void CarSwitchTriggerController::Start() {
    if (auto* box = boxCollider.get())
        engine::OnTriggerEnter2DAsObservable(box->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (L044MainActorOf(other)) OnMainActorEntered(other);
        });
}

void CarSwitchTriggerController::OnMainActorEntered(engine::Collider2D* other) {
    if (inSwitch) return;
    // Sent before the path is checked, so a gangway with no path still changes the active car; it
    // just walks nobody and leaves inSwitch clear.
    SendWhileLive(Cmd::SwitchActiveCarCommand(newActiveCar));
    auto* adam = static_cast<WaitInSubwayMainActorController*>(L044MainActorOf(other));
    auto* walk = path.get();
    if (!adam || !walk) return;
    // Flag and arrival handler are both in place before the walk starts, so even an arrival
    // reported from inside MoveToTarget clears the flag instead of being missed.
    inSwitch = true;
    walk->OnCompleteMovement(engine::LiveHandler<void()>::Bind(this, [this] { OnSwitchWalkCompleted(); }));
    adam->MoveToTarget(walk, true, nullptr);
    // A walk that ends without arriving (another walk replaced it, or it was cut short) reports
    // no completion: the switch ends with it, or the gangway would ignore Adam for good.
    if (!walk->moveTween.core()) {
        if (!walk->IsWalking()) inSwitch = false;
        return;
    }
    // Only the unfinished case is handled here; an arrival is left to OnSwitchWalkCompleted.
    walk->moveTween.WhenDone(*this, [this](bool completed) {
        if (!completed) inSwitch = false;
    });
}

// ---------------------------------------------------------------- a standing place

void StandingPlaceTriggerController::Start() {
    if (auto* box = boxCollider.get())
        engine::OnTriggerEnter2DAsObservable(box->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (L044MainActorOf(other)) OnMainActorEntered();
        });
}

void StandingPlaceTriggerController::OnMainActorEntered() { SendWhileLive(Cmd::SwitchAdamStandingPlaceCommand(newStandingPlace)); }

// ---------------------------------------------------------------- the scenery

void BackgroundController::Start() {
    WaitInSubwayContainer::StartingModel()->SubwayState.Subscribe(*this, [this](ESubwayState s) { OnSubwayStateChanged(s); });
}

void BackgroundController::OnSubwayStateChanged(ESubwayState s) {
    auto* station = stationTransform.get();
    if (s == ESubwayState::Stop) {
        if (auto* scroll = cityScroll.get()) scroll->SetScrollSpeed(0.0f, startStopTime, 0.0f, engine::Ease::OutCubic);
        if (station) {
            // A slide still running would go on writing x over the entry position set below.
            tween::Kill(*station);
            engine::Vector3 p = station->localPosition();
            p.x = stationEntryX;
            station->SetLocalPosition(p);
            tween::LocalMoveX(*station, stationRestX, startStopTime).SetEase(engine::Ease::OutCubic);
        }
        return;
    }
    if (s == ESubwayState::Start) {
        if (auto* scroll = cityScroll.get()) scroll->SetScrollSpeed(scrollSpeed, startStopTime, 0.0f, engine::Ease::InCubic);
        if (station) {
            tween::Kill(*station);
            // No reset of x here, unlike on Stop. With the default values a platform at rest
            // covers 60 units, from -18 to -78, in 4 s.
            tween::LocalMoveX(*station, stationExitX, startStopTime).SetEase(engine::Ease::InCubic);
        }
        SendWhileLive(Cmd::RemoveFiguresCommand(figureDisposalContainer.get()));
    }
}

}  // namespace Codes::Levels::L044::Gameplay
