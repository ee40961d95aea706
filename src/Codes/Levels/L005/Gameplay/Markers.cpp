/*
 * Plays a sound when a car enters a trigger, and blinks a sprite with a timer that counts down by
 * each frame's time.
 */
#include "Codes/Levels/L005/Gameplay/Markers.h"

#include "Codes/Levels/L005/Container/WaitRainStopContainer.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace Codes::Levels::L005::Gameplay {

void CarSoundTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().GetComponent<CarLocator>()) PlaySound(Sounds::L005_Car_Pass);
}

void IdleSpriteFlash::Start() { spriteRenderer_ = gameObject().GetComponent<engine::SpriteRenderer>(); }

void IdleSpriteFlash::Update() {
    flashTimer_ -= engine::Time::deltaTime();
    // With frames of 0.06 s the timer goes 0.09, 0.03, -0.03, so a phase then lasts three frames.
    if (flashTimer_ < 0.0f) {
        if (auto* r = spriteRenderer_.get()) r->SetEnabled(!r->enabled());
        flashTimer_ = kPhase;
    }
}

}  // namespace Codes::Levels::L005::Gameplay
