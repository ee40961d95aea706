/*
 * Drives a fade value with unscaled tweens, so it moves while the time scale is 0. Each direction
 * starts from its own end value, not from where an earlier fade stopped. The tween callbacks hold
 * a Ref instead of a bare pointer, since the mesh may be destroyed first.
 */
#include "Codes/Modules/GamePauseMesh.h"

#include "MorvLib/Core/Logger/D.h"
#include "engine/tween/Tweens.h"

namespace Codes::Modules {

using MorvLib::Core::Logger::D;

void GamePauseMesh::ShowPauseEffect(std::function<void()> onComplete) {
    D::Log("show pause effect");
    isPaused_ = 0.0f;
    gameObject().SetActive(true);
    engine::Ref<GamePauseMesh> self(this);
    // If the mesh is gone, the getter reports the end value and the setter does nothing.
    engine::tween::To([self] { return self ? self->isPaused_ : 1.0f; }, [self](float v) { if (self) self->isPaused_ = v; },
                      1.0f, transitionTime)
        .SetUnscaled()
        .OnComplete([onComplete] { if (onComplete) onComplete(); });
}

void GamePauseMesh::HidePauseEffect(std::function<void()> onComplete) {
    D::Log("hide pause effect");
    isPaused_ = 1.0f;
    engine::Ref<GamePauseMesh> self(this);
    engine::tween::To([self] { return self ? self->isPaused_ : 0.0f; }, [self](float v) { if (self) self->isPaused_ = v; },
                      0.0f, transitionTime)
        .SetUnscaled()
        .OnComplete([self, onComplete] {
            // The object is deactivated before the callback, which is called even when the mesh no
            // longer exists.
            if (self) self->gameObject().SetActive(false);
            if (onComplete) onComplete();
        });
}

}  // namespace Codes::Modules
