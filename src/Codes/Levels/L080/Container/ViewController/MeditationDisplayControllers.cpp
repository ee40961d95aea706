/*
 * Turns a few changing numbers into what the player sees. The trance rate is summed over time into
 * a 0 to 1 value that places Adam's body and the radiance lines, and the ambient volume is turned
 * into a smoothed scale for a row of noise-driven bars. The hidden phone works the other way: its
 * ring event sends a volume change to the room. WaveLoop is independent of these and only scrolls
 * its own object.
 */
#include "Codes/Levels/L080/Container/ViewController/MeditationDisplayControllers.h"

#include <algorithm>
#include <cmath>

#include "Codes/Levels/L080/Interaction/HospitalInteractables.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/math/Mathf.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L080::Container::ViewController {

using MorvLib::MVCContainer::Listen;

// ---- the meditating Adam

int MeditatingAdamController::LineOffsetFromCenterId() {
    // The static looks the name up on the first call and reuses the id, which matters because
    // UpdateRadiance asks for it every frame.
    static const int id = engine::Shader::PropertyToID("_LineOffsetFromCenter");
    return id;
}

void MeditatingAdamController::Start() {
    // Fetched before subscribing, so the state callback already has the material when it sets the
    // lines.
    if (auto* r = radianceLineRenderer.get()) radianceMaterial = r->material();
    auto* m = WaitInHospitalContainer::StartingModel();
    m->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    m->TranceRate.Subscribe(*this, [this](float rate) { OnTranceRateChanged(rate); });
}

void MeditatingAdamController::Update() {
    // Trance comes first so that the lift and the lines show this frame's value.
    UpdateTrance(engine::Time::deltaTime());
    UpdateLift();
    UpdateRadiance();
}

void MeditatingAdamController::OnAdamStateChanged(EAdamState adamState) {
    if (adamState != EAdamState::Meditating) {
        // The subscription must keep working while the object is inactive, since this same
        // callback makes it active again.
        gameObject().SetActive(false);
        return;
    }
    gameObject().SetActive(true);
    // Trance, body height and lines go back to their minimum together, so the picture does not
    // open on the end of the previous meditation.
    currentTrance = 0.0f;
    if (auto* body = adamBody.get()) {
        auto p = body->localPosition();
        p.y = liftRange.Min;
        body->SetLocalPosition(p);
    }
    if (radianceMaterial) radianceMaterial->SetFloat(LineOffsetFromCenterId(), radianceOffsetRange.Min);
}

void MeditatingAdamController::OnTranceRateChanged(float tranceRate) { currentTranceRate = tranceRate; }

void MeditatingAdamController::UpdateTrance(float deltaTime) {
    // With a rate of 1 and the default multiplier of 0.1, the trance takes 10 seconds to fill; a
    // negative rate drains it.
    currentTrance += currentTranceRate * tranceRateMult * deltaTime;
    if (!achievementUnlocked && currentTrance >= 1.0f) {
        // Starting a new meditation does not clear this flag, so reaching 1 again does not unlock
        // a second time.
        achievementUnlocked = true;
        UnlockAchievement("L080_A1", kUnlockAfterLine);
    }
    currentTrance = std::clamp(currentTrance, 0.0f, 1.0f);
}

void MeditatingAdamController::UpdateLift() {
    auto* body = adamBody.get();
    if (!body) return;
    auto p = body->localPosition();
    // Linear between the limits: 0 to 5 at a trance of 0.4 gives 2. X and Z keep their values.
    p.y = liftRange.Min + (liftRange.Max - liftRange.Min) * currentTrance;
    body->SetLocalPosition(p);
}

void MeditatingAdamController::UpdateRadiance() {
    if (radianceMaterial)
        radianceMaterial->SetFloat(LineOffsetFromCenterId(),
                                   radianceOffsetRange.Min + (radianceOffsetRange.Max - radianceOffsetRange.Min) * currentTrance);
}

// ---- the noise meter

