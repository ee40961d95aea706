#pragma once
// The walking arcade machine of a dream. Used, it sends the dream Adam to its move target (0.5
// below it; at once when he already stands within 0.01) and, once he is there, starts its
// dream's minigame. It sorts behind him while he stands lower than it and in front otherwise.
//
// GameOverDuration - 0.5 s after its minigame's end it moves: colliders off, the legs idle; the
// body jumps 3 up (0.75 s, out-back); the legs walk at speed 2 (Walk when the way left differs
// from the body's flip, else Walk_Backwards: an unflipped machine faces left); it goes to another
// of its movement points, linear at moveSpeed in x; the legs idle; 0.5 s; the body lands (0.75 s,
// out-back); colliders on. A machine with a single movement point jumps in place.
#include <string>

#include "Codes/Levels/Common/Characters/Spine/SpineBaseController.h"
#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "Codes/Levels/L078/Container/ViewController/FeverControllers.h"
#include "Codes/Levels/L078/Container/WaitFeverContainer.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L078::Interaction {

class ArcadeInteractable : public Common::Kit::LevelInteractable<Container::WaitFeverContainer>, public IAutoMoveCallback {
public:
    ENGINE_TYPE_NAME(ArcadeInteractable)

    // Scene data.
    engine::Ref<Container::ViewController::DreamAdamController> dreamAdam;
    engine::Ref<engine::Transform> movementPointsHolder;
    engine::Ref<engine::SpriteRenderer> arcadeBodyRenderer;
    engine::Ref<Common::Characters::Spine::SpineBaseController> arcadeLegsSpine;
    ELevelStage targetLevelStage = ELevelStage::Dream1;
    float moveSpeed = 25.0f;
    std::string legsIdleAnimation = "Idle";
    std::string legsWalkAnimation = "Walk";
    std::string legsWalkBackwardsAnimation = "Walk_Backwards";
    // Run-time state.
    engine::Ref<engine::Transform> currentPoint;
    engine::Ref<engine::SortingGroup> sortingGroup;
    engine::Ref<engine::Collider2D> interactCollider;
    engine::Ref<engine::Collider2D> bodyCollider;
    float bodyRestLocalY = 0.0f;

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void AutoMoveCallback() override;
    void OnPlayArcadeGame(const Container::Event::NotifyPlayArcadeGameArgs& e);
    void UpdateSortingOrder();
    void MoveToAnotherPoint();
    void ApplyLegsFacing();
    bool IsMoving() const { return moving_; }

    // The legs' clip of a walk: Walk when (moveDifference > 0) differs from the body's flip.
    static bool WalksForwards(float moveDifference, bool bodyFlipped) { return (moveDifference > 0) != bodyFlipped; }

private:
    void PlayLegs(const std::string& clip, float speed);
    void SetColliders(bool on);
    bool moving_ = false;
};

}  // namespace Codes::Levels::L078::Interaction
