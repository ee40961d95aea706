#pragma once
// The editable path placed in a scene: its waypoints and the settings of the tween that walks
// an object along them. Code reads and rewrites the fields (a follower may move the waypoints)
// and makes the tween with CreateTween.
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tweens.h"

namespace engine {

class TweenPath : public Component {
public:
    ENGINE_TYPE_NAME(TweenPath)

    // World positions, or local ones with `local`; offsets from the start with `relative`.
    std::vector<Vector3> waypoints;
    PathType pathType = PathType::Linear;
    PathMode pathMode = PathMode::Full3D;
    int resolution = 10;
    // Seconds, or units per second with `speedBased`.
    float duration = 1.0f;
    bool speedBased = false;
    Ease ease = Ease::Unset;
    float delay = 0.0f;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool relative = false;
    bool closed = false;
    bool local = false;
    bool autoKill = true;
    std::string id;

    // A tween of `mover` from where it stands through the waypoints, with every setting above.
    Tween CreateTween(Transform& mover) const { return CreateTween(mover, waypoints); }
    // The same settings over other points.
    Tween CreateTween(Transform& mover, std::vector<Vector3> points) const {
        tween::PathOptions options{pathType, pathMode, resolution, closed};
        Tween t = local ? tween::LocalPath(mover, std::move(points), duration, options)
                        : tween::Path(mover, std::move(points), duration, options);
        t.SetEase(ease).SetDelay(delay).SetLoops(loops, loopType).SetRelative(relative).SetSpeedBased(speedBased)
            .SetAutoKill(autoKill);
        if (!id.empty()) t.SetId(id);
        return t;
    }
};

}  // namespace engine
