/*
 * Slides two door leaves along local x to mirrored places, door0 to -x and door1 to x, skipping a
 * leaf that is not set.
 */
#include "Codes/Levels/Common/Subway/SubwayDoorController.h"

#include "engine/tween/Tweens.h"

namespace Codes::Levels::Common::Subway {

namespace tween = engine::tween;

void SubwayDoorController::Open(float duration) { MoveLeaves(openX, duration); }
void SubwayDoorController::Close(float duration) { MoveLeaves(closeX, duration); }

void SubwayDoorController::MoveLeaves(float x, float duration) {
    if (engine::Transform* leaf = door0.get()) {
        // Ends a move still under way, which would otherwise compete for the same x when a door is
        // reversed halfway.
        tween::Kill(*leaf);
        tween::LocalMoveX(*leaf, -x, duration).SetEase(engine::Ease::InOutCubic);
    }
    if (engine::Transform* leaf = door1.get()) {
        tween::Kill(*leaf);
        tween::LocalMoveX(*leaf, x, duration).SetEase(engine::Ease::InOutCubic);
    }
}

}  // namespace Codes::Levels::Common::Subway
