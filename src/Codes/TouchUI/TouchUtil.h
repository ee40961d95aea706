#pragma once
// TouchUtil: where a touch lies on a canvas.
#include "engine/math/Vector3.h"

namespace engine {
class Canvas;
}

namespace Codes::TouchUI {

class TouchUtil {
public:
    // The position of the current touch number `touchIndex` for `canvas`: on a screen-space
    // overlay canvas the touch's screen position (z 0); on a screen-space camera canvas the
    // world position of the point of the canvas rectangle under the touch, seen through the
    // canvas's camera; on any other canvas (0, 0, 0). A touch index that names no current touch
    // gives (0, 0, 0) as well.
    static engine::Vector3 TouchPosition(const engine::Canvas& canvas, int touchIndex);
};

}  // namespace Codes::TouchUI
