/*
 * Lets the hand work with an inner book and an eraser. A click changes nothing directly:
 * InteractWith sends a hand command, and the objects change when a hand event reaches OnHandEvent,
 * so they also follow hand actions that began elsewhere. Each class must call RegisterHandEvent in
 * Start to receive these events. The book is a pair of objects, upright and covered, that answer
 * the same events in opposite ways. The eraser is a single object that moves between desk and hand
 * and plays tweens found by their ids.
 */
#include "Codes/Levels/L004/Container/Interaction/ClassInteractables.h"

#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenAnimation.h"

namespace Codes::Levels::L004::Container::Interaction {

using Command::MiddleViewHandCommand;
using ECommandType = MiddleViewHandCommand::ECommandType;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using TesskUtil::Core::FluentExt::RxTimerExtension;

void ClassInteractable::SendHandCommand(ECommandType type) {
    Send<MiddleViewHandCommand>(type);
}

void ClassInteractable::RegisterHandEvent() {
    // One registration serves the whole family: the lambda passes the event on to the OnHandEvent
    // of the class at hand.
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Events::NotifyHandEventArgs>::Create(
                   this, [this](MorvLib::Module::SimpleEvent::Sender sender, const Events::NotifyHandEventArgs& args) {
                       OnHandEvent(sender, args);
                   }));
}

void ClassInteractable::RestartOwnTweenAnimation() {
    if (auto* animation = gameObject().GetComponent<engine::TweenAnimation>()) animation->RestartAll();
}

// ---- inner books

void InnerBookUprightInteractable::Start() { RegisterHandEvent(); }

void InnerBookUprightInteractable::InteractWith(const engine::RaycastHit2D&, Modules::InteractableSystem::Actors::InteractableActor*) {
    SendHandCommand(ECommandType::CoverInnerBook);
}

void InnerBookUprightInteractable::OnHandEvent(MorvLib::Module::SimpleEvent::Sender, const Events::NotifyHandEventArgs& args) {
    // The type is copied because args is only a reference to the event's data, while the timer
    // runs after movementDelay.
    const ECommandType type = args.commandType;
    // The object itself may be hidden by then: the timer still fires.
    RxTimerExtension::AttachRxTimer(*this, movementDelay, [this, type] {
        if (type == ECommandType::CoverInnerBook) {
            gameObject().SetActive(false);
            if (auto* area = textBookDrawableArea.get()) area->SetActive(true);
        } else if (type == ECommandType::StandUpInnerBook) {
            gameObject().SetActive(true);
            if (auto* area = textBookDrawableArea.get()) area->SetActive(false);
            // The animation is restarted after the object has been shown again, so that it plays
            // on a visible book.
            RestartOwnTweenAnimation();
        }
    });
}

void InnerBookCoveredInteractable::Start() {
    // The covered book starts out hidden. It registers as well, since only the cover event brings
    // it back.
    RegisterHandEvent();
    gameObject().SetActive(false);
}

void InnerBookCoveredInteractable::InteractWith(const engine::RaycastHit2D&, Modules::InteractableSystem::Actors::InteractableActor*) {
    SendHandCommand(ECommandType::StandUpInnerBook);
}

void InnerBookCoveredInteractable::OnHandEvent(MorvLib::Module::SimpleEvent::Sender, const Events::NotifyHandEventArgs& args) {
    const ECommandType type = args.commandType;
    RxTimerExtension::AttachRxTimer(*this, movementDelay, [this, type] {
        // This mirrors the upright book: covering shows this object and standing up hides it, so
        // once both timers have fired just one of the two is showing.
        if (type == ECommandType::CoverInnerBook) {
            gameObject().SetActive(true);
            RestartOwnTweenAnimation();
        } else if (type == ECommandType::StandUpInnerBook) {
            gameObject().SetActive(false);
        }
    });
}

// ---- eraser

void EraserInteractable::Start() {
    // The desk placement is recorded once, before a pickup can change the parent; BackToDesk
    // depends on these values.
    deskParent = transform().parent();
    deskPosition = transform().position();
    deskEulerAngles = transform().eulerAngles();
    if (auto* animation = gameObject().GetComponent<engine::TweenAnimation>()) {
        // A tween whose id isn't found stays empty, and RestartTween then skips it.
        for (const engine::Tween& t : animation->GetTweens()) {
            if (t.Id() == "PutDown") putDownTween = t;
            else if (t.Id() == "Poked") pokedTween = t;
            else if (t.Id() == "Recover") recoverTween = t;
            else if (t.Id() == "OverRecover") overRecoverTween = t;
        }
    }
    // The tweens belong to the animation component, which may outlive this one.
    engine::Ref<EraserInteractable> self(this);
    // Recover runs on into OverRecover by itself, so StopPokingEraser has to restart only the
    // first of them.
    if (recoverTween) recoverTween.OnComplete([self] {
        if (self) self->RestartTween(self->overRecoverTween);
    });
    RegisterHandEvent();
}

