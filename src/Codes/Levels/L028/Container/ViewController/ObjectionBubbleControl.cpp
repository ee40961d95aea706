/*
 * Drives the bubble purely through the scale of its own transform, with no stored open or closed
 * state, so the calls can come in any order.
 */
#include "Codes/Levels/L028/Container/ViewController/ObjectionBubbleControl.h"

#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L028::Container::ViewController {

namespace tween = engine::tween;

void ObjectionBubbleControl::Reset() {
    // Stopped first, or a running tween would overwrite the zero scale.
    tween::Kill(transform());
    transform().SetLocalScale({0, 0, 0});
}

void ObjectionBubbleControl::Show() {
    tween::Kill(transform());
    tween::Scale(transform(), engine::Vector3(1, 1, 1), 0.2f).SetEase(engine::Ease::OutBack);
}

void ObjectionBubbleControl::Hide() {
    tween::Kill(transform());
    tween::Scale(transform(), engine::Vector3(0, 0, 0), 0.2f).SetEase(engine::Ease::InCubic);
}

void ObjectionBubbleControl::ShowAndHide(float showTime, float delay) {
    tween::Kill(transform());
    tween::Scale(transform(), engine::Vector3(1, 1, 1), 0.2f).SetEase(engine::Ease::OutBack).SetDelay(delay);
    // Both tweens are queued now and kept apart by their delays. With showTime 2 and delay 0.5,
    // opening runs from 0.5 to 0.7 s and closing from 2.7 to 2.9 s.
    tween::Scale(transform(), engine::Vector3(0, 0, 0), 0.2f).SetEase(engine::Ease::InCubic).SetDelay(delay + 0.2f + showTime);
}

}  // namespace Codes::Levels::L028::Container::ViewController
