/*
 * Shakes the screen on every punch and, on the first one only, dims its picture and unlocks the
 * achievement.
 */
#include "Codes/Levels/L086/Gameplay/PunchEffects.h"

#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L086::Gameplay {

namespace tween = engine::tween;

void PunchedScreen::Start() { restLocalPosition = transform().localPosition(); }

void PunchedScreen::OnTriggerEnter2D(engine::Collider2D& other) { OnPunchEnter(other); }

void PunchedScreen::OnPunchEnter(engine::Collider2D& other) {
    if (!other.gameObject().GetComponent<JuliaPunchDetector>()) return;
    // Ends a shake still running, so its offsets don't fight the new one; the dimming targets the
    // picture instead and isn't tied to this transform.
    tween::Kill(transform());
    transform().SetLocalPosition(restLocalPosition);
    tween::ShakePosition(transform(), 0.5f, {0.5f, 0.5f, 0.3f}, {.vibrato = 50, .randomness = 90.0f, .snapping = false, .fadeOut = true})
        .OnComplete(*this, [this] { RestorePosition(); });
    if (isPunched) return;
    if (auto* picture = displayContent.get()) {
        if (auto material = picture->material()) {
            // Held weakly so the running tween doesn't keep the material alive; once it is gone,
            // the setter does nothing.
            std::weak_ptr<engine::Material> held = material;
            tween::Float(material->GetFloat("_Intensity"), kPunchedIntensity, 0.2f, [held](float v) {
                if (auto m = held.lock()) m->SetFloat("_Intensity", v);
            }).SetDelay(0.1f).SetTarget(*picture);
        }
    }
    // Set even when there is no picture to dim, so the steps below run once per screen.
    isPunched = true;
    // The line only for an unlock this punch made.
    Common::Kit::UnlockAchievement("L086_A0", {.onlyIfNew = true});
}

void PunchedScreen::RestorePosition() { transform().SetLocalPosition(restLocalPosition); }

}  // namespace Codes::Levels::L086::Gameplay
