#pragma once
// The screen in the hall that Julia's punch shakes. Only a collider carrying JuliaPunchDetector
// (her fists) counts: every punch snaps the screen back to its rest place and shakes it for
// 0.5 s; the first also takes its picture's "_Intensity" (the brightness of the renderer's material
// effects) to 0.2 on the picture's own material instance, dimming it, and unlocks "L086_A0".
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::L086::Gameplay {

// The mark of Julia's punch colliders.
class JuliaPunchDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(JuliaPunchDetector)
};

class PunchedScreen : public engine::Component {
public:
    ENGINE_TYPE_NAME(PunchedScreen)
    static constexpr float kPunchedIntensity = 0.2f;

    // Scene data.
    engine::Ref<engine::SpriteRenderer> displayContent;
    // Run time.
    bool isPunched = false;
    engine::Vector3 restLocalPosition{0, 0, 0};

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnPunchEnter(engine::Collider2D& other);
    void RestorePosition();
};

}  // namespace Codes::Levels::L086::Gameplay
