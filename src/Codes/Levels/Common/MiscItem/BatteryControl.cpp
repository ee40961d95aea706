/*
 * Holds one charge value and derives both the fill's scale and the sprite's colour from it. Start
 * and SetBatteryLevel clamp and store the value before applying it, and either reference may be
 * empty without stopping the other from updating.
 */
#include "Codes/Levels/Common/MiscItem/BatteryControl.h"

#include <algorithm>

#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::Common::MiscItem {

void BatteryControl::Start() {
    batteryLevel_ = std::clamp(initialBatteryLevel, 0.0f, 1.0f);
    ApplyBatteryLevel(true);
}

void BatteryControl::SetBatteryLevel(float level, bool instant) {
    batteryLevel_ = std::clamp(level, 0.0f, 1.0f);
    ApplyBatteryLevel(instant);
}

const engine::Color& BatteryControl::ColorOf(float level) const {
    // The higher limit is tested first, otherwise a full charge would match yellow. With the
    // default limits 0.5 gives green, 0.3 yellow and 0.1 red.
    if (level >= batteryGreenLevel) return batteryGreen;
    if (level >= batteryYellowLevel) return batteryYellow;
    return batteryRed;
}

void BatteryControl::ApplyBatteryLevel(bool instant) {
    const float duration = instant ? 0.0f : tweenTime;
    if (engine::Transform* pivot = fillPivot.get()) {
        engine::tween::Kill(*pivot, false);
        engine::tween::ScaleX(*pivot, batteryLevel_, duration);
    }
    if (engine::SpriteRenderer* sprite = spriteRenderer.get()) {
        // An earlier colour tween still running would otherwise end on the older colour.
        engine::tween::Kill(*sprite, false);
        engine::tween::ToColor(*sprite, ColorOf(batteryLevel_), duration);
    }
}

}  // namespace Codes::Levels::Common::MiscItem
