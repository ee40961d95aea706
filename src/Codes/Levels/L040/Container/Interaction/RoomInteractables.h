#pragma once
// The touchable things of Adam's room, reached by the walking Adam with the interact input.
//
// StoolInteractable: its own picture shows only while Adam stands (Walking); a touch walks Adam
// to its spot and seats him there (Thinking).
// PlantInteractable: a touch turns Adam's back to the camera, facing the plant, and wobbles it.
// CurtainInteractable: each touch walks Adam to the curtain, plays his curtain pose and, 1 s
// after his arrival, flips the next of its curtain sets; the last set switches the touch area
// off and, 1 s later, unlocks "L040_A0". The curtain is locked from a touch until that touch's
// flip has finished; a walk that ends without reaching the curtain (replaced, or cut short)
// lifts the lock at once, so the curtain can always be touched again.
// CurtainSet: a lowered and a raised curtain; a flip punches the lowered one out and the raised
// one in (0.1 s out-quad, 0.1 s in-quad).
// EaselInteractable: a touch turns Adam's back to the easel while the front picture swings out
// to the swing point and back (1 s), the holders trading their sorting layers at the half, so
// that the next picture of the list comes to the front.
#include <functional>
#include <memory>
#include <vector>

#include "Codes/Levels/L040/Container/WaitForInspirationContainer.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L040::Container::Interaction {

class StoolInteractable : public WaitForInspirationInteractable {
public:
    ENGINE_TYPE_NAME(StoolInteractable)

    // Scene data.
    engine::Ref<engine::SpriteRenderer> stoolRenderer;

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;

private:
    void OnAdamStateChanged(EAdamState adamState);
};

class PlantInteractable : public WaitForInspirationInteractable {
public:
    ENGINE_TYPE_NAME(PlantInteractable)
    static const int WobbleHash;

    // Scene data.
    engine::Ref<engine::Animator> plantAnimator;

    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
};

class CurtainSet : public engine::Component {
public:
    ENGINE_TYPE_NAME(CurtainSet)

    // Scene data.
    engine::Ref<engine::Transform> curtainDownTransform;
    engine::Ref<engine::Transform> curtainUpTransform;
    float punchTime = 0.2f;
    float punchScale = 1.1f;
    // Run time.
    engine::Vector3 upScale{1, 1, 1};
    engine::Vector3 downScale{1, 1, 1};

    void Start() override;
    void FlipCurtain(std::function<void()> onComplete);
};

class CurtainInteractable : public WaitForInspirationInteractable {
public:
    ENGINE_TYPE_NAME(CurtainInteractable)

    // Scene data.
    std::vector<engine::Ref<CurtainSet>> curtainSets;
    engine::Ref<engine::Collider2D> interactableTrigger;
    float achievementDelay = 1.0f;
    float flipCurtainDelay = 1.0f;
    // Run time.
    bool lockout = false;
    int setIndex = 0;

    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;

private:
    void OnReachCurtain();
    void FlipNextCurtainSet();
    void OnCurtainFlipped() { lockout = false; }
    void UnlockCurtainAchievement();
    engine::Ref<engine::Component> mainActor_;
    bool reached_ = false;
};

class EaselPainting : public engine::Component {
public:
    ENGINE_TYPE_NAME(EaselPainting)

    // Scene data.
    engine::Ref<engine::SpriteRenderer> paintingRenderer;
    engine::Ref<engine::SortingGroup> sortingGroup;

    void SetPainting(const std::shared_ptr<engine::Sprite>& sprite);
    void MoveToBack();
    void MoveToFront();
};

class EaselInteractable : public WaitForInspirationInteractable {
public:
    ENGINE_TYPE_NAME(EaselInteractable)

    // Scene data.
    engine::Ref<EaselPainting> painting1;
    engine::Ref<EaselPainting> painting2;
    std::vector<std::shared_ptr<engine::Sprite>> paintingSprites;
    engine::Ref<engine::Transform> swingPoint;
    float swapTime = 1.0f;
    // Run time.
    engine::Ref<EaselPainting> frontPainting;
    engine::Ref<EaselPainting> backPainting;
    int currentPaintingIndex = 0;
    bool lockout = false;
    engine::Vector3 restPosition;

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;

private:
    void SwapPainting();
};

}  // namespace Codes::Levels::L040::Container::Interaction
