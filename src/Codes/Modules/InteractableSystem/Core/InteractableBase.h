#pragma once
// InteractableBase: everything the player can touch, press, open or use. The main actor's
// InteractableActor finds items and calls InteractWith; level items override InteractWith
// (usually calling the base first) to run their own reaction.
//
// Set-up: constructor defaults; the creation hook (Awake); then, when the object starts,
// Start: the interaction manager, the hint (same object when not set), the walk-to target (own
// object, added when missing, when isEnableTargetMove), the freeze component (same object), then
// OnInitialize. Start is the engine's: a subclass that declares its own Start replaces these
// five steps and runs what it needs of them itself (InteractableBase::Start() does them all).
//
// InteractWith: the freeze (when isEnableInputRigidbodyDisable, no walk-to target and
// isFreezeActive), then the interact sound. InteractableItemStatic then raises its interact event.
#include <string>

#include "Codes/Modules/AudioSystem/EAudioPlayerType.h"
#include "Codes/Modules/InteractableSystem/Core/EFreezeType.h"
#include "engine/core/Ref.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Component.h"
#include "engine/core/Format.h"

namespace Codes::Modules::AudioSystem::Units {
class InteractableAudioPlayerUnit;
}
namespace Codes::Modules::InteractableSystem::Actors {
class InteractableActor;
}
namespace Codes::Modules::InteractableSystem::Hints {
class InteractableHint;
}

namespace Codes::Modules::InteractableSystem::Core {

class InteractionManager;
class InteractableMoveTarget;
class InteractableDisable;

class InteractableBase : public engine::Component {
public:
    ENGINE_TYPE_NAME(InteractableBase)

    enum class EInteractionType { Null = 0, Static = 1, Pickable = 2 };

    // Run time: the interaction singleton, taken when the object starts.
    InteractionManager* interactionManager = nullptr;
    EInteractionType interactionType = EInteractionType::Static;
    // Scene data.
    engine::Ref<Hints::InteractableHint> _hint;
    std::string hintIconKeyName;
    bool playSoundOnInteract = false;
    engine::Ref<AudioSystem::Units::InteractableAudioPlayerUnit> audioUnit;
    AudioSystem::EAudioPlayerType audioPlayerType = AudioSystem::EAudioPlayerType::Sound;
    bool isEnableTargetMove = false;
    engine::Ref<InteractableMoveTarget> interactableMoveTarget;
    bool isEnableInputRigidbodyDisable = false;
    EFreezeType freezeType = EFreezeType::None;
    bool isFreezeActive = true;
    // Run time: the freeze component of the same object, taken when the object starts.
    engine::Ref<InteractableDisable> interactableDisable;

    EInteractionType GetInteractionType() const { return interactionType; }
    bool HasHint() const { return static_cast<bool>(_hint); }
    bool IsNeedTargetMove() const { return isEnableTargetMove; }
    InteractableMoveTarget* TargetMover() const { return interactableMoveTarget.get(); }

    // Virtual operations, in slot order.
    virtual void OnInitialize() = 0;
    void Awake() override {}
    virtual bool CanShowHint() { return true; }
    virtual void HideItemHint();
    virtual void PlayInteractSound();
    virtual void ShowItemHint();
    // The hit is passed through unchanged (an empty hit when the item was found by trigger).
    virtual void InteractWith(const engine::RaycastHit2D& hit, Actors::InteractableActor* actor);
    // Logs "holding object " + the object's name.
    virtual void InteractHolding();
    virtual void FreezeActor(Actors::InteractableActor* actor) {}

    void Start() override;

protected:
    InteractableBase() = default;
};
ENGINE_ENUM_NAMES(InteractableBase::EInteractionType, "Null", "Static", "Pickable")

}  // namespace Codes::Modules::InteractableSystem::Core