void EraserInteractable::InteractWith(const engine::RaycastHit2D&, Modules::InteractableSystem::Actors::InteractableActor*) {
    SendHandCommand(ECommandType::PickUpEraser);
}

void EraserInteractable::RestartTween(engine::Tween& tween) {
    if (tween) tween.Restart();
}

void EraserInteractable::SetSortingOrder(int order) {
    if (auto* group = gameObject().GetComponent<engine::SortingGroup>()) group->SetSortingOrder(order);
}

void EraserInteractable::AttachToHand() {
    if (auto* hand = inHandPosition.get()) {
        // The parent is changed first, because the zero position and angles that follow are
        // relative to the hand.
        transform().SetParent(hand, false);
        transform().SetLocalPosition({0, 0, 0});
        transform().SetLocalEulerAngles({0, 0, 0});
    }
    // While the eraser is held its collider is off, so it can't be clicked again until BackToDesk
    // turns it on.
    if (auto* c = interactableCollider.get()) c->SetEnabled(false);
    SetSortingOrder(inHandSortingOrder);
}

void EraserInteractable::BackToDesk(bool toDeskPosition) {
    // A pickup may still be waiting out its delay. Without this, an eraser just returned to the
    // desk would jump into the hand when the timer fired.
    pickupTimer_.Dispose();
    // The world position is kept while the parent changes, so with toDeskPosition false the eraser
    // stays where the hand let go of it. The desk angles are restored in both cases.
    transform().SetParent(deskParent.get(), true);
    if (toDeskPosition) transform().SetPosition(deskPosition);
    transform().SetEulerAngles(deskEulerAngles);
    if (auto* c = interactableCollider.get()) c->SetEnabled(true);
}

void EraserInteractable::OnHandEvent(MorvLib::Module::SimpleEvent::Sender, const Events::NotifyHandEventArgs& args) {
    switch (args.commandType) {
        case ECommandType::ExitMiddleView:
            // Leaving the view puts the eraser straight back in its place, without the put-down
            // tween.
            BackToDesk(true);
            SetSortingOrder(onDeskSortingOrder);
            break;
        case ECommandType::PickUpEraser:
        case ECommandType::ReplacePencilWithEraser:
            // An earlier pickup timer is dropped first, so a repeated command restarts the delay
            // and a single attachment follows.
            pickupTimer_.Dispose();
            pickupTimer_ = RxTimerExtension::AttachRxTimer(*this, pickupDelay, [this] { AttachToHand(); }).DisposableTimer;
            break;
        case ECommandType::PutDownEraser:
        case ECommandType::ReplaceEraserWithPencil:
            BackToDesk(false);
            // Made anew at each put-down, so it carries the eraser from where the hand left it.
            if (auto* animation = gameObject().GetComponent<engine::TweenAnimation>(); animation && putDownTween)
                putDownTween = animation->Restart("PutDown") > 0 ? animation->GetTween("PutDown") : putDownTween;
            SetSortingOrder(onDeskSortingOrder);
            break;
        case ECommandType::StartPokingEraser: {
            RestartTween(pokedTween);
            auto* parent = holeParent.get();
            // Without a parent or template no hole is made or counted, though the poke tween has
            // already been restarted.
            if (!parent || !holeTemplate) break;
            engine::GameObject& hole = engine::Instantiate(*holeTemplate, parent, true);
            if (auto* tip = pencilTipPosition.get()) hole.transform().SetPosition(tip->position());
            hole.transform().SetRotation(engine::Quaternion::identity());
            // The tip may lie at another depth, so the local z is flattened to keep the hole in
            // its parent's plane: (1.2, 0.4, -3) becomes (1.2, 0.4, 0).
            engine::Vector3 local = hole.transform().localPosition();
            local.z = 0;
            hole.transform().SetLocalPosition(local);
            // The hole is activated last, once it is in place.
            hole.SetActive(true);
            ++holeCount_;
            break;
        }
        case ECommandType::StopPokingEraser: RestartTween(recoverTween); break;
        default: break;
    }
}

}  // namespace Codes::Levels::L004::Container::Interaction
