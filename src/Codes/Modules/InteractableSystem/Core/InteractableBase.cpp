/*
 * Connects an interactable to its helper components when its object starts and supplies the
 * default reaction to a press, an optional freeze followed by an optional sound, which subclasses
 * extend.
 */
#include "Codes/Modules/InteractableSystem/Core/InteractableBase.h"

#include "Codes/Modules/AudioSystem/Units/InteractableAudioPlayerUnit.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableDisable.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "Codes/Modules/InteractableSystem/Core/InteractionManager.h"
#include "Codes/Modules/InteractableSystem/Hints/InteractableHint.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/scene/GameObject.h"

namespace Codes::Modules::InteractableSystem::Core {

using MorvLib::Core::Logger::D;
using MorvLib::Core::Logger::LogType;

void InteractableBase::Start() {
    interactionManager = InteractionManager::Instance();
    if (!_hint) _hint = gameObject().GetComponent<Hints::InteractableHint>();
    if (isEnableTargetMove && !interactableMoveTarget) {
        interactableMoveTarget = &gameObject().GetOrAddComponent<InteractableMoveTarget>();
    }
    interactableDisable = gameObject().GetComponent<InteractableDisable>();
    // Comes last, so a subclass's set-up can already use the hint, move target and freeze
    // component found above.
    OnInitialize();
}

void InteractableBase::ShowItemHint() {
    if (HasHint() && CanShowHint()) _hint->ShowHint();
}

void InteractableBase::HideItemHint() {
    // CanShowHint is not asked here, so a hint already on screen can be hidden after that
    // condition has turned false.
    if (HasHint()) _hint->HideHint();
}

void InteractableBase::PlayInteractSound() {
    if (!playSoundOnInteract) return;
    if (auto* unit = audioUnit.get()) unit->PlayAudio(audioPlayerType);
}

void InteractableBase::InteractWith(const engine::RaycastHit2D&, Actors::InteractableActor* actor) {
    // FreezeActor is empty in this class, so the condition has an effect just for subclasses that
    // override it.
    if (isEnableInputRigidbodyDisable && !interactableMoveTarget && isFreezeActive) FreezeActor(actor);
    PlayInteractSound();
}

void InteractableBase::InteractHolding() { D::Log("holding object " + gameObject().name()); }

}  // namespace Codes::Modules::InteractableSystem::Core