float BarNoiseVisualizerController::TargetScale(float volume) const {
    // The meter reads a silent room (or the take-back of a noise never added) as no noise: the
    // logarithm of nothing would make every bar's height not a number.
    if (!(volume > 0.0f)) return 0.0f;
    // A volume of 30 gives 14.77, rounded to 15, so 1.5 before scaleMult. Volumes under 1 can give
    // a negative scale, which UpdateBars clamps to the minimum height.
    return static_cast<float>(std::nearbyint(10.0 * std::log10(static_cast<double>(volume)))) / 10.0f * scaleMult;
}

void BarNoiseVisualizerController::Update() {
    UpdateBars();
    noiseTime += engine::Time::deltaTime() * noiseSpeed;
}

void BarNoiseVisualizerController::UpdateBars() {
    UpdateTargetScale();
    for (std::size_t i = 0; i < bars.size(); ++i) {
        auto* bar = bars[i].get();
        if (!bar) continue;
        const float n = engine::Mathf::PerlinNoise(noiseSampleSpacing * static_cast<float>(i), noiseTime);
        auto s = bar->localScale();
        // With noise 0.5 and scale 1.5 the clamp gets 0.75, and limits of 0.1 to 3 give 0.1 + 2.9
        // x 0.75 = 2.275.
        s.y = barScaleLimits.Min + (barScaleLimits.Max - barScaleLimits.Min) * std::clamp(n * visualizerScale, 0.0f, 1.0f);
        bar->SetLocalScale(s);
    }
}

void BarNoiseVisualizerController::UpdateTargetScale() {
    auto* m = Model();
    ambientVolume = m ? m->AmbientVolume.Value() : 0.0f;
    TweenVisualizerScale(TargetScale(ambientVolume));
}

void BarNoiseVisualizerController::TweenVisualizerScale(float target) {
    // Leaves a single tween writing visualizerScale. The new one starts from the value reached so
    // far, so the repeated restarts slow the glide down as it nears the target.
    if (scaleTween) scaleTween.Kill();
    // Through the component itself: a tween started every frame makes no heap memory.
    scaleTween = engine::tween::ToOn<float>(
                     *this, [](engine::Object& o) { return static_cast<BarNoiseVisualizerController&>(o).visualizerScale; },
                     [](engine::Object& o, float v) { static_cast<BarNoiseVisualizerController&>(o).visualizerScale = v; }, target,
                     adjustmentTime)
                     .SetEase(engine::Ease::Linear);
}

// ---- the hidden phone

int HiddenPhoneController::RingHash() {
    static const int hash = engine::Animator::StringToHash("Ring");
    return hash;
}

void HiddenPhoneController::Start() {
    if (auto* phone = phoneInteractable.get()) phone->gameObject().SetActive(false);
    Listen<Event::NotifyToggleHiddenPhoneRingArgs>(*this, [this](const Event::NotifyToggleHiddenPhoneRingArgs& e) {
        OnToggleHiddenPhoneRing(e.ring);
    });
}

void HiddenPhoneController::OnToggleHiddenPhoneRing(bool ring) {
    if (auto* phone = phoneInteractable.get()) phone->gameObject().SetActive(ring);
    if (auto* animator = phoneAnimator.get()) animator->SetBool(RingHash(), ring);
    // The two changes cancel out, +40 and then -40 at the default, so each ring needs one matching
    // silence.
    Send<Command::SwitchAmbientVolumeCommand>(ring ? noiseValue : -noiseValue);
}

}  // namespace Codes::Levels::L080::Container::ViewController

namespace Codes::Levels::L080::Gameplay {

void WaveLoop::Update() { Scroll(engine::Time::deltaTime()); }

void WaveLoop::Scroll(float deltaTime) {
    auto p = transform().localPosition();
    p.x += waveSpeed * deltaTime;
    // Subtracting keeps the overshoot, so there is no jump: with loopX 10, a step to 10.1
    // continues at 0.1. One subtraction is enough as long as a step is shorter than loopX.
    if (p.x >= loopX) p.x -= loopX;
    transform().SetLocalPosition(p);
}

}  // namespace Codes::Levels::L080::Gameplay
