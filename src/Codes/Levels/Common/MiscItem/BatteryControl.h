#pragma once
// BatteryControl: a battery-charge gauge. The fill pivot's local x scale shows the charge
// (0 to 1) and the sprite takes green at or above batteryGreenLevel, yellow at or above
// batteryYellowLevel, red below. Both change by tweens with the default ease, over tweenTime or,
// when instant, over 0 s (shown at the next tween update). A new level first kills the running
// scale and colour tweens without completing them, so the latest call always wins and a
// non-instant change continues from the present scale and colour.
//
// The start applies initialBatteryLevel instantly, replacing any level set before it.
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::Common::MiscItem {

class BatteryControl : public engine::Component {
public:
    ENGINE_TYPE_NAME(BatteryControl)

    engine::Ref<engine::Transform> fillPivot;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    float initialBatteryLevel = 1.0f;
    float batteryGreenLevel = 0.5f;
    engine::Color batteryGreen{123.0f / 255.0f, 202.0f / 255.0f, 109.0f / 255.0f, 1.0f};
    float batteryYellowLevel = 0.2f;
    engine::Color batteryYellow{227.0f / 255.0f, 208.0f / 255.0f, 117.0f / 255.0f, 1.0f};
    engine::Color batteryRed{227.0f / 255.0f, 134.0f / 255.0f, 117.0f / 255.0f, 1.0f};
    float tweenTime = 0.2f;

    void SetBatteryLevel(float level, bool instant);
    float batteryLevel() const { return batteryLevel_; }
    // The colour a charge shows.
    const engine::Color& ColorOf(float level) const;

    void Start() override;

private:
    void ApplyBatteryLevel(bool instant);

    float batteryLevel_ = 1.0f;
};

}  // namespace Codes::Levels::Common::MiscItem
