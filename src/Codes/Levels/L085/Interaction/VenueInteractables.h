#pragma once
// The venue's interactables: the doors between the areas, Adam's seat and the lounge's sleeping
// technician.
//
//   BaseDoorInteractable       the touch walks Adam to moveInPoint (AutoMoveCommand, the door as
//                              its callback); on arrival MoveAdamToAreaCommand(targetArea,
//                              teleportPoint, facingDirection) places him in the target area
//   AuditoriumDoorInteractable the same, opening its leaf while he walks (skew and x scale, 0.3 s
//                              out-cubic, the frame's left part sorted over him at 1) and closing
//                              it from the fully open pose on arrival (0.3 s out-expo, back to -1)
//                              before placing him; a touch without an actor does nothing
//   HallwayDoorInteractable    no interaction of its own (no sound, no event), opens in 0.2 s
//                              while he walks and closes back to the x scale it started with
//   AdamSitInteractable        while Adam stands, walks him back to the seat and seats him
//   SleepingTechnicianInteractable  the technician asleep in the lounge: a touch changes Adam's
//                              clothes (IsInUniform toggled), shows the technician without his
//                              uniform (or in it again) as the flag was before the touch, and
//                              punches his pivot's scale; it raises its interact event twice
#include <functional>

#include "Codes/Levels/L085/Container/AwardCeremonyContainer.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/deform/Modifiers.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L085::Interaction {

namespace Kit = Common::Kit;
using Modules::InteractableSystem::Actors::InteractableActor;

class BaseDoorInteractable : public Kit::LevelInteractable<Container::AwardCeremonyContainer>, public Interface::IAutoMoveCallback {
public:
    ENGINE_TYPE_NAME(BaseDoorInteractable)

    // Scene data.
    engine::Ref<engine::Transform> moveInPoint;
    engine::Ref<engine::Transform> teleportPoint;
    EAreaType targetArea = EAreaType::Auditorium;
    Direction facingDirection = Direction::Left;

    void InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) override;
    void OnAutoMoveComplete() override;

protected:
    void SendAdamToTargetArea();
    void RequestWalkToDoor();
};

class AuditoriumDoorInteractable : public BaseDoorInteractable {
public:
    ENGINE_TYPE_NAME(AuditoriumDoorInteractable)

    // Scene data.
    engine::Ref<engine::deform::Skew> closedDoorSkew;
    engine::Ref<engine::SortingGroup> doorFrameLeftSorting;
    float closedDoorTargetSkewAmount = 1.0f;
    float closedDoorTargetScaleX = 0.4f;

    void InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) override;
    void OnAutoMoveComplete() override;

protected:
    void OnInitialize() override;

private:
    void OpenDoor();
    void CloseDoor(std::function<void()> onComplete);
    engine::Ref<engine::Transform> closedDoorPivot;
};

class HallwayDoorInteractable : public BaseDoorInteractable {
public:
    ENGINE_TYPE_NAME(HallwayDoorInteractable)

    // Scene data.
    engine::Ref<engine::deform::Skew> doorSkew;
    engine::Ref<engine::Transform> doorPivot;
    float doorTargetScaleX = 0.4f;
    float doorTargetSkew = 1.0f;

    void InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) override;
    void OnAutoMoveComplete() override;

protected:
    void OnInitialize() override;

private:
    float doorRestScaleX = 1.0f;
};

class AdamSitInteractable : public Kit::LevelInteractable<Container::AwardCeremonyContainer>, public Interface::IAutoMoveCallback {
public:
    ENGINE_TYPE_NAME(AdamSitInteractable)

    void InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) override;
    void OnAutoMoveComplete() override;
};

class SleepingTechnicianInteractable : public Kit::LevelInteractable<Container::AwardCeremonyContainer> {
public:
    ENGINE_TYPE_NAME(SleepingTechnicianInteractable)

    // Scene data.
    engine::Ref<engine::SpriteRenderer> technicianRenderer;
    std::shared_ptr<engine::Sprite> unclothedSprite;
    // Initialise hook.
    std::shared_ptr<engine::Sprite> clothedSprite;
    engine::Ref<engine::Transform> technicianPivot;

    void InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) override;

protected:
    void OnInitialize() override;
};

}  // namespace Codes::Levels::L085::Interaction
