#pragma once
// Animation: the simple animation component that plays one default clip on its object (an item
// hint's bounce, say), apart from the Animator's state machines. Play() starts `clip` from its
// beginning (again, when it plays); each frame's scaled time moves it on and the clip's events
// passed on the way call their methods on the object's components (MethodRegistry), in time
// order, then the clip's curves are applied at the new time (as the Animator applies them: a
// missing object or material is warned of once per curve target); at its end a clip stops at
// its last pose, or starts over when it loops. Disabled, it stands still.
#include <memory>
#include <string>
#include <vector>

#include "engine/animator/AnimationClip.h"
#include "engine/scene/Component.h"

namespace engine {

class Animation : public Component {
public:
    ENGINE_TYPE_NAME(Animation)

    // The default clip.
    std::shared_ptr<AnimationClip> clip;

    // Plays the default clip from its start; false (and nothing plays) when there is none.
    bool Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    float time() const { return time_; }

    void Update() override;

private:
    void FireEvents(float from, float to, bool includeFrom);
    void ApplyCurves(float seconds);

    bool playing_ = false;
    bool fresh_ = false;
    float time_ = 0.0f;
    std::vector<std::string> warned_;  // curve targets already warned of
};

}  // namespace engine
