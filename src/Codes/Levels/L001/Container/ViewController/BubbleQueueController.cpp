/*
 * Keeps a line of bubble slots moving toward its head, with Adam in one of them. A timer makes the
 * head bubble jump; at the top of the jump its slot leaves the list, a new one joins the tail and
 * a routine moves the rest up, and at the end of the jump the old slot is put away for reuse or
 * destroyed. Requests to change Adam's state also come here, so that slots and parents are
 * rearranged before the model reports the change. The list, Adam's slot and the jumping slot are
 * shared by all these steps and must stay in agreement.
 */
#include "Codes/Levels/L001/Container/ViewController/BubbleQueueController.h"

#include <cmath>

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "Codes/Modules/GameManager.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L001::Container::ViewController {

using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using Model::EAdamState;
namespace tween = engine::tween;

void BubbleQueueController::Start() {
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyTellQueueChangeAdamStateEventArgs>::Create(this, &BubbleQueueController::OnTellQueueChangeAdamState));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyHitBubbleInQueueEventArgs>::Create(this, &BubbleQueueController::OnHitBubbleInQueue));
    BuildQueue();
}

// Index 0 is the head itself. The direction is brought to unit length, so only slotWidth sets the
// spacing: at a width of 2, index 3 lies 6 units from the head. A direction of almost no length
// puts all slots on the head instead of dividing by zero.
engine::Vector3 BubbleQueueController::GetSlotPosition(int index) const {
    const float length = queueDirection.magnitude();
    const engine::Vector3 direction = length > 0.00001f ? queueDirection / length : engine::Vector3::zero();
    return queueHeadPosition + direction * (slotWidth * static_cast<float>(index));
}

// Returns null when no usable slot can be made, and callers must then leave the list as it is. The
// new slot is placed but not added to the list.
SlotUnitController* BubbleQueueController::MakeSlot(int index) {
    if (!bubbleSlotPrefab) {
        engine::Log::Error(gameObject().name() + ": BubbleQueueController has no slot template");
        return nullptr;
    }
    // A slot that left the queue, as the template makes one (last under the queue, where a new
    // copy goes), or a new copy when none waits.
    while (!waitingSlots_.empty()) {
        SlotUnitController* kept = waitingSlots_.back().get();
        waitingSlots_.pop_back();
        // A waiting slot may have been destroyed meanwhile; its entry is dropped and the next one
        // tried.
        if (!kept) continue;
        kept->transform().SetAsLastSibling();
        kept->BackAsMade();
        kept->transform().SetLocalPosition(GetSlotPosition(index));
        return kept;
    }
    engine::GameObject& go = engine::Instantiate(*bubbleSlotPrefab, &transform(), false);
    go.transform().SetLocalPosition(GetSlotPosition(index));
    auto* slot = go.GetComponent<SlotUnitController>();
    if (!slot) {
        engine::Log::Error(go.name() + ": the slot template carries no SlotUnitController");
        return nullptr;
    }
    slot->KeepAsMade();
    if (waitingSlots_.capacity() == 0) waitingSlots_.reserve(8);
    return slot;
}

void BubbleQueueController::RemoveSlot(SlotUnitController& slot) {
    // A queue move may still be running, and it would go on shifting the slot after its removal or
    // reuse.
    tween::Kill(slot.transform(), false);
    // A slot already put away must not enter the waiting list twice, or MakeSlot could hand the
    // same one out for two places.
    if (!slot.IsPooled() || slot.IsPutAway()) {
        if (!slot.IsPooled()) engine::Destroy(&slot.gameObject());
        return;
    }
    // Nothing of the queue points at a slot gone from it (a destroyed one's references go null).
    if (adamSlot.get() == &slot) adamSlot = nullptr;
    if (jumpingSlot.get() == &slot) jumpingSlot = nullptr;
    slot.PutAway();
    waitingSlots_.emplace_back(&slot);
}

void BubbleQueueController::BuildQueue() {
    // Read before any slot is made, since GetSlotPosition measures from this point.
    if (auto* mark = queueHeadMark.get()) queueHeadPosition = mark->localPosition();
    if (initialSlotsCount < 1) return;
    for (int i = 0; i < initialSlotsCount; ++i) {
        SlotUnitController* slot = MakeSlot(i);
        if (!slot) return;
        slots.emplace_back(slot);
        if (i == adamInitialSlotIndex) {
            if (auto* adam = adamRoot.get()) {
                // Adam becomes a child of his slot, so he travels with it as the queue moves up;
                // the slot's own unit is hidden to give him the place.
                adam->SetParent(&slot->transform(), false);
                adam->SetLocalPosition(engine::Vector3::zero());
            }
            slot->HideCurrentSlotUnit();
            adamSlot = slot;
        }
    }
}

