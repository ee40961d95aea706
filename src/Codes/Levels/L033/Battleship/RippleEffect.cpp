/*
 * Plays the rings on staggered timers and counts them out: Start schedules StartRing for each
 * index, and every index ends in exactly one RingDone, which destroys the object when the count
 * reaches the number of rings.
 */
#include "Codes/Levels/L033/Battleship/RippleEffect.h"

#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L033::Gameplay {

using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

void RippleEffect::Start() {
    // With no rings no RingDone would ever come, so the object has to be destroyed here.
    if (rings.empty()) {
        engine::Destroy(gameObject());
        return;
    }
    for (int i = 0; i < static_cast<int>(rings.size()); ++i)
        RxTimerExtension::AttachRxTimer(*this, ringDelay * static_cast<float>(i), [this, i] { StartRing(i); });
}

void RippleEffect::StartRing(int index) {
    auto* ring = rings[static_cast<size_t>(index)].get();
    if (!ring) {
        // A ring gone from the template counts as faded.
        RingDone();
        return;
    }
    tween::Scale(ring->transform(), engine::Vector3(ringMaxScale, ringMaxScale, ringMaxScale), ringFadeTime).SetEase(engine::Ease::OutQuad);
    // The fade alone reports the end; if the equally long scale did so too, rings would count
    // twice and the object would go early.
    tween::Fade(*ring, 0.0f, ringFadeTime).SetEase(engine::Ease::Linear).OnComplete(*this, [this] { RingDone(); });
}

void RippleEffect::RingDone() {
    ++ringsDone;
    if (ringsDone >= static_cast<int>(rings.size())) engine::Destroy(gameObject());
}

}  // namespace Codes::Levels::L033::Gameplay
