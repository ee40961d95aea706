#pragma once
// Keeps a swimming body in the water: every physics step its world height stays between
// bedY and surfaceY (the band its own centre may use), and a vertical speed that would carry it
// past either within one step is cut to what reaches the bound. The horizontal speed is left alone.
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::L076::Gameplay {

class WaterBounds : public engine::Component {
public:
    ENGINE_TYPE_NAME(WaterBounds)

    float surfaceY = 0.0f;
    float bedY = -10.0f;

    void Awake() override;
    void FixedUpdate() override;

private:
    engine::Ref<engine::Rigidbody2D> body_;
};

}  // namespace Codes::Levels::L076::Gameplay
