#pragma once
// ClickableButtonEffect: the look of a push button with a movable top. Pressed sinks the top onto
// its parent's origin and gives it the down colour, Normal brings it back to the up position
// taken at creation with the up colour (0.1 s each, default ease, nothing killed first, so the
// pair started last decides the end). Rejected shakes the whole button (0.15 s, strength 0.15,
// vibrato 20, randomness 90, fading out) and leaves the top alone.
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::Common::Panel::Effects {

class ClickableButtonEffect : public engine::Component {
public:
    ENGINE_TYPE_NAME(ClickableButtonEffect)

    // Scene data.
    engine::Ref<engine::SpriteRenderer> buttonTop;
    engine::Color buttonTopUpColor = engine::Color(1, 1, 1, 1);
    engine::Color buttonTopDownColor = engine::Color(1, 1, 1, 1);
    // Taken at creation: the local position of buttonTop's transform.
    engine::Vector3 buttonTopUpPosition;

    void Awake() override;
    // Without buttonTop these log an error naming the object and show nothing.
    void Pressed();
    void Normal();
    void Rejected();

private:
    bool HasTop(const char* operation);
};

}  // namespace Codes::Levels::Common::Panel::Effects
