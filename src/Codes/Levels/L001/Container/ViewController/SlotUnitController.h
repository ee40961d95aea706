#pragma once
// One slot of the queue on the bridge (SlotUnitController) and its bubble (BubbleUnitController).
// The queue moves slots and tells a slot when its bubble makes the final jump off the head, flies
// away to make room for Adam, or is hidden because Adam stands there.
//
// The bubble's timers are attached to the bubble's object: destroying the slot (the bubble lives
// inside it) drops them, and so does putting a pooled slot away.
//
// The queue keeps the slots that leave it and hands them out again as new copies of the template
// would be: SlotUnitController keeps what its slot was like as made (every part's pose and whether
// it was shown, the sorting order, the collider) and puts it back, with the animator rebound, the
// bodies at rest and a new look drawn as a new copy's wake draws it.
#include "Codes/Levels/Common/Kit/PartsAsMade.h"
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
#include "engine/scene/Transform.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"

namespace Codes::Levels::L001::Container::ViewController {

class SlotUnitController;
// A step of a slot's final jump, told with the slot (what it needs rides on the slot).
using SlotJumpStep = void (*)(SlotUnitController&);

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
    // The random look of the wake (also for a pooled bubble handed out again).
    void DrawLook();

    // Logs "Pushing Adam" and pushes the bubble by pushingAdamForce x (Adam - bubble), x and y.
    void PushAdam(engine::Transform& adam);
    // A timer of onJumpToTopDuration calls onJumpToTop, one of onJumpFinishDuration onJumpFinish,
    // each with `slot` (a step left null is not called); then the jump trigger.
    void DoFinalJump(SlotUnitController& slot, SlotJumpStep onJumpToTop, SlotJumpStep onJumpFinish);
    // Collider off, fly trigger, drawn behind the row (order -1), onFlown after flyDuration, and
    // sound 100005 unless the back-to-talk sequence plays.
    void DoFlyAway(std::function<void()> onFlown);
    // Its timers (the jump's, the flight's) stopped.
    void CancelTimers();

private:
    engine::Ref<SlotUnitController> jumpSlot_;
    SlotJumpStep onJumpToTop_ = nullptr;
    SlotJumpStep onJumpFinish_ = nullptr;
    TesskUtil::Core::FluentExt::RxTimerInfo flyTimer_;
};

class SlotUnitController : public engine::Component {
public:
    ENGINE_TYPE_NAME(SlotUnitController)

    engine::Ref<BubbleUnitController> connectedBubbleUnit;
    Model::EBubbleSlotUnitType slotUnitType = Model::EBubbleSlotUnitType::Default;

    // Set by the queue for a final jump: the queue told of its steps, and Adam's place in the
    // queue when it began.
    engine::Ref<engine::Component> jumpQueue;
    int jumpAdamOrder = 0;

    // The bubble flies away and is hidden when it has flown; the slot becomes Adam's.
    void PushAwayCurrentSlotUnit();
    void FinalJumpCurrentSlotUnit(SlotJumpStep onJumpToTop, SlotJumpStep onJumpFinish);
    // Hides the bubble; the slot becomes Adam's.
    void HideCurrentSlotUnit();

    // A pooled copy: what it is like as made is kept.
    void KeepAsMade();
    bool IsPooled() const { return !madeParts_.empty(); }
    // Leaving the queue for the pool: its bubble's timers and its tweens stopped, hidden.
    void PutAway();
    bool IsPutAway() const { return putAway_; }
    // Back as made (parts, sorting order, collider, animator, bodies at rest, kind), shown, with a
    // new look drawn as a new copy's wake draws it.
    void BackAsMade();

private:
    Common::Kit::PartsAsMade madeParts_;
    int madeSortingOrder_ = 0;
    bool madeColliderEnabled_ = true;
    bool putAway_ = false;
};

}  // namespace Codes::Levels::L001::Container::ViewController
