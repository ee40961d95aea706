#pragma once
// The things in Adam's room he walks to (his input frozen for the walk, released at its end).
// Each arrival first runs the base interaction (its sound and interact event).
//   DoorInteractable      Adam turns his back; the door locks (leaf to 0 in 0.2 s, "Lock the
//                         door") or unlocks (leaf to doorOpenRotateY, "Unlock the door"); he is
//                         not sent back to idle after it.
//   WindowInteractable    the window shuts (panes to X scale 1, "Close Window") or opens (0.6,
//                         "Open Window"), the panes moving after 0.8 s over 0.3 s; Adam plays
//                         his shutting or opening pose and turns back to idle when freed.
//   FireplaceInteractable the fire is lit or put out (the fire's picture follows on its own
//                         delay); Adam crouches facing the fire and turns back to idle.
//   BedInteractable       puts Adam to bed (nothing while he is in bed).
//   SockInteractable      when Adam is freed after his look at the sock, it puffs and shows its
//                         next look (punching its picture); arriving at its last look unlocks
//                         "L022_A1". Looks cycle back to the first.
// The door and the window shake (0.5 s, 0.1) when Santa Claus finds them shut; using either while
// its way's animation is off its idle state sends that animation back to idle.
#include <memory>
#include <string>
#include <vector>

#include "Codes/Levels/L022/Container/WaitForGiftContainer.h"
#include "engine/animator/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace Codes::Levels::L022::Interaction {

class DoorInteractable : public Container::WaitForGiftInteractable {
public:
    ENGINE_TYPE_NAME(DoorInteractable)
    float doorOpenRotateY = -40.0f;
    engine::Ref<engine::Transform> doorTransform;
    engine::Ref<engine::Animator> animator;
    std::string idleStateName = "ANM_DoorAndFather_Idle";
    std::string forceBackToIdleTrigger = "ForceBackToIdle";

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void Shake();
};

class WindowInteractable : public Container::WaitForGiftInteractable {
public:
    ENGINE_TYPE_NAME(WindowInteractable)
    float windowAnimationDelay = 0.8f;
    float windowAnimationDuration = 0.3f;
    engine::Ref<engine::Transform> windowRoot;
    engine::Ref<engine::Animator> animator;
    std::string idleStateName = "ANM_WindowAndFather_Idle";
    std::string forceBackToIdleTrigger = "ForceBackToIdle";

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void Shake();
};

class FireplaceInteractable : public Container::WaitForGiftInteractable {
public:
    ENGINE_TYPE_NAME(FireplaceInteractable)
    bool isLeft = true;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
};

class BedInteractable : public Container::WaitForGiftInteractable {
public:
    ENGINE_TYPE_NAME(BedInteractable)
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
};

class SockInteractable : public Container::WaitForGiftInteractable {
public:
    ENGINE_TYPE_NAME(SockInteractable)
    engine::Ref<engine::ParticleSystem> poof;
    engine::Ref<engine::SpriteRenderer> sockSpriteRenderer;
    std::vector<std::shared_ptr<engine::Sprite>> sockList;
    int sockIndex = 0;

    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void ChangeSock();
};

}  // namespace Codes::Levels::L022::Interaction
