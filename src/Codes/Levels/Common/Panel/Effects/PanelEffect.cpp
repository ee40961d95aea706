/*
 * Plays a panel's opening and closing as two parallel tweens, one on scale and one on position.
 */
#include "Codes/Levels/Common/Panel/Effects/PanelEffect.h"

#include "MorvLib/Core/Logger/D.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::Common::Panel::Effects {

using engine::Vector3;
using MorvLib::Core::Logger::D;

void PanelEffect::OnOpenEffect() {
    engine::tween::Scale(transform(), Vector3(1, 1, 1), 0.3f);
    engine::tween::LocalMove(transform(), Vector3(0, 0, 0), 0.3f, false).SetEase(engine::Ease::OutCubic);
}

void PanelEffect::OnCloseEffect() {
    const float s = preventZeroScale ? 0.1f : 0.0f;
    // Started before the button check, so the shrinking does not depend on the flight.
    engine::tween::Scale(transform(), Vector3(s, s, s), 0.3f);
    engine::Transform* button = connectedTaskBarButton.get();
    if (!button) {
        D::Err("[" + gameObject().name() + "] PanelEffect: connectedTaskBarButton is not set, the panel closes in place");
        return;
    }
    // World space here, unlike the opening's local move; the target is read once, so a button
    // moving later is not followed.
    engine::tween::Move(transform(), button->position(), 0.3f, false).SetEase(engine::Ease::InOutCubic);
}

}  // namespace Codes::Levels::Common::Panel::Effects
