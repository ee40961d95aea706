#pragma once
// AdamDefaultSpineController: the hero's table-driven controller. It adds two attachment points
// on the skeleton (above the head and in the hand), raised hands as the skin action "_HandsUp",
// and the clip "Jump" (looped, half speed, set once per jump) while a platform mover reports the
// body in the air; on the ground the platform update is the ordinary move update.
#include <string>

#include "Codes/Levels/Common/Characters/Spine/TableAnimSpineController.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::Common::Characters::Spine {

class AdamDefaultSpineController : public TableAnimSpineController {
public:
    ENGINE_TYPE_NAME(AdamDefaultSpineController)

    enum class ESlot { Top = 0, Hand = 1 };

    // The air clip; it does not come from the configuration.
    static constexpr const char* kJumpClip = "Jump";
    static constexpr float kJumpTimeScale = 0.5f;

    // Scene data: the attachment points.
    engine::Ref<engine::Transform> slotTop;
    engine::Ref<engine::Transform> slotHand;

    // Parents the item under the slot, keeping its place in the world. A missing item is
    // warned about ("the item in the slot is null") and nothing is attached.
    AdamDefaultSpineController& AttachToSlotWith(ESlot slot, engine::Transform* item);
    // The same, then places the item relative to the slot.
    AdamDefaultSpineController& AttachToSlotWith(ESlot slot, engine::Transform* item,
                                                 const engine::Vector3& localPosition,
                                                 const engine::Vector3& localEulerAngles);
    // Activates or deactivates the slot's object when its own active flag differs.
    void ShowSlot(ESlot slot, bool show);

    void HandsUp() { SetSkinAction("_HandsUp"); }
    void HandsDown() { SetSkinAction(""); }

    void OnMoveSpinePlatformUpdate(engine::Vector2 move, bool airborne) override;

private:
    // The slot's object; null (after an error line) when the slot transform is not set; an
    // unknown slot throws std::out_of_range("slot").
    engine::GameObject* GetSlotObject(ESlot slot);
};
ENGINE_ENUM_NAMES(AdamDefaultSpineController::ESlot, "Top", "Hand")

}  // namespace Codes::Levels::Common::Characters::Spine
