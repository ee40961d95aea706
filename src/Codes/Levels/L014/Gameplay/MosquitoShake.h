#pragma once
// The buzzing jitter of the mosquito's picture: a sum of listSize sine waves added to the local
// position the object had when it was created.
//
// Each frame while enabled: p = origin; for each wave i, p += shakeWeight * sin(times[i] +
// phases[i]) * amplitudes[i], then times[i] += frequencies[i] * delta time (the old time is used
// for this frame); the local position becomes p. Until the first FadeIn the amplitudes are zero,
// so the object sits at its origin.
//
// RandomizeWaves draws, wave by wave, the phase (uniform in [0, 6.2831855]), the speed (uniform in
// [minFrequency, maxFrequency]) and the amplitude: wave 0 is (r, 0, 0), wave 1 (0, r, 0), every
// further wave (r, s, 0), r uniform in [minIntensity, maxIntensity] drawn first, s uniform in
// [1, 4] second. The running times are never reset.
//
// FadeIn(duration, delay): new waves; the weight starts at 0, the component is enabled and the
// weight goes to 1 over the duration after the delay. FadeOut(duration, delay): the weight goes
// from where it is to 0 over the duration after the delay, and the component is disabled at the
// end. Each kills the fade before it.
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L014::Gameplay {

class MosquitoShake : public engine::Component {
public:
    ENGINE_TYPE_NAME(MosquitoShake)
    static constexpr float kTwoPi = 6.2831855f;

    engine::Vector3 originLocalPosition;
    int listSize = 3;
    std::vector<float> phases;
    std::vector<engine::Vector3> amplitudes;
    std::vector<float> frequencies;
    std::vector<float> times;
    float shakeWeight = 1.0f;
    engine::Tween fadeTween;
    float minFrequency = 3.0f;
    float maxFrequency = 10.0f;
    float minIntensity = 1.0f;
    float maxIntensity = 10.0f;

    void Awake() override;
    void Update() override { ApplyShake(); }

    void FadeIn(float duration, float delay);
    void FadeOut(float duration, float delay);
    void RandomizeWaves();
    // One frame of the jitter with the given delta time.
    void ApplyShake(float deltaTime);
    void ApplyShake();
};

}  // namespace Codes::Levels::L014::Gameplay
