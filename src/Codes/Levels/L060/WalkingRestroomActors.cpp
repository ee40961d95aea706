/*
 * Connects Adam's walk to a cell, his two skins and the cell's knock count. A touched cell calls
 * KnockCellDoor on the walking actor, which starts a walk whose start handler raises
 * isMovingToCell and whose end handler changes the skin. That flag is the shared state: the
 * subscription made in InitActor restores the first skin when it turns false, and
 * WalkingOutsideCellWalk reads it.
 */
#include "Codes/Levels/L060/WalkingRestroomActors.h"

#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L060 {

using MorvLib::Core::Logger::D;
using Modules::InteractableSystem::Actors::InteractableActor;
using Modules::InteractableSystem::Core::InteractableMoveTarget;
using Modules::InteractableSystem::Utility::ActorAction;

namespace {
constexpr const char* kDiarrheaSkin = "Adam_Teen_Diarrhea";
constexpr const char* kKnockDoorSkin = "Adam_Teen_Diarrhea_KnockDoor";
}  // namespace

namespace detail {

void WalkingRestroomActor::InitActor() {
    BaseAdamMainActorController::InitActor();
    isMovingToCell.Subscribe(*this, [this](bool moving) {
        if (!moving) SetSkin(kDiarrheaSkin);
    });
    isMovingToCell.SetValue(false);
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::IDefaultCharacterActor*>(this)));
    if (switchInputOn_) SwitchInputEnabled(true);
}

// The flag stays true after arrival, since OnCellWalkEnded changes just the skin. The next move
// input clears it here, and the subscription from InitActor then puts the first skin back.
void WalkingRestroomActor::PerformMove(engine::Vector2 direction) {
    BaseAdamMainActorController::PerformMove(direction);
    if (isMovingToCell.Value()) isMovingToCell.SetValue(false);
}

// The cell is read just for its name in the error message and may be null.
void WalkingRestroomActor::KnockCellDoor(Container::Interaction::RestroomCellInteractItem* cell, InteractableMoveTarget* target) {
    if (!target) {
        D::Err((cell ? cell->gameObject().name() : std::string("a cell")) + " doesnt have a [InteractableMoveTarget].");
        return;
    }
    MoveToTarget(target, ActorAction::Bind(this, &WalkingRestroomActor::OnCellWalkEnded), ActorAction(),
                 ActorAction::Bind(this, &WalkingRestroomActor::OnCellWalkStarted), ActorAction(), true, nullptr);
    Send<Container::Command::KnockDoorCommand>();
}

bool WalkingRestroomActor::WalkingOutsideCellWalk() const {
    auto* spine = GetAdamSpineController();
    return spine && spine->IsWalking() && !isMovingToCell.Value();
}

void WalkingRestroomActor::OnCellWalkStarted(engine::Transform*, InteractableActor*) { isMovingToCell.SetValue(true); }

void WalkingRestroomActor::OnCellWalkEnded(engine::Transform*, InteractableActor*) { SetSkin(kKnockDoorSkin); }

void WalkingRestroomActor::SetSkin(const char* skin) {
    if (auto* spine = GetAdamSpineController()) spine->SetSkin(skin);
}

}  // namespace detail

namespace Container::Interaction {

void RestroomCellInteractItem::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    auto* walker = actor ? actor->GetMainController<WaitForPoopMainActorController>() : nullptr;
    // A RestroomPoopMainActorController is not a WaitForPoopMainActorController, so its touch ends
    // here with neither a knock nor a count.
    if (!walker) return;
    walker->KnockCellDoor(this, moveToTarget.get());
    ++knockCount;
    // The count has already risen, so with maxStableCount 10 and a loose locker the tenth knock
    // compares 10 > 10 and logs nothing, while the eleventh logs.
    if (knockCount > maxStableCount && isLockerLoosen) D::Info("the locker drops and door is open");
}

}  // namespace Container::Interaction

}  // namespace Codes::Levels::L060
