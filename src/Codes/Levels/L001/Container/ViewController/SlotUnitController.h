#pragma once
// One slot of the queue on the bridge (SlotUnitController) and its bubble (BubbleUnitController).
// The queue moves slots and tells a slot when its bubble makes the final jump off the head, flies
// away to make room for Adam, or is hidden because Adam stands there.
//
// The bubble's timers are attached to the bubble's object: destroying the slot (the bubble lives
// inside it) drops them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Codes/Levels/L001/Container/BirthContainer.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::L001::Container::ViewController {

class BubbleUnitController : public BirthViewController {
public:
    ENGINE_TYPE_NAME(BubbleUnitController)

    // Scene data.
    std::vector<std::shared_ptr<engine::Sprite>> generalBubbleSprites;
    engine::Ref<engine::Animator> connectedSlotUnitAnimator;
    engine::Ref<engine::Collider2D> connectedSlotUnitCollider;
    engine::Ref<engine::SortingGroup> connectedSlotUnitSortingGroup;
    float flyDuration = 2.0f;
    float onJumpToTopDuration = 1.5f;
    float onJumpFinishDuration = 2.0f;
    float pushingAdamForce = 100.0f;
    std::string flyTrigger = "Fly";
    std::string jumpTrigger = "Jump";
    // Taken when the bubble is made.
    engine::Ref<engine::Rigidbody2D> bubbleRigidbody;
    Model::BirthModel* birthModel = nullptr;


    // Looks the model and the body up and gives the first sprite renderer on itself or its
    // children a random look of generalBubbleSprites (an empty list keeps the look, with an error).
    void Awake() override;

    // Logs "Pushing Adam" and pushes the bubble by pushingAdamForce x (Adam - bubble), x and y.
    void PushAdam(engine::Transform& adam);
    // A timer of onJumpToTopDuration calls onJumpToTop, one of onJumpFinishDuration onJumpFinish;
    // then the jump trigger.
    void DoFinalJump(std::function<void()> onJumpToTop, std::function<void()> onJumpFinish);
    // Collider off, fly trigger, drawn behind the row (order -1), onFlown after flyDuration, and
    // sound 100005 unless the back-to-talk sequence plays.
    void DoFlyAway(std::function<void()> onFlown);
};

class SlotUnitController : public engine::Component {
public:
    ENGINE_TYPE_NAME(SlotUnitController)

    engine::Ref<BubbleUnitController> connectedBubbleUnit;
    Model::EBubbleSlotUnitType slotUnitType = Model::EBubbleSlotUnitType::Default;

    // The bubble flies away and is hidden when it has flown; the slot becomes Adam's.
    void PushAwayCurrentSlotUnit();
    void FinalJumpCurrentSlotUnit(std::function<void()> onJumpToTop, std::function<void()> onJumpFinish);
    // Hides the bubble; the slot becomes Adam's.
    void HideCurrentSlotUnit();
};

}  // namespace Codes::Levels::L001::Container::ViewController
