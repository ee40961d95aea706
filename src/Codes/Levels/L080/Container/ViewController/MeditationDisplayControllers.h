#pragma once
// What the meditation and the room's noise look like.
//
// MeditatingAdamController: Adam in the meditation picture, shown while he meditates (each
// meditation starts at trance 0). Each frame the trance grows by TranceRate x tranceRateMult a
// second (falls during an advert); the first time it reaches 1 "L080_A1" is unlocked (its line
// first); then it is clamped to 0..1, the body lifted through liftRange and the radiance lines'
// "_LineOffsetFromCenter" moved through radianceOffsetRange.
//
// BarNoiseVisualizerController: the room's noise meter. Its display scale glides (a linear tween
// of adjustmentTime, started again every frame) to 10 x log10(AmbientVolume) rounded half to even,
// / 10 x scaleMult; a room of no noise at all (0 or less) reads 0. Each bar's height is
// barScaleLimits' minimum + range x clamp(Perlin(noiseSampleSpacing x i, noiseTime) x scale, 0, 1).
//
// HiddenPhoneController: the hidden phone rings (its interactable shown, the animator's "Ring"
// on, noiseValue added to the room) and is silenced (all three taken back) on the ring event.
#include <vector>

#include "Codes/Levels/L080/Container/WaitInHospitalContainer.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L080::Interaction {
class HiddenPhoneInteractable;
}

namespace Codes::Levels::L080::Container::ViewController {

class MeditatingAdamController : public WaitInHospitalViewController {
public:
    ENGINE_TYPE_NAME(MeditatingAdamController)
    static int LineOffsetFromCenterId();
    // Scene data.
    engine::Ref<engine::Transform> adamBody;
    engine::Ref<engine::SpriteRenderer> radianceLineRenderer;
    MorvLib::Types::MinMaxFloat liftRange{0.0f, 5.0f};
    float tranceRateMult = 0.1f;
    MorvLib::Types::MinMaxFloat radianceOffsetRange{-1.2f, -0.2f};
    // Run time.
    float currentTrance = 0.0f;
    float currentTranceRate = 0.0f;
    std::shared_ptr<engine::Material> radianceMaterial;
    bool achievementUnlocked = false;

    void Start() override;
    void Update() override;
    void OnAdamStateChanged(EAdamState adamState);
    void OnTranceRateChanged(float tranceRate);
    void UpdateTrance(float deltaTime);
    void UpdateLift();
    void UpdateRadiance();
};

class BarNoiseVisualizerController : public WaitInHospitalViewController {
public:
    ENGINE_TYPE_NAME(BarNoiseVisualizerController)
    // Scene data.
    std::vector<engine::Ref<engine::Transform>> bars;
    float noiseSampleSpacing = 1.0f;
    float noiseSpeed = 1.0f;
    float scaleMult = 1.0f;
    MorvLib::Types::MinMaxFloat barScaleLimits{0.1f, 3.0f};
    float adjustmentTime = 0.5f;
    // Run time.
    float ambientVolume = 0.0f;
    float visualizerScale = 0.0f;
    float noiseTime = 0.0f;
    engine::Tween scaleTween;

    // The display scale for a noise level (0 for none at all).
    float TargetScale(float volume) const;
    void Update() override;
    void UpdateBars();
    void UpdateTargetScale();
    void TweenVisualizerScale(float target);
};

class HiddenPhoneController : public WaitInHospitalViewController {
public:
    ENGINE_TYPE_NAME(HiddenPhoneController)
    static int RingHash();
    // Scene data.
    engine::Ref<engine::Animator> phoneAnimator;
    engine::Ref<Interaction::HiddenPhoneInteractable> phoneInteractable;
    float noiseValue = 40.0f;

    void Start() override;
    void OnToggleHiddenPhoneRing(bool ring);
};

}  // namespace Codes::Levels::L080::Container::ViewController

namespace Codes::Levels::L080::Gameplay {

// Scrolls its object along local X at waveSpeed and wraps it back by loopX past loopX.
class WaveLoop : public engine::Component {
public:
    ENGINE_TYPE_NAME(WaveLoop)
    float waveSpeed = 2.0f;
    float loopX = 0.0f;

    void Update() override;
    void Scroll(float deltaTime);
};

}  // namespace Codes::Levels::L080::Gameplay
