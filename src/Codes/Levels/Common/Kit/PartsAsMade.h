#pragma once
// What a pooled copy of a template looked like as made: the local pose and activity of its root
// and of every part below it, so that a copy handed out again is put back as a new one would be.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::Common::Kit {

class PartsAsMade {
public:
    // Keeps `root`'s and its parts' poses and activity as they are now.
    void Keep(engine::Transform& root);
    // Every part still there back in its kept pose and activity; the root's own activity is the
    // pool's (it hides the copy while it waits), so it is left alone.
    void Restore() const;
    // Stops the tweens of every part (completing them or not).
    void KillTweens(bool complete = false) const;
    bool empty() const { return parts_.empty(); }

private:
    struct Part {
        engine::Ref<engine::Transform> part;
        engine::Vector3 localPosition;
        engine::Quaternion localRotation;
        engine::Vector3 localScale;
        bool active = true;
    };
    std::vector<Part> parts_;
};

}  // namespace Codes::Levels::Common::Kit
