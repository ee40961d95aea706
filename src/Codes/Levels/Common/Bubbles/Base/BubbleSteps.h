#pragma once
// The steps the thinking bubbles build their open and close sequences from.
#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::Common::Bubbles::Base::BubbleSteps {

// Shrinks a part to nothing (an unset part is left alone).
inline void Zero(const engine::Ref<engine::Transform>& t) {
    if (engine::Transform* p = t.get()) p->SetLocalScale(engine::Vector3::zero());
}

// One step of a sequence: the bubble's tween with its outline's joined to it. An unset bubble
// keeps the step's length as a pause, so the other parts keep their timing.
inline void AppendStep(engine::Sequence& s, const engine::Tween& bubble, const engine::Tween& outline, float seconds) {
    if (bubble) {
        s.Append(bubble);
        if (outline) s.Join(outline);
    } else if (outline) {
        s.Append(outline);
    } else {
        s.AppendInterval(seconds);
    }
}

}  // namespace Codes::Levels::Common::Bubbles::Base::BubbleSteps
