#pragma once
// The interactables of level L004 that the empty hand touches on the desk: the inner book in its
// two forms and the eraser. Each replaces the interactable base's start-up and interaction
// with its own: a touch only sends its hand command (no interact sound, freeze or event).
//
// Inner books: the upright form covers the book (CoverInnerBook), the covered form stands it up
// (StandUpInnerBook). Every hand event starts a timer of movementDelay tied to the book; when
// it fires the book swaps the two forms (and the text book's drawable area) for the event's
// type. The covered form hides itself when it starts.
//
// Eraser: it lies on the desk (collider on, onDeskSortingOrder) or in the hand (collider off,
// inHandSortingOrder). It attaches to the hand pickupDelay seconds after a pick-up (or a swap
// for the pencil), goes back to its desk place and parent when the hand leaves the desk top, is
// put back by its "PutDown" tween, and each poke leaves one more hole, a copy of holeTemplate
// under holeParent at the pencil tip.
#include <memory>

#include "Codes/Levels/L004/Container/WaitInClassContainer.h"
#include "Codes/Modules/InteractableSystem/Interactables/InteractableItemStatic.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/rx/Disposable.h"
#include "engine/scene/Prefab.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L004::Container::Interaction {

class ClassInteractable : public Modules::InteractableSystem::Interactables::InteractableItemStatic,
                          public Container::WaitInClassContainerUser {
public:
protected:
    void SendHandCommand(Command::MiddleViewHandCommand::ECommandType type);
    void RegisterHandEvent();
    virtual void OnHandEvent(MorvLib::Module::SimpleEvent::Sender, const Events::NotifyHandEventArgs& args) = 0;
    // Restarts the tween animation on this object, when it has one.
    void RestartOwnTweenAnimation();
};

class InnerBookUprightInteractable : public ClassInteractable {
public:
    ENGINE_TYPE_NAME(InnerBookUprightInteractable)
    engine::Ref<engine::GameObject> textBookDrawableArea;
    float movementDelay = 0.3f;

    void Start() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;

protected:
    void OnHandEvent(MorvLib::Module::SimpleEvent::Sender, const Events::NotifyHandEventArgs& args) override;
};

class InnerBookCoveredInteractable : public ClassInteractable {
public:
    ENGINE_TYPE_NAME(InnerBookCoveredInteractable)
    float movementDelay = 0.3f;

    void Start() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;

protected:
    void OnHandEvent(MorvLib::Module::SimpleEvent::Sender, const Events::NotifyHandEventArgs& args) override;
};

class EraserInteractable : public ClassInteractable {
public:
    ENGINE_TYPE_NAME(EraserInteractable)
    float pickupDelay = 0.3f;
    int onDeskSortingOrder = 10;
    int inHandSortingOrder = 30;
    engine::Ref<engine::Transform> inHandPosition;
    engine::Ref<engine::Transform> holeParent;
    // What each poke leaves (copied under holeParent).
    std::shared_ptr<engine::Prefab> holeTemplate;
    engine::Ref<engine::Transform> pencilTipPosition;
    engine::Ref<engine::Collider2D> interactableCollider;

    void Start() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void AttachToHand();
    int holeCount() const { return holeCount_; }

protected:
    void OnHandEvent(MorvLib::Module::SimpleEvent::Sender, const Events::NotifyHandEventArgs& args) override;

private:
    void BackToDesk(bool toDeskPosition);
    void SetSortingOrder(int order);
    void RestartTween(engine::Tween& tween);

    engine::Ref<engine::Transform> deskParent;
    engine::Vector3 deskPosition;
    engine::Vector3 deskEulerAngles;
    engine::Tween putDownTween, pokedTween, recoverTween, overRecoverTween;
    int holeCount_ = 0;
    // The pending attachment to the hand; a put-down, a swap or leaving the desk top cancels it.
    engine::Disposable pickupTimer_;
};

}  // namespace Codes::Levels::L004::Container::Interaction
