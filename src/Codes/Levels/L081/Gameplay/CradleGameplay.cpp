/*
 * Plays a short ghost effect, fading a sprite in and out while it rises, then destroys its own
 * object.
 */
#include "Codes/Levels/L081/Gameplay/CradleGameplay.h"

#include "MorvLib/Core/Logger/D.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L081::Gameplay {

namespace tween = engine::tween;
using engine::Color;

void CockroachGhostEffect::Start() {
    auto* picture = sprite.get();
    if (!picture) return;
    tween::ToColor(*picture, Color(1, 1, 1, 1), 0.1f);
    // The delay lets the fade-in finish first; 0.1 + 0.4 s equals the 0.5 s rise, so the ghost is
    // transparent when destroyed.
    tween::ToColor(*picture, Color(1, 1, 1, 0), 0.4f).SetDelay(0.1f);
    tween::LocalMoveY(picture->transform(), 2.0f, 0.5f).OnComplete(*this, [this] { OnRiseComplete(); });
}

void CockroachGhostEffect::OnRiseComplete() {
    MorvLib::Core::Logger::D::Info("L081: the cockroach's ghost is gone");
    engine::Destroy(gameObject());
}

}  // namespace Codes::Levels::L081::Gameplay
