/*
 * Shows a button going down or up by tweening one sprite's place and colour together, and shows a
 * refusal by shaking the button's own transform. The creation hook has to run first, because the
 * up look aims at the position recorded there, not at where the sprite happens to be.
 */
#include "Codes/Levels/Common/Panel/Effects/ClickableButtonEffect.h"

#include "MorvLib/Core/Logger/D.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::Common::Panel::Effects {

using engine::Vector3;
using MorvLib::Core::Logger::D;

void ClickableButtonEffect::Awake() {
    if (HasTop("Awake")) buttonTopUpPosition = buttonTop->transform().localPosition();
}

bool ClickableButtonEffect::HasTop(const char* operation) {
    if (buttonTop) return true;
    D::Err("[" + gameObject().name() + "] ClickableButtonEffect." + operation + ": buttonTop is not set");
    return false;
}

void ClickableButtonEffect::Pressed() {
    if (!HasTop("Pressed")) return;
    // Local zero makes the recorded position the depth of the press: a top resting at (0, 0.2, 0)
    // travels 0.2 down.
    engine::tween::LocalMove(buttonTop->transform(), Vector3(0, 0, 0), 0.1f, false);
    engine::tween::ToColor(*buttonTop, buttonTopDownColor, 0.1f);
}

void ClickableButtonEffect::Normal() {
    if (!HasTop("Normal")) return;
    engine::tween::LocalMove(buttonTop->transform(), buttonTopUpPosition, 0.1f, false);
    engine::tween::ToColor(*buttonTop, buttonTopUpColor, 0.1f);
}

void ClickableButtonEffect::Rejected() {
    engine::tween::ShakeOptions options;
    options.vibrato = 20;
    options.randomness = 90.0f;
    options.snapping = false;
    options.fadeOut = true;
    options.mode = engine::ShakeRandomness::Full;
    engine::tween::ShakePosition(transform(), 0.15f, 0.15f, options);
}

}  // namespace Codes::Levels::Common::Panel::Effects
