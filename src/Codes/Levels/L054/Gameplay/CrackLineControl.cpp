/*
 * Makes a sprite blink with one signed timer, which Tick advances and applies to the renderer that
 * Start looked up.
 */
#include "Codes/Levels/L054/Gameplay/CrackLineControl.h"

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L054::Gameplay {

void CrackLineControl::Start() { lineRenderer = gameObject().GetComponent<engine::SpriteRenderer>(); }

void CrackLineControl::Tick(float deltaTime) {
    if (!needBlink) return;
    auto* line = lineRenderer.get();
    blinkTimer += deltaTime;
    if (blinkTimer >= 0.0f && line) line->SetEnabled(true);
    // Tested after the renderer is switched on, so a frame that passes both tests ends with the
    // line hidden.
    if (blinkTimer >= nextBlinkTime) {
        blinkTimer = engine::Random::Range(-blinkDurationTimeMax, -blinkDurationTimeMin);
        nextBlinkTime = engine::Random::Range(blinkIntervalTimeMin, blinkIntervalTimeMax);
        if (line) line->SetEnabled(false);
    }
}

}  // namespace Codes::Levels::L054::Gameplay
