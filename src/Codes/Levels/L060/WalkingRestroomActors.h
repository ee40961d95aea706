#pragma once
// The restroom's two walking hero actors, in which the move input walks Adam himself (the level's
// flow runs with the pointer actor instead), and the cell door they knock on.
//
// WaitForPoopMainActorController and its twin RestroomPoopMainActorController: at set-up Adam
// wears "Adam_Teen_Diarrhea" (every time isMovingToCell turns false), the actor is bound to its
// input, and the first (only) switches that input on. A touched cell walks him to the cell's move
// target (isMovingToCell true from the walk's start; "Adam_Teen_Diarrhea_KnockDoor" on arrival)
// and announces the knock (KnockDoorCommand) at once; any move input ends the walk's state, so the
// skin goes back at once. IsWalking: his skeleton plays its walk clip and he is not walking to a
// cell.
//
// RestroomCellInteractItem: a touch by an actor whose main controller is a
// WaitForPoopMainActorController makes it knock, and counts the knock; a cell whose lock is loose
// logs that the door opens on every knock past maxStableCount. A cell without a move target logs
// an error with its name and Adam does not move (no knock is announced; the touch still counts).
#include "Codes/Levels/Common/Characters/Base/BaseAdamMainActorController.h"
#include "Codes/Levels/L060/Container/WaitForPoopContainer.h"
#include "Codes/Modules/InteractableSystem/Interactables/InteractableItemStatic.h"
#include "engine/core/Ref.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Transform.h"

namespace Codes::Modules::InteractableSystem::Core {
class InteractableMoveTarget;
}

namespace Codes::Levels::L060 {

namespace Container::Interaction {
class RestroomCellInteractItem;
}

class IAdamStatusGetter {
public:
    virtual ~IAdamStatusGetter() = default;
    virtual bool IsWalking() const = 0;
};

namespace detail {

// What the two walking actors share; `switchInputOn` tells whether the set-up switches the input on.
class WalkingRestroomActor : public Common::Characters::Base::BaseAdamMainActorController, public Container::WaitForPoopContainerUser {
public:
    engine::ReactiveProperty<bool> isMovingToCell{false};

    void PerformMove(engine::Vector2 direction) override;
    void KnockCellDoor(Container::Interaction::RestroomCellInteractItem* cell, Modules::InteractableSystem::Core::InteractableMoveTarget* target);
    bool WalkingOutsideCellWalk() const;

protected:
    explicit WalkingRestroomActor(bool switchInputOn) : switchInputOn_(switchInputOn) {}
    void InitActor() override;

private:
    void OnCellWalkStarted(engine::Transform*, Modules::InteractableSystem::Actors::InteractableActor*);
    void OnCellWalkEnded(engine::Transform*, Modules::InteractableSystem::Actors::InteractableActor*);
    void SetSkin(const char* skin);
    bool switchInputOn_;
};

}  // namespace detail

class WaitForPoopMainActorController : public detail::WalkingRestroomActor, public IAdamStatusGetter {
public:
    ENGINE_TYPE_NAME(WaitForPoopMainActorController)
    WaitForPoopMainActorController() : WalkingRestroomActor(true) {}
    bool IsWalking() const override { return WalkingOutsideCellWalk(); }
};

class RestroomPoopMainActorController : public detail::WalkingRestroomActor {
public:
    ENGINE_TYPE_NAME(RestroomPoopMainActorController)
    RestroomPoopMainActorController() : WalkingRestroomActor(false) {}
    bool IsWalking() const { return WalkingOutsideCellWalk(); }
};

namespace Container::Interaction {

class RestroomCellInteractItem : public Modules::InteractableSystem::Interactables::InteractableItemStatic {
public:
    ENGINE_TYPE_NAME(RestroomCellInteractItem)
    engine::Ref<engine::Transform> cellDoor;
    engine::Ref<Modules::InteractableSystem::Core::InteractableMoveTarget> moveToTarget;
    bool isLockerLoosen = false;
    int maxStableCount = 10;
    int knockCount = 0;

    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
};

}  // namespace Container::Interaction

}  // namespace Codes::Levels::L060
