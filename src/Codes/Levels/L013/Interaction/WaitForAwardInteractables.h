#pragma once
// The touchable things of L013. Each runs the base interaction first (sound, event, freeze) and,
// but the spotlight, stops there without an actor.
//   DoorInteractable       the stage door and the catwalk door: Adam walks to the door (local
//                          position to its world position), steps through its move target; the
//                          pass opens the other door and puts him on the catwalk (stage door) or
//                          the floor (catwalk door), at this door's appearTarget.
//   FenceInteractable      a side of the fence gate: Adam walks up to it, the fence opens, he
//                          walks through to the other side (which closes it again).
//   SpotlightInteractable  the light on the catwalk: only while the light is in its own hands
//                          (ManualControl) Adam climbs on (OnLight, then AdamControl).
//   TrophyInteractable     a trophy on the podium, hidden until the podium shows it: Adam takes
//                          it (StoleTrophyCommand); a nominee or the principal takes it over;
//                          RestoreToPodium puts it back where it started, touchable again.
#include "Codes/Levels/L013/Container/WaitForAwardContainer.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace Codes::Levels::L013::Interaction {

class DoorInteractable : public Container::WaitForAwardInteractable {
public:
    ENGINE_TYPE_NAME(DoorInteractable)
    Container::EDoorPlace doorPlace = Container::EDoorPlace::Stage;
    engine::Ref<engine::Transform> appearTarget;
    float walkToDoorSpeed = 3.0f;
    void OnInitialize() override {}
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;

private:
    void OnDoorPass();
};

class FenceInteractable : public Container::WaitForAwardInteractable {
public:
    ENGINE_TYPE_NAME(FenceInteractable)
    engine::Ref<FenceInteractable> otherFenceInteractable;
    float walkSpeed = 3.0f;
    void OnInitialize() override {}
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
};

class SpotlightInteractable : public Container::WaitForAwardInteractable {
public:
    ENGINE_TYPE_NAME(SpotlightInteractable)
    void OnInitialize() override {}
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
};

class TrophyInteractable : public Container::WaitForAwardInteractable {
public:
    ENGINE_TYPE_NAME(TrophyInteractable)
    Container::ETrophyType trophyType = Container::ETrophyType::Bronze;
    engine::Ref<engine::Collider2D> interactionTrigger;
    engine::Ref<engine::SpriteRenderer> trophyRenderer;
    engine::Ref<engine::Transform> podiumParent;
    engine::Vector3 podiumLocalPosition;
    engine::Vector3 rendererLocalPosition;

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void TakenByNominee();
    void RestoreToPodium();
};

}  // namespace Codes::Levels::L013::Interaction
