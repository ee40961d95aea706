/*
 * Hangs items on the skeleton's slots and keeps the air clip running while the body is off the
 * ground. The attach and show calls resolve their slot through GetSlotObject, so an unset one is
 * logged and changes no parent or active flag. Platform updates on the ground go straight to the
 * inherited move update; those in the air set the inherited current and cached states themselves.
 */
#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"

#include <stdexcept>

#include "MorvLib/Core/Logger/D.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::Common::Characters::Spine {

using MorvLib::Core::Logger::D;

engine::GameObject* AdamDefaultSpineController::GetSlotObject(ESlot slot) {
    engine::Transform* t = nullptr;
    switch (slot) {
        case ESlot::Top: t = slotTop.get(); break;
        case ESlot::Hand: t = slotHand.get(); break;
        default: throw std::out_of_range("slot");
    }
    if (!t) {
        D::Err(gameObject().name() + " : the slot " + engine::ToText(slot) + " is not set");
        return nullptr;
    }
    return &t->gameObject();
}

AdamDefaultSpineController& AdamDefaultSpineController::AttachToSlotWith(ESlot slot, engine::Transform* item) {
    engine::GameObject* slotObject = GetSlotObject(slot);
    if (!item) {
        D::Warning("the item in the slot is null");
        return *this;
    }
    if (slotObject) item->SetParent(&slotObject->transform(), true);
    return *this;
}

AdamDefaultSpineController& AdamDefaultSpineController::AttachToSlotWith(ESlot slot, engine::Transform* item,
                                                                         const engine::Vector3& localPosition,
                                                                         const engine::Vector3& localEulerAngles) {
    // Parenting comes first: it keeps the world position, and the local values below count from
    // the new parent.
    AttachToSlotWith(slot, item);
    if (item) {
        item->SetLocalPosition(localPosition);
        item->SetLocalEulerAngles(localEulerAngles);
    }
    return *this;
}

void AdamDefaultSpineController::ShowSlot(ESlot slot, bool show) {
    engine::GameObject* slotObject = GetSlotObject(slot);
    if (slotObject && slotObject->activeSelf() != show) slotObject->SetActive(show);
}

void AdamDefaultSpineController::OnMoveSpinePlatformUpdate(engine::Vector2 move, bool airborne) {
    if (!airborne) {
        OnMoveSpineAnimationUpdate(move);
        return;
    }
    SetCurrentState(std::string(kJumpClip));
    // The cached name is read before it is overwritten below, so the loop starts on the first
    // airborne update; the next one finds "Jump" there and lets the clip run on instead of
    // starting it again.
    if (!CachedState() || *CachedState() != kJumpClip) {
        if (engine::SkeletonAnimation* animation = Animation("the jump clip", false)) {
            auto entry = animation->state().SetAnimation(0, kJumpClip, true);
            entry->timeScale = kJumpTimeScale;
        }
    }
    SetCachedState(std::string(kJumpClip));
}

}  // namespace Codes::Levels::Common::Characters::Spine
