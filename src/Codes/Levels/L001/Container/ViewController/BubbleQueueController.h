#pragma once
// The queue on the bridge: `initialSlotsCount` slots made from the slot template at start, Adam
// in slot `adamInitialSlotIndex`. The head bubble jumps off 1 s after the start, then every
// `bubbleJumpIntervalMin` to `bubbleJumpIntervalMax` seconds; at the top of its jump its slot
// leaves the queue, a new one joins at the tail and the slots behind close up one after another.
// A jump that starts with Adam's slot second triggers "End"; when Adam's slot becomes the head
// the queue sends AdamFinalJumpCommand and stops for good.
//
// Each jump keeps its own head slot and Adam's index (jumps overlap: the interval can be shorter
// than the 1.5 s to the top). A jump is not started while the head slot is still jumping, so a
// slot is never made to jump twice, and an empty queue makes no jump. A head slot that has lost
// its bubble leaves the queue at once, without a jump (and without "first bubble jump").
//
// A slot that leaves (destroyed, as the queue's own behaviour has it) goes to a pool instead,
// hidden, and the next slot the queue makes is one of them put back as a new copy of the template
// would be (SlotUnitController::BackAsMade); the template is copied only while the pool is empty.
#include <memory>
#include <vector>

#include "Codes/Levels/L001/Container/BirthContainer.h"
#include "Codes/Levels/L001/Container/ViewController/SlotUnitController.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L001::Container::ViewController {

class BubbleQueueController : public BirthViewController {
public:
    ENGINE_TYPE_NAME(BubbleQueueController)

    // Scene data.
    engine::Ref<engine::Transform> adamRoot;
    std::shared_ptr<engine::Prefab> bubbleSlotPrefab;
    engine::Ref<engine::Transform> queueHeadMark;
    engine::Vector3 queueDirection{-1, 0, 0};
    float slotWidth = 5.0f;
    int initialSlotsCount = 40;
    float bubbleAutoMoveSpeed = 5.0f;
    float bubbleAutoMoveDelay = 0.2f;
    float bubbleJumpIntervalMin = 1.0f;
    float bubbleJumpIntervalMax = 3.0f;
    float bubbleJumpCurrent = 1.0f;
    int adamInitialSlotIndex = 10;
    int adamInsertSlotIndex = 17;

    void Start() override;
    void Update() override;

    void BuildQueue();
    engine::Vector3 GetSlotPosition(int index) const;
    void FirstBubbleJump();
    void RemoveSlotAndAppendNew(SlotUnitController* slot);
    void OnTellQueueChangeAdamState(MorvLib::Module::SimpleEvent::Sender sender,
                                    const Event::NotifyTellQueueChangeAdamStateEventArgs& args);
    void OnHitBubbleInQueue(MorvLib::Module::SimpleEvent::Sender sender, const Event::NotifyHitBubbleInQueueEventArgs& args);

    // Read by tests and the level's scripts.
    const std::vector<engine::Ref<SlotUnitController>>& Slots() const { return slots; }
    SlotUnitController* AdamSlot() const { return adamSlot.get(); }
    // Adam's index in the queue; the last index when he has no slot in it (0 for an empty queue).
    int AdamQueueOrder() const;
    bool IsQueueStopped() const { return isQueueStopped; }
    float JumpTimer() const { return jumpTimer; }
    // Slots waiting in the pool (for tests).
    int WaitingSlots() const { return static_cast<int>(waitingSlots_.size()); }

private:
    engine::Routine UpdateQueue(int startSlotIndex);
    void OnFirstBubbleJumpToTop();
    void OnFirstBubbleJumpFinish(engine::Ref<SlotUnitController> firstSlot, int adamQueueOrder);
    SlotUnitController* MakeSlot(int index);
    // A slot leaving the queue: to the pool (or destroyed, when it is not a pooled copy).
    void RemoveSlot(SlotUnitController& slot);
    static void HeadJumpToTop(SlotUnitController& slot);
    static void HeadJumpFinish(SlotUnitController& slot);
    std::vector<engine::Ref<SlotUnitController>> waitingSlots_;

    float jumpTimer = 0.0f;
    engine::Vector3 queueHeadPosition;
    std::vector<engine::Ref<SlotUnitController>> slots;
    bool isQueueStopped = false;
    engine::Ref<SlotUnitController> adamSlot;
    // The head slot whose jump is under way (until its slot leaves the queue).
    engine::Ref<SlotUnitController> jumpingSlot;
};

}  // namespace Codes::Levels::L001::Container::ViewController