void BubbleQueueController::Update() {
    if (isQueueStopped) return;
    // The timer starts again from zero after each attempt, even one that FirstBubbleJump declines
    // because the head is still jumping; the next attempt then waits a whole new random interval.
    jumpTimer += engine::Time::deltaTime();
    // Strictly above the interval: a timer that only equals it waits one more frame.
    if (jumpTimer - bubbleJumpCurrent > engine::Time::kTolerance) {
        FirstBubbleJump();
        jumpTimer = 0.0f;
        bubbleJumpCurrent = engine::Random::Range(bubbleJumpIntervalMin, bubbleJumpIntervalMax);
    }
}

// Gives Adam's place counted from the head, which is 0. When his slot is not in the list the
// result is the last index, so 10 slots give 9; an empty list gives 0.
int BubbleQueueController::AdamQueueOrder() const {
    int order = 0;
    for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
        order = i;
        if (adamSlot && slots[i].get() == adamSlot.get()) break;
    }
    return order;
}

void BubbleQueueController::FirstBubbleJump() {
    if (slots.empty()) return;
    engine::Ref<SlotUnitController> firstSlot = slots.front();
    // The list keeps the head until the top of its jump, so without this test a short interval
    // could start the same bubble twice.
    if (!firstSlot || (jumpingSlot && jumpingSlot.get() == firstSlot.get())) return;
    const int adamQueueOrder = AdamQueueOrder();
    const bool canJump = firstSlot->connectedBubbleUnit.get() != nullptr;
    if (canJump) D::Log("first bubble jump");
    // Adam stands right behind the head, so this jump will bring him to the front; the flow's End
    // is triggered now, before the bubble leaves.
    if (adamQueueOrder == 1) {
        auto* manager = Modules::GameManager::InstanceOrNull();
        Send<Common::FrameworkContainer::TriggerStateCommand>(FlowMachine::StateMachineDefaultDefines::End,
                                                              manager ? manager->GetCurrentFlow() : nullptr);
    }
    if (!canJump) {
        // A head slot without its bubble has nothing to jump and no callbacks to wait for: it
        // leaves the queue at once, so the queue goes on.
        engine::Log::Warning(firstSlot->gameObject().name() + ": the head slot has no bubble; it leaves the queue without a jump");
        // The replacement is made while the old slot is still outside the waiting list, so the
        // slot added at the tail cannot be the one just leaving.
        OnFirstBubbleJumpToTop();
        if (firstSlot) RemoveSlot(*firstSlot);
        return;
    }
    jumpingSlot = firstSlot;
    // The jump's steps are plain functions: the queue and Adam's place ride on the slot.
    firstSlot->jumpQueue = this;
    // Adam's place is stored now because the list has already moved up by the time the jump
    // finishes.
    firstSlot->jumpAdamOrder = adamQueueOrder;
    firstSlot->FinalJumpCurrentSlotUnit(&BubbleQueueController::HeadJumpToTop, &BubbleQueueController::HeadJumpFinish);
}

// If the queue is gone by the time the bubble reaches the top, the cast gives null and the step
// does nothing.
void BubbleQueueController::HeadJumpToTop(SlotUnitController& slot) {
    if (auto* queue = dynamic_cast<BubbleQueueController*>(slot.jumpQueue.get())) queue->OnFirstBubbleJumpToTop();
}

void BubbleQueueController::HeadJumpFinish(SlotUnitController& slot) {
    if (auto* queue = dynamic_cast<BubbleQueueController*>(slot.jumpQueue.get()))
        queue->OnFirstBubbleJumpFinish(engine::Ref<SlotUnitController>(&slot), slot.jumpAdamOrder);
}

// Runs at the top of the jump, so the others close up while the bubble is still in the air. If
// Adam's slot is the head after that, his final jump is announced and Update stops starting
// further jumps.
void BubbleQueueController::OnFirstBubbleJumpToTop() {
    if (slots.empty()) return;
    RemoveSlotAndAppendNew(slots.front().get());
    if (adamSlot && !slots.empty() && slots.front().get() == adamSlot.get()) {
        Send<Command::AdamFinalJumpCommand>();
        isQueueStopped = true;
    }
}

void BubbleQueueController::OnFirstBubbleJumpFinish(engine::Ref<SlotUnitController> firstSlot, int adamQueueOrder) {
    if (firstSlot) RemoveSlot(*firstSlot);
    // Adam's place at the start of the jump decides: from place 5 or nearer the voice is heard,
    // from place 6 it is not.
    if (adamQueueOrder <= 5)
        Modules::AudioSystem::AudioKit::PlaySound(Sounds::L001_Voice_Baby, Modules::AudioSystem::EAudioPlayerType::Sound);
}

