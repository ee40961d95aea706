#pragma once
// The water ripple a missed shot leaves on a ship-grid cell: its rings start one after another
// (ringDelay apart), each growing to ringMaxScale (out-quad) while it fades to nothing (linear)
// over ringFadeTime; once the last ring has faded the ripple's object removes itself. With the
// defaults and three rings the rings start at 0, 0.2 and 0.4 s and the ripple is gone at 1.4 s.
// A ripple without rings has nothing to show and removes itself at once.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::L033::Gameplay {

class RippleEffect : public engine::Component {
public:
    ENGINE_TYPE_NAME(RippleEffect)

    // Scene data: the rings in the order they start.
    std::vector<engine::Ref<engine::SpriteRenderer>> rings;
    float ringFadeTime = 1.0f;
    float ringMaxScale = 0.8f;
    float ringDelay = 0.2f;
    // Rings that have finished fading.
    int ringsDone = 0;

    void Start() override;

private:
    void StartRing(int index);
    void RingDone();
};

}  // namespace Codes::Levels::L033::Gameplay
