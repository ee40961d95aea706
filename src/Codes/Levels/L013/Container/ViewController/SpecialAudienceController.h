#pragma once
// A special member of the audience, one the steered spotlight can find. At start a character set
// up mirrored (a negative local x scale) is made positive and turned to face right instead. The
// first time a spotlight trigger (a collider carrying a SpotlightTriggerLocator) touches
// spineCollider the member is spotted: its pivot punches up to shockPunchY and back (half of
// shockPunchTime each), its skin's "_Normal" becomes "_Shock", and shockTime later it logs
// "Special audience member found: " + its object's name, sends FoundSpecialAudienceCommand and
// walks out to exitTarget (the character's local position, at walkSpeed), facing the way it
// goes; on arrival its object is hidden. It is found once and never reset. The spotlight reads
// IsSpotted before it starts a hover.
#include <string>

#include "Codes/Levels/Common/Characters/Spine/TableAnimSpineController.h"
#include "Codes/Levels/L013/Container/WaitForAwardContainer.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"

namespace Codes::Levels::L013::Container::ViewController {

class SpecialAudienceController : public WaitForAwardViewController {
public:
    ENGINE_TYPE_NAME(SpecialAudienceController)
    static constexpr const char* kNormalSkinSuffix = "_Normal";
    static constexpr const char* kShockSkinSuffix = "_Shock";

    // Scene data.
    engine::Ref<Common::Characters::Spine::TableAnimSpineController> spineController;
    engine::Ref<engine::Transform> shockPunchPivot;
    engine::Ref<engine::Transform> exitTarget;
    engine::Ref<engine::Collider2D> spineCollider;
    float shockPunchY = 1.15f;
    float shockPunchTime = 0.3f;
    float shockTime = 2.0f;
    float walkSpeed = 5.0f;
    // Run-time state.
    bool spotted = false;

    bool IsSpotted() const { return spotted; }

    void Start() override;
    // The handlers (public for tests).
    void OnSpotted();
    void LeaveAudience();
    // `skin` with its first "_Normal" replaced by "_Shock" (unchanged without one).
    static std::string ShockSkinOf(const std::string& skin);

private:
    void ShockPunch();
};

}  // namespace Codes::Levels::L013::Container::ViewController
