#pragma once
// PauseAnimatorWhenStart: freezes the animator of its object (playback speed 0) when it starts,
// so an animation authored to play waits until code starts it. Without an animator: nothing.
#include "engine/scene/Component.h"

namespace Codes::Levels::Common {

class PauseAnimatorWhenStart : public engine::Component {
public:
    ENGINE_TYPE_NAME(PauseAnimatorWhenStart)
    void Start() override;
};

}  // namespace Codes::Levels::Common