// Only takes the slot off the list; the caller still owns the step of putting it away. The length
// stays the same when a new slot can be made: of 10 slots 9 remain, and the new one gets index 9.
void BubbleQueueController::RemoveSlotAndAppendNew(SlotUnitController* slot) {
    for (auto it = slots.begin(); it != slots.end(); ++it) {
        if (it->get() == slot) {
            slots.erase(it);
            break;
        }
    }
    if (jumpingSlot && jumpingSlot.get() == slot) jumpingSlot = nullptr;
    if (SlotUnitController* added = MakeSlot(static_cast<int>(slots.size()))) slots.emplace_back(added);
    engine::StartRoutine(*this, UpdateQueue(0));
}

engine::Routine BubbleQueueController::UpdateQueue(int startSlotIndex) {
    // The routine waits between slots, and jumps or falls may change the list in that time; the
    // copy keeps the loop's indexes steady.
    const std::vector<engine::Ref<SlotUnitController>> cachedSlotsList = slots;
    if (startSlotIndex >= static_cast<int>(cachedSlotsList.size())) {
        D::Log("startSlotIndex is out of range!");
        co_await engine::NextFrame{};
        co_return;
    }
    D::Log("start updating queue");
    for (int i = startSlotIndex; i < static_cast<int>(cachedSlotsList.size()); ++i) {
        SlotUnitController* cached = cachedSlotsList[i].get();
        // A slot gone from the queue (destroyed, or waiting in the pool) is passed over.
        if (!cached || cached->gameObject().IsDestroyRequested() || cached->IsPutAway()) continue;
        const engine::Vector3 place = GetSlotPosition(i);
        if (i < static_cast<int>(slots.size())) {
            if (SlotUnitController* current = slots[i].get()) {
                // When the slot now at this index is already within 0.00001 units of its place, no
                // move and no delay are spent on it. This passes over a newly added slot, for
                // instance.
                if ((current->transform().localPosition() - place).sqrMagnitude() < 1e-10f) continue;
            }
        }
        // The value is used as a speed, so a longer way takes longer. The wait after each start
        // makes the slots set off one after another, from the head backward.
        tween::LocalMove(cached->transform(), place, bubbleAutoMoveSpeed).SetSpeedBased().SetEase(engine::Ease::InOutCubic);
        co_await engine::WaitForSeconds{bubbleAutoMoveDelay};
    }
    D::Log("end updating queue");
}

void BubbleQueueController::OnTellQueueChangeAdamState(MorvLib::Module::SimpleEvent::Sender,
                                                       const Event::NotifyTellQueueChangeAdamStateEventArgs& args) {
    switch (args.adamState) {
        case EAdamState::Falling:
            // Adam is detached first, keeping his world position; as a child he would be put away
            // or destroyed together with the slot.
            if (auto* adam = adamRoot.get()) adam->SetParent(nullptr, true);
            if (SlotUnitController* slot = adamSlot.get()) {
                RemoveSlotAndAppendNew(slot);
                D::Log(slot->gameObject().name());
                // Comes last, because the slot may be destroyed or put away here and its name is
                // still needed for the log.
                RemoveSlot(*slot);
            }
            break;
        case EAdamState::ThrownUp:
        case EAdamState::ResetToQueue:
            if (adamInsertSlotIndex >= 0 && adamInsertSlotIndex < static_cast<int>(slots.size())) {
                adamSlot = slots[adamInsertSlotIndex];
                // The world position is kept, so the arc starts from where Adam is and its local
                // target of zero is the new slot.
                if (auto* adam = adamRoot.get(); adam && adamSlot) adam->SetParent(&adamSlot->transform(), true);
            } else {
                engine::Log::Error(gameObject().name() + ": the queue has no slot at the insert index " +
                                   std::to_string(adamInsertSlotIndex));
            }
            break;
        case EAdamState::OnBridge:
        case EAdamState::InWater:
            break;
    }
    // Sent after the rearrangement, because the main actor reacts within this call and its tweens
    // work in the coordinates of the parent set above.
    Send<Command::ChangeAdamStateCommand>(args.adamState);
}

void BubbleQueueController::OnHitBubbleInQueue(MorvLib::Module::SimpleEvent::Sender, const Event::NotifyHitBubbleInQueueEventArgs&) {
    // Aims at the slot Adam is coming down on, chosen when the arc was requested; if that slot is
    // gone, nothing is pushed.
    if (auto* slot = adamSlot.get()) slot->PushAwayCurrentSlotUnit();
}

}  // namespace Codes::Levels::L001::Container::ViewController
