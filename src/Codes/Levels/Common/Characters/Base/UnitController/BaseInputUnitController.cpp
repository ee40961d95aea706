/*
 * Starts a walk of this object to a walk-to target: it settles which actor walks, hands the
 * callbacks to the target and lets the target do the moving. The short overload passes empty
 * callbacks to the long one, so both follow one path. The unit keeps no state of the walk itself.
 */
#include "Codes/Levels/Common/Characters/Base/UnitController/BaseInputUnitController.h"

#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::Common::Characters::Base::UnitController {

using Modules::InteractableSystem::Actors::InteractableActor;
using Modules::InteractableSystem::Core::InteractableMoveTarget;
using Modules::InteractableSystem::Utility::ActorAction;

InteractableMoveTarget* BaseInputUnitController::MoveToTarget(InteractableMoveTarget* target, bool applyFreeze,
                                                              InteractableActor* actor) {
    return MoveToTarget(target, ActorAction(), ActorAction(), ActorAction(), ActorAction(), applyFreeze, actor);
}

InteractableMoveTarget* BaseInputUnitController::MoveToTarget(InteractableMoveTarget* target,
                                                              const ActorAction& onCompleteMovement,
                                                              const ActorAction& onCompleteDisableInput,
                                                              const ActorAction& onStartMovement,
                                                              const ActorAction& onStartDisableInput, bool applyFreeze,
                                                              InteractableActor* actor) {
    if (!target) {
        MorvLib::Core::Logger::D::Err("[" + gameObject().name() + " move to target error! [moveTarget] is null!");
        return nullptr;
    }
    // An actor given by the caller wins over the search. When the search finds none either, the
    // walk still starts and the target receives a null actor.
    if (!actor) {
        actor = gameObject().GetComponent<InteractableActor>();
        if (!actor) actor = gameObject().GetComponentInChildren<InteractableActor>(false);
    }
    // The callbacks go in before DoTargetMove, so that one raised during that call is already in
    // place.
    target->OnStartMovement(onStartMovement);
    target->OnCompleteMovement(onCompleteMovement);
    target->OnStartDisableInput(onStartDisableInput);
    target->OnCompleteDisableInput(onCompleteDisableInput);
    // DoTargetMove returns a reference, so a null result of this method means only that the target
    // was absent.
    return &target->DoTargetMove(&transform(), actor, applyFreeze);
}

}  // namespace Codes::Levels::Common::Characters::Base::UnitController
