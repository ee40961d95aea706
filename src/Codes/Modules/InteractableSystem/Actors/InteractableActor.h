#pragma once
// InteractableActor: the component on (or under) a main actor that knows which interactables
// are in reach and touches them.
//
// Detection: by the trigger contacts of the actor's 2D colliders (ByTrigger, wired once when the
// object wakes: an entering collider whose object carries an InteractableBase is listed, in order
// of arrival, each once; its item hint shows; a leaving one is unlisted and its hint hides), or by
// a 2D raycast (ByRaycast) at the moment of the press.
//
// The hint bubble (actorHint): shown for the first item that comes into reach, kept while items
// stay (a second item does not show it again), hidden in the first frame in which no listed item
// is a live interactable. The flags start as shown, so the first frame without items hides it.
// An item entering during a walk (InTween) is listed and shows its own hint, but not the bubble.
//
// One interact press (HandleActorInteractions): ByRaycast touches the item under the actor-Z ray
// (a point query at ActorPosition in these flat scenes). ByTrigger first lists a held pickable
// again, then by `filter`: Multiple touches every item listed at the press (items that an earlier
// touch of the same press unlisted or destroyed are left out); MostClosedZ the item nearest in
// world z, MostClosedXY the one nearest in the plane (measured from the transform, not from
// ActorPosition); the first of equally near items wins. Static items get InteractWith with an
// empty hit; a pickable is picked or put back, but a held pickable blocks any other, and a press
// that started with one held picks up no other.
#include <vector>

#include "Codes/Modules/InteractableSystem/Core/EFreezeType.h"
#include "engine/core/Ref.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Camera;
class Collider2D;
}
namespace Codes::Modules::InteractableSystem::Core {
class InteractableBase;
}
namespace Codes::Modules::InteractableSystem::Hints {
class InteractableActorHint;
}
namespace Codes::Modules::InteractableSystem::Interactables {
class InteractableItemPickable;
}

namespace Codes::Modules::InteractableSystem::Actors {

class IInteractableActor {
public:
    virtual ~IInteractableActor() = default;
    virtual engine::Transform* GetMainControllerTransform() = 0;
};

class InteractableActor : public engine::Component, public IInteractableActor {
public:
    ENGINE_TYPE_NAME(InteractableActor)

    enum class EDetectionMethod { ByTrigger = 0, ByRaycast = 1 };
    enum class EControlType { Normal = 0, InTween = 1 };
    enum class ERaycastDirection { ActorZDirection = 0, CameraToActorDirection = 1 };

    // Scene data (taken from the same object when the object wakes when not set).
    engine::Ref<Hints::InteractableActorHint> actorHint;
    Core::InteractionDetectionFilter filter = Core::InteractionDetectionFilter::Multiple;
    EDetectionMethod detectionMethod = EDetectionMethod::ByTrigger;
    EControlType controlType = EControlType::Normal;
    engine::Ref<Interactables::InteractableItemPickable> heldPickable;
    std::vector<engine::Ref<Core::InteractableBase>> actorInteractableItems;
    bool IsActorHintShowed = true;
    bool IsActorHintHidden = false;
    engine::Ref<engine::Collider2D> actorCollider;
    ERaycastDirection raycastDirection = ERaycastDirection::ActorZDirection;
    // Every layer but layer 2.
    int collisionLayer = engine::Physics2D::DefaultRaycastLayers;
    engine::Ref<engine::Camera> raycastCamera;
    engine::Ray lastRay = ZeroRay();

    // Virtual operations, in slot order.
    engine::Transform* GetMainControllerTransform() override;
    // The T on the actor's object or its active parents; else the T of the actor's own object;
    // null when neither.
    template <class T>
    T* GetMainController() {
        if (T* found = gameObject().GetComponentInParent<T>(false)) return found;
        return gameObject().GetComponent<T>();
    }
    virtual void ReleasePickable(Interactables::InteractableItemPickable* pickable);
    virtual void HoldPickable(Interactables::InteractableItemPickable* pickable);

    void HandleActorInteractions();
    engine::RaycastHit2D HoverRaycast();
    void SetInTweenAnimation(bool inTween);
    void ShowActorHintBubble(Core::InteractableBase* item);
    void HideActorHintBubble();
    void PickedUpAItem(Interactables::InteractableItemPickable* pickable) { HoldPickable(pickable); }
    void Drop(Interactables::InteractableItemPickable* pickable) { ReleasePickable(pickable); }
    void InteractWithItem(Core::InteractableBase* item, InteractableActor* actor);

    bool IsAlreadyHeld() const { return static_cast<bool>(heldPickable); }
    bool HasActorHint() const { return static_cast<bool>(actorHint); }
    int InteractableItemsCount() const { return static_cast<int>(actorInteractableItems.size()); }
    // The world position plus the collider's offset (x and y) when there is a collider.
    engine::Vector3 ActorPosition() const;

    engine::RaycastHit2D RaycastActorZ();
    engine::RaycastHit2D RaycastFromCamera();
    engine::RaycastHit2D RaycastByDirection();

    void Awake() override;

    // The detection steps (public for the actor's subclasses and tests).
    void OnItemEnter(Core::InteractableBase* item);
    void OnItemExit(Core::InteractableBase* item);
    void UpdateHintVisibility();

private:
    static engine::Ray ZeroRay() {
        engine::Ray r;
        r.direction = engine::Vector3();
        return r;
    }
    void SubscribeTriggerDetection();
    void SubscribeHintWatch();
    bool Listed(const Core::InteractableBase* item) const;
    engine::RaycastHit2D Cast(const engine::Vector3& origin, const engine::Vector3& direction);

    // Set during a press that began with a pickable held.
    bool pressStartedHolding_ = false;
};

}  // namespace Codes::Modules::InteractableSystem::Actors
